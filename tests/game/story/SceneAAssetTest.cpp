// The chapter A town as its chapter script drives it: every object the script
// takes by list position is there with the animations, skins and components it
// plays and fades, the plot animations fit the waits timed around them, every
// prop the child may tap can be reached by a finger in the finished scene,
// and the friends stand in front of it. Pictures of the town, its close-ups and
// its story pictures are written for a look.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/story/AniAlpha.h"
#include "game/story/AniAlphaShow.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

// Positions of the scene's object list the chapter script takes by number.
constexpr int kFirstKey = 1, kLastKey = 25;
constexpr int kHome = 15, kFanfare = 16, kWelcome = 23;  // hidden while the town first shows
constexpr int kStorybook = 31, kMedal = 32, kAdventurePage = 33, kMapPage = 34, kBackdrop = 35;
constexpr int kListLength = 36;
constexpr float kCloseUpSize = 1.7f;

struct Played {
    int key;
    const char* animation;
};

// Every animation the chapter plays on a scene object: the taps of the tap
// table (in both states), the loops that follow them and the plots' own.
const std::vector<Played> kPlayed = {
    {2, "touch3"}, {2, "touch"},                                        // the opening close-up; a tap
    {3, "touch"}, {3, "touch2"}, {3, "idle2"},                          // the two-state tap, frozen in plot 11
    {4, "touch"}, {5, "touch"}, {5, "idle2"}, {6, "touch"}, {7, "touch"}, {11, "touch"}, {23, "touch"},
    {25, "touch"}, {10, "touch"}, {14, "touch"},
    {8, "touch"}, {8, "touch2"}, {17, "touch"}, {17, "touch2"}, {18, "touch"}, {18, "touch2"},
    {19, "touch"}, {19, "touch2"}, {20, "touch"}, {20, "touch2"},       // open, then close again
    {9, "touch2"}, {9, "idle2"},
    {21, "touch"}, {21, "idle2"}, {22, "touch"}, {22, "idle2"},
    {24, "touch"}, {24, "touch2"},
    {16, "ruchang"},
    {kStorybook, "A_002-004"},
    {kMedal, "A_08"}, {kMedal, "A_09"}, {kMedal, "jiangpai  idle"}, {kMedal, "jiangpai touch"},
};

// Plot animations that must be over before the step that follows them.
struct Fits {
    int key;
    const char* animation;
    float longest;  // seconds
    const char* why;
};
const std::vector<Fits> kFits = {
    {2, "touch3", 7.5f, "the opening close-up lasts 4 + 1 + 2.5 s before the flash"},
    {16, "ruchang", 1.4f, "the festive entrance loops once for each of the two fanfares 1.4 s apart"},
    {kStorybook, "A_002-004", 9.2f, "the storybook plays through plots 2 and 3 (2.2 + 3 + 4 s)"},
    {kMedal, "A_08", 3.9f, "plot 8 hides the map 3.9 s after it starts"},
    {kMedal, "A_09", 5.0f, "plot 9_01 hides the map 5 s after it starts"},
    {kMedal, "jiangpai touch", 3.0f, "the iris starts closing 3 s after the medal is tapped"},
};

// A tap reaction the child waits through: long enough to see, short enough not to bore.
constexpr float kShortestTap = 0.8f, kLongestTap = 2.0f;

using scene_test::AssetText;

bool IsTap(const std::string& name) { return name == "touch" || name == "touch2"; }

class SceneAAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneAAssetTest() : SceneAssetFixture("scene_a") {}

    // The scene as the chapter shows it, under a fitted camera with the world raycaster.
    void Show() {
        ShowUnderFittedCamera();
        for (int key : {10, 11, 14}) MoveY(key, Game::GameCamera::kDesignSize - camera_->orthographicSize, true);
        for (int key : {12, 13}) MoveY(key, camera_->orthographicSize - Game::GameCamera::kDesignSize, false);
        for (int position = kStorybook; position <= kBackdrop; ++position) At(position)->SetActive(false);
        for (int key : {kHome, kFanfare, kWelcome}) At(key)->SetActive(false);
        engine_->Step();
    }

    void MoveY(int key, float y, bool absolute) {
        engine::Transform* t = At(key)->transform();
        engine::Vector3 p = t->localPosition();
        p.y = absolute ? y : p.y + y;
        t->SetLocalPosition(p);
    }

    // A character of the story standing in the town as the chapter places it.
    engine::GameObject* AddCharacter(const char* name, engine::Vector3 position, float scale, const char* animation) {
        std::string error;
        engine::GameObject* t = engine::PrefabReader::Read(engine_->world(), AssetText(std::string("Entityprefab/") + name + ".prefab"), name, error);
        EXPECT_NE(t, nullptr) << error;
        if (!t) return nullptr;
        engine::GameObject* one = engine_->world().Instantiate(*t, scene_->transform());
        one->transform()->SetLocalPosition(position);
        one->transform()->SetLocalScale({scale, scale, 1});
        one->GetComponent<engine::SkeletonAnimation>()->state()->SetAnimation(0, animation, true);
        return one;
    }
    // The three friends at their places in the square.
    std::vector<engine::GameObject*> AddFriends(const char* animation) {
        return {AddCharacter("bao", {-2.17f, -2.01f, 5}, 0.3f, animation),
                AddCharacter("yang", {-0.14f, -2.01f, 5.1f}, 0.3f, animation),
                AddCharacter("xiong", {2.19f, -2.01f, 5.2f}, 0.3f, animation)};
    }
    static void SetActive(const std::vector<engine::GameObject*>& objects, bool active) {
        for (auto* go : objects)
            if (go) go->SetActive(active);
    }

    // The story screen's next-chapter button, which shows over the town once the
    // story has been told: a round button at the middle of the right edge (in
    // units of a 720-high canvas), where a finger never reaches the town.
    static bool UnderNextChapterButton(engine::Vector2 screen) {
        constexpr float kCanvasHeight = 720, kFromRightEdge = 104, kRadius = 108;
        const float unit = float(engine::Screen::height()) / kCanvasHeight;
        const engine::Vector2 centre{float(engine::Screen::width()) - kFromRightEdge * unit, engine::Screen::height() / 2.0f};
        return (screen - centre).magnitude() <= kRadius * unit;
    }
    bool Reachable(engine::GameObject* go) const { return SceneAssetFixture::Reachable(go, UnderNextChapterButton); }

    void Play(int position, const char* animation, float seconds) {
        At(position)->SetActive(true);
        engine::TrackEntry* e = SkeletonAt(position)->state()->SetAnimation(0, animation, false);
        ASSERT_NE(e, nullptr) << position << " " << animation;
        e->trackTime = seconds;
    }
};

TEST_F(SceneAAssetTest, EveryListPositionHoldsWhatTheChapterTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_a");
    auto* list = scene_->GetComponent<Game::GameObjList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->gameobjs.size(), size_t(kListLength));
    std::set<std::string> names;
    for (int key = kFirstKey; key <= kLastKey; ++key) {
        SCOPED_TRACE(key);
        ASSERT_NE(At(key), nullptr);
        // The tap handler finds its record by the tapped object's name.
        EXPECT_TRUE(names.insert(At(key)->name()).second) << "a second object called " << At(key)->name();
        const auto data = DataAt(key);
        ASSERT_NE(data, nullptr);
        EXPECT_GE(data->AnimationDuration("idle"), 2.0f);
        EXPECT_LE(data->AnimationDuration("idle"), 3.0f);
    }
    for (int position : {kStorybook, kMedal}) EXPECT_NE(DataAt(position), nullptr) << position;
    EXPECT_NE(At(kStorybook)->GetComponent<Game::AniAlpha>(), nullptr);
    EXPECT_NE(At(kHome)->GetComponent<Game::AniAlphaShow>(), nullptr);
    // The fade rides on the z scale, so it must start opaque.
    EXPECT_EQ(At(kHome)->transform()->localScale().z, 1.0f);
    for (int position : {kAdventurePage, kMapPage, kBackdrop}) {
        SCOPED_TRACE(position);
        ASSERT_NE(At(position), nullptr);
        auto* sprite = At(position)->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->sprite(), nullptr);
        EXPECT_FALSE(sprite->sprite()->mesh().indices.empty());
    }
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneAAssetTest, EveryAnimationTheChapterPlaysIsThereAndFitsItsWait) {
    ASSERT_NE(scene_, nullptr);
    for (const Played& p : kPlayed) {
        const auto data = DataAt(p.key);
        ASSERT_NE(data, nullptr) << p.key;
        const float seconds = data->AnimationDuration(p.animation);
        EXPECT_GT(seconds, 0) << "key " << p.key << " has no '" << p.animation << "'";
        if (IsTap(p.animation) && p.key != kMedal) {
            EXPECT_GE(seconds, kShortestTap) << p.key << " " << p.animation;
            EXPECT_LE(seconds, kLongestTap) << p.key << " " << p.animation;
        }
    }
    for (const Fits& f : kFits) {
        const auto data = DataAt(f.key);
        ASSERT_NE(data, nullptr) << f.key;
        EXPECT_LE(data->AnimationDuration(f.animation), f.longest) << f.why;
    }
}

