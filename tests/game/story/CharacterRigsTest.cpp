// The story's four characters as the scenes load them: every prefab reads and
// carries its rig, every skin a chapter dresses them in and every animation a
// plot plays on them is there, and each outfit really changes the picture.
// A contact sheet of the cast in several outfits is written for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/Framework.h"
#include "framework/base/ReadWholeFile.h"
#include "tests/framework/LogCapture.h"

namespace {

using Names = std::vector<std::string>;

// Skins the chapters put on the friends.
const Names kFriendSkins = {
    "duifu",      // chapter A loads, the rest screen
    "bx_yifu",    // chapter B loads
    "kkd_yifu",   // chapter C's bean mini-game, the fixed bean poses
    "jd_maozi",   // chapter B's maze mini-game walker
    "adly_yifu",  // chapter E loads
    "rs_yifu",    // chapter F loads
};
// Animations the plots and mini-games play on any of the friends (all friends carry all of them,
// so a walker or a close-up may be any one of the three).
const Names kFriendAnimations = {
    "idle", "touch", "daiji",                  // standing loops, taps; daiji closes chapters B, D, F
    "zhaoshou", "heihei", "heihei2",           // waving group shots (C, E), laughing (B, the maze walker)
    "walk", "jiazhangshezhi",                  // the home walk, the rest screen
    "2stand_yiwen2", "2stand_yw2", "B_game_tiao",  // the maze walker puzzled and jumping
    "c_kkd_idle", "c_kkd_idle1", "c_kkd_idle2", "c_kkd_dao", "c_kkd_huishou", "c_kkd_tuiboligang",  // bean game
    "a_005", "a01_1", "a01_2", "a_007", "a_009", "a17", "end",  // chapter A plots
    "b02", "b04", "b_juqing_jiandao", "b_juqing_jindao", "b007jing_daiji",  // chapter B plots
    "Mainflowdemo_34", "Mainflowdemo_35", "Mainflowdemo_36", "Mainflowdemo_38",
    "Mainflowdemo_43", "Mainflowdemo_44",                                    // chapter C plots
    "d09_1", "d09_2", "d_pangbai", "d11_1", "d11", "d11_2",                  // chapter D plots
    "e12", "e12_1", "e14",                                                   // chapter E plots
    "f15",                                                                   // chapter F plots
};

Names Plus(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

struct Character {
    const char* prefab;
    const char* rig;
    Names skins;
    Names animations;
};

const std::vector<Character> kCharacters = {
    {"bao", "bao", Plus(kFriendSkins, {"maozi_mxg",    // chapter C loads
                                       "hl_yifu",      // chapter D loads
                                       "qkl_maozi"}),  // chapter F's chocolate mini-game
     kFriendAnimations},
    {"xiong", "xiong", Plus(kFriendSkins, {"maozi_mxg", "hl_yifu", "qkl_yifu"}), kFriendAnimations},
    {"yang", "yang", Plus(kFriendSkins, {"mxg_maozi",    // chapter C loads
                                         "maozi_mxg",    // chapter C's fixed pose of the sheep
                                         "hl_yitu",      // chapter D loads
                                         "qkl_yifu"}),   // chapter F's chocolate mini-game
     kFriendAnimations},
    {"xueqiao", "xueqiao", {"duifu", "bx", "mxg", "hl", "adly", "rs"},  // the narrator, chapters A to F
     {"idle", "idle2",  // idle2: her closing loop in every chapter
      "idle3",          // her tap reaction
      "ruchang",        // her entrance in chapter C's camera tour
      "touch"}},
    {"xueqiao/xueani", "xueqiao_sparkle", {"xin", "xing", "xing2"}, {"animation"}},  // the sparkle over her tap
};

std::string RigPath(const std::string& rig) { return "Assets/Game/Res/Spine/" + rig + ".json"; }

std::string PrefabText(const std::string& name) {
    std::string text;
    const auto file = std::filesystem::path(STORY_SOURCE_ASSETS) / "Game/Res/Entityprefab" / (name + ".prefab");
    EXPECT_TRUE(framework::ReadWholeFile(file, text)) << file;
    return text;
}

engine::MeshData Drawn(const std::shared_ptr<const engine::SkeletonData>& data, const std::string& skin) {
    engine::Skeleton skeleton(data);
    EXPECT_TRUE(skeleton.SetSkin(skin)) << skin;
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    engine::MeshData mesh;
    skeleton.BuildMesh(mesh);
    return mesh;
}

bool SameMesh(const engine::MeshData& a, const engine::MeshData& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices.size() != b.indices.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const auto& p = a.vertices[i];
        const auto& q = b.vertices[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y || p.color.r != q.color.r ||
            p.color.g != q.color.g || p.color.b != q.color.b)
            return false;
    }
    return true;
}

class CharacterRigsTest : public ::testing::Test {
protected:
    CharacterRigsTest() { Start(1.0 / 60); }
    ~CharacterRigsTest() override { fw_->Shutdown(); }