TEST_F(SceneAAssetTest, TheTownSignSpellsItsNameInEachLanguage) {
    ASSERT_NE(scene_, nullptr);
    const auto data = DataAt(14);
    ASSERT_NE(data, nullptr);
    const int slot = data->FindSlotIndex("text");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(data->defaultSkin().GetAttachment(slot, "text"), nullptr) << "the name belongs to the languages";
    std::vector<size_t> drawn;
    for (const char* skin : {"zhcn", "en"}) {
        const engine::Skin* s = data->FindSkin(skin);
        ASSERT_NE(s, nullptr) << skin;
        const engine::Attachment* name = s->GetAttachment(slot, "text");
        ASSERT_NE(name, nullptr) << skin;
        drawn.push_back(name->mesh.vertices.size());
        EXPECT_GT(drawn.back(), 0u) << skin;
    }
    EXPECT_NE(drawn[0], drawn[1]);
}

// The town fills any screen the fitted camera shows: up to 22 units wide and 15 high.
TEST_F(SceneAAssetTest, TheBackgroundCoversEveryFittedScreen) {
    ASSERT_NE(scene_, nullptr);
    auto* background = At(0)->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->sprite(), nullptr);
    const engine::Rect b = background->sprite()->bounds();
    EXPECT_LE(b.x, -11.0f);
    EXPECT_GE(b.x + b.width, 11.0f);
    EXPECT_LE(b.y, -7.5f);
    EXPECT_GE(b.y + b.height, 7.5f);
}

using scene_test::ScreenSize;

class SceneATapTest : public SceneAAssetTest, public ::testing::WithParamInterface<ScreenSize> {};

// On a wide phone, a tablet and a very wide phone, each with its own fitted view.
INSTANTIATE_TEST_SUITE_P(Screens, SceneATapTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768}, ScreenSize{1440, 720}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneATapTest, EveryPropWithATapCanBeTappedInTheTownAsShown) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Show();
    // The first visit shows all but the homecoming pieces; coming home shows
    // the decorated house and the welcome arch in place of the plain house.
    for (bool home : {false, true}) {
        SCOPED_TRACE(home ? "coming home" : "first visit");
        At(2)->SetActive(!home);
        At(kHome)->SetActive(home);
        At(kWelcome)->SetActive(home);
        engine_->Step();
        for (int key = kFirstKey; key <= kLastKey; ++key) {
            engine::GameObject* go = At(key);
            if (!go->activeInHierarchy()) continue;
            const auto data = DataAt(key);
            const bool tappable = data->FindAnimation("touch") || data->FindAnimation("touch2");
            EXPECT_EQ(Reachable(go), tappable) << "key " << key << " (" << go->name() << ")";
        }
    }
}