    void Start(double frameSeconds) {
        if (fw_) fw_->Shutdown();
        engine::Log::SetConsole(false);
        engine::Screen::SetSize(1600, 900);
        engine::EngineOptions options;
        options.headlessFrameSeconds = frameSeconds;
        engine_.reset();
        engine_ = engine::CreateEngine(options);
        fw_ = engine_->AddSystem<framework::Framework>();
        fw_->resources().roots().Add(STORY_SOURCE_ASSETS);
    }

    engine::GameObject* Load(const std::string& name) {
        std::string error;
        engine::GameObject* t = engine::PrefabReader::Read(engine_->world(), PrefabText(name), name, error);
        EXPECT_NE(t, nullptr) << name << ": " << error;
        return t;
    }

    std::unique_ptr<engine::Engine> engine_;
    framework::Framework* fw_ = nullptr;
    framework_test::LogCapture log_;
};

TEST_F(CharacterRigsTest, EveryCharacterHasEverySkinAndAnimationItIsGiven) {
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.prefab);
        const std::string root = std::string(c.prefab).substr(0, std::string(c.prefab).find('/'));
        engine::GameObject* prefab = Load(root);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* object = root == c.prefab ? prefab : prefab->transform()->Find("xueani")->gameObject();
        auto* animation = object->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->skeletonDataAsset.path, RigPath(c.rig));
        const auto data = engine::SkeletonDataCache::Get(RigPath(c.rig));
        ASSERT_NE(data, nullptr);
        for (const std::string& skin : c.skins) EXPECT_NE(data->FindSkin(skin), nullptr) << "skin " << skin;
        for (const std::string& name : c.animations)
            EXPECT_GT(data->AnimationDuration(name), 0) << "animation " << name;
    }
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(CharacterRigsTest, EverySkinChangesWhatIsDrawn) {
    for (const Character& c : kCharacters) {
        const auto data = engine::SkeletonDataCache::Get(RigPath(c.rig));
        ASSERT_NE(data, nullptr) << c.rig;
        std::vector<engine::MeshData> looks;
        for (const std::string& skin : c.skins) {
            looks.push_back(Drawn(data, skin));
            EXPECT_FALSE(looks.back().vertices.empty()) << c.rig << " in " << skin;
            EXPECT_FALSE(SameMesh(looks.back(), Drawn(data, "default"))) << c.rig << ": " << skin << " adds nothing";
        }
    }
}

TEST_F(CharacterRigsTest, TheNarratorPrefabHasTheThreeChildrenTheScenesTake) {
    engine::GameObject* narrator = Load("xueqiao");
    ASSERT_NE(narrator, nullptr);
    ASSERT_EQ(narrator->transform()->childCount(), 3);
    EXPECT_EQ(narrator->transform()->GetChild(0)->gameObject()->name(), "xueqiaosp1");
    EXPECT_EQ(narrator->transform()->GetChild(1)->gameObject()->name(), "xueqiaosp2");
    EXPECT_NE(narrator->transform()->GetChild(2)->gameObject()->GetComponent<engine::SkeletonAnimation>(), nullptr);
}