TEST_F(SceneAAssetTest, TheFriendsAndTheNarratorStandInFrontOfTheTown) {
    ASSERT_NE(scene_, nullptr);
    Show();
    // They are drawn at sorting order 0 on the default layer, nearer than the town.
    for (auto* r : engine_->world().FindObjectsOfType<engine::Renderer>()) {
        if (r->gameObject() == At(kStorybook) || r->gameObject() == At(kMedal) || r->gameObject() == At(kAdventurePage) ||
            r->gameObject() == At(kMapPage))
            continue;
        EXPECT_EQ(r->sortingLayerName, "Default") << r->gameObject()->name();
        EXPECT_LT(r->sortingOrder, 0) << r->gameObject()->name();
    }
    // The story pictures show over the white backdrop the close-ups stand on.
    for (int position : {kStorybook, kMedal, kAdventurePage, kMapPage})
        EXPECT_GT(At(position)->GetComponent<engine::Renderer>()->sortingOrder, 0) << position;
}

TEST_F(SceneAAssetTest, PicturesOfTheTownItsCloseUpsAndItsStoryPictures) {
    ASSERT_NE(scene_, nullptr);
    Show();
    const float fitted = Game::GameCamera::FittedSize();
    const auto friends = AddFriends("a_005");
    engine_->StepSeconds(0.6);
    Shoot("scene_a_town.png", {0, 0}, fitted);

    // Home from the adventures: the decorated house, the welcome arch, the festive burst.
    SetActive(friends, false);
    const auto home = AddFriends("a01_1");
    At(2)->SetActive(false);
    At(kHome)->SetActive(true);
    At(kWelcome)->SetActive(true);
    Play(kFanfare, "ruchang", 0.6f);
    engine_->Step();
    Shoot("scene_a_homecoming.png", {0, 0}, fitted);
    SetActive(home, false);
    At(kFanfare)->SetActive(false);
    At(kWelcome)->SetActive(false);

    // The chapter's ending: the narrator alone in the finished town.
    engine::GameObject* narrator = AddCharacter("xueqiao", {-1.03f, -0.69f, 5.3f}, 0.7f, "idle2");
    engine_->StepSeconds(0.5);
    Shoot("scene_a_closing.png", {0, 0}, fitted);
    if (narrator) narrator->SetActive(false);
    At(kHome)->SetActive(false);
    At(2)->SetActive(true);

    At(kBackdrop)->SetActive(true);
    Play(2, "touch3", 3.0f);
    engine_->Step();
    Shoot("scene_a_opening.png", {-6.9f, 0.5f}, kCloseUpSize);

    At(kHome)->SetActive(true);
    engine_->Step();
    Shoot("scene_a_home.png", {-7.07f, -0.22f}, kCloseUpSize);
    At(kHome)->SetActive(false);
    At(kBackdrop)->SetActive(false);

    Play(kStorybook, "A_002-004", 5.0f);
    engine_->Step();
    Shoot("scene_a_storybook.png", {0, 0}, kCloseUpSize);
    At(kStorybook)->SetActive(false);

    At(kAdventurePage)->SetActive(true);
    engine_->Step();
    Shoot("scene_a_adventure.png", {0, 0}, kCloseUpSize);
    At(kAdventurePage)->SetActive(false);
    At(kMapPage)->SetActive(true);
    engine_->Step();
    Shoot("scene_a_map.png", {0, 0}, kCloseUpSize);
    At(kMapPage)->SetActive(false);

    // The town's sign as an English-speaking child sees it.
    auto* sign = SkeletonAt(14);
    sign->initialSkinName = "en";
    sign->Initialize(true);
    engine_->Step();
    Shoot("scene_a_sign_en.png", At(14)->transform()->TransformPoint({0, -3.7f, 0}).xy(), 1.2f);

    Play(kMedal, "A_08", 3.4f);
    engine_->Step();
    Shoot("scene_a_map_medal.png", {0, 0}, kCloseUpSize);
    Play(kMedal, "jiangpai  idle", 0.5f);
    engine_->Step();
    Shoot("scene_a_medal.png", {0, 0}, kCloseUpSize);
}

}  // namespace