TEST_F(CharacterRigsTest, TheRestScreenFriendsAreUIGraphicsOfTheSameRigs) {
    for (const char* name : {"bao", "yang", "xiong"}) {
        engine::GameObject* friendUi = Load(std::string("ui_") + name);
        ASSERT_NE(friendUi, nullptr);
        auto* graphic = friendUi->GetComponent<engine::SkeletonGraphic>();
        ASSERT_NE(graphic, nullptr) << name;
        EXPECT_EQ(graphic->skeletonDataAsset.path, RigPath(name));
        const auto data = engine::SkeletonDataCache::Get(RigPath(name));
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->FindSkin(graphic->initialSkinName), nullptr) << name;
        EXPECT_GT(data->AnimationDuration(graphic->startingAnimation), 0) << name;
    }
}

// A friend speaking a line opens and closes its mouth all through it and ends
// with it closed, whatever the frame length.
TEST_F(CharacterRigsTest, ATalkingFriendsMouthMovesThroughTheLineAndEndsClosed) {
    const std::vector<std::pair<double, std::string>> expected = {
        {1.0, "mouth_open"}, {2.0, "mouth"}, {4.0, "mouth"}};  // the line "a01_2" lasts 3 s
    for (double frame : {1.0 / 60, 0.1, 1.0}) {
        SCOPED_TRACE(frame);
        Start(frame);
        engine::GameObject* t = Load("bao");
        ASSERT_NE(t, nullptr);
        auto* bao = engine_->world().Instantiate(*t, nullptr)->GetComponent<engine::SkeletonAnimation>();
        bao->Initialize(true);
        bao->state()->SetAnimation(0, "a01_2", false);
        double at = 0;
        for (const auto& [time, mouth] : expected) {
            while (at < time - 1e-6) {
                engine_->Step();
                at += frame;
            }
            EXPECT_EQ(bao->skeleton()->FindSlot("mouth")->attachment, mouth) << "at " << time << " s";
        }
    }
}

// The cast in rows, one outfit each, half way through a talking line.
TEST_F(CharacterRigsTest, ContactSheetOfTheCastInTheirOutfits) {
    auto* camera = engine_->world().CreateGameObject("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->orthographicSize = 9;
    camera->backgroundColor = {1.0f, 0.97f, 0.9f, 1};
    const std::vector<std::pair<std::string, Names>> rows = {
        {"xueqiao", {"duifu", "bx", "mxg", "hl", "adly", "rs"}},
        {"bao", {"duifu", "bx_yifu", "maozi_mxg", "hl_yifu", "adly_yifu", "rs_yifu", "kkd_yifu", "jd_maozi", "qkl_maozi"}},
        {"yang", {"duifu", "bx_yifu", "mxg_maozi", "hl_yitu", "adly_yifu", "rs_yifu", "kkd_yifu", "jd_maozi", "qkl_yifu"}},
        {"xiong", {"duifu", "bx_yifu", "maozi_mxg", "hl_yifu", "adly_yifu", "rs_yifu", "kkd_yifu", "jd_maozi", "qkl_yifu"}},
    };
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t column = 0; column < rows[row].second.size(); ++column) {
            engine::GameObject* t = Load(rows[row].first);
            ASSERT_NE(t, nullptr);
            engine::GameObject* one = engine_->world().Instantiate(*t, nullptr);
            // The narrator's rig stands about her middle, the friends' on their feet.
            const float scale = row == 0 ? 0.36f : 0.33f;
            const float y = row == 0 ? 6.6f : 5.8f - 4.6f * row;
            one->transform()->SetPosition({-14.5f + 3.2f * column, y, 0});
            one->transform()->SetLocalScale({scale, scale, 1});
            auto* animation = one->GetComponent<engine::SkeletonAnimation>();
            animation->initialSkinName = rows[row].second[column];
            animation->Initialize(true);
            animation->state()->SetAnimation(0, row == 0 ? "idle2" : "a01_1", true);
        }
    }
    engine_->StepSeconds(0.5);
    const std::string path = "character_rigs.png";
    ASSERT_TRUE(engine_->GetSystem<engine::RenderSystem>()->SaveScreenshot(engine_->world(), path));
    std::cout << "picture: " << std::filesystem::absolute(path).string() << "\n";
}

}  // namespace
