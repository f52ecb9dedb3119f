// Asset paths and the small shared helpers of the asset utility.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/resource/Asset.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/story/GameCamera.h"
#include "tests/game/core/GameAppFixture.h"

using Game::AssetUtility;

namespace {

// Checks the asset utility in two groups. The plain tests need no running game: they compare built
// paths with literal ones and turn hand-made assets into sprites. The tests on
// AssetUtilitySceneTest boot the game app first, because they place objects in its world, render
// with its main camera or move its backend's clock. Each builds its own objects, calls one helper
// and reads the result back from transforms, child objects, pixels or the log.
TEST(AssetUtilityPaths, EveryBuilderFillsItsFormat) {
    struct Case {
        std::string built, expected;
    };
    const Case cases[] = {
        {AssetUtility::GetDataTableAsset("Scenes", false), "Assets/Game/Res/DataTables/Scenes.txt"},
        {AssetUtility::GetDataTableAsset("Scenes", true), "Assets/Game/Res/DataTables/Scenes.bytes"},
        {AssetUtility::GetEntityAsset("scene_a"), "Assets/Game/Res/Scene/scene_a.prefab"},
        {AssetUtility::GetUIFormAsset("Startui"), "Assets/Game/Res/UI/Startui.prefab"},
        {AssetUtility::Getstorydrawprefab("bpic1"), "Assets/Game/Res/UI/storydrawprefab/NewDraw/bpic1.prefab"},
        {AssetUtility::EntityprefabRes("ui_bao"), "Assets/Game/Res/Entityprefab/ui_bao.prefab"},
        {AssetUtility::Get_BaoRes(), "Assets/Game/Res/Entityprefab/bao.prefab"},
        {AssetUtility::Get_XiongRes(), "Assets/Game/Res/Entityprefab/xiong.prefab"},
        {AssetUtility::Get_yangRes(), "Assets/Game/Res/Entityprefab/yang.prefab"},
        {AssetUtility::Get_xueqiaoRes(), "Assets/Game/Res/Entityprefab/xueqiao.prefab"},
        {AssetUtility::images_plot("d09.jpg"), "Assets/Game/Res/images/images_plot/d09.jpg"},
        {AssetUtility::images_food("apple.png"), "Assets/Game/Res/images/food/apple.png"},
        {AssetUtility::GetDictionaryAsset("Default", false), "Assets/Game/Res/Localization/English/Dictionaries/Default.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The picture is 64 by 32, unequal on purpose: a sprite with width and height swapped would fail.
// The sprite must also refer to the very texture the asset holds, not to a copy.
TEST(AssetUtilitySprites, APictureBecomesAWholeCenteredSpriteAndAnythingElseNothing) {
    auto texture = std::make_shared<engine::Texture>(64, 32);
    const framework::Asset picture(framework::AssetKind::Image, "Assets/p.png", {}, texture);
    auto sprite = AssetUtility::text2dToSprite(picture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture.get());
    EXPECT_EQ(sprite->rect().width, 64);
    EXPECT_EQ(sprite->rect().height, 32);
    EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
    const framework::Asset text(framework::AssetKind::Text, "Assets/t.txt", {}, std::string("words"));
    EXPECT_EQ(AssetUtility::text2dToSprite(text), nullptr);
}

// Boots the app and runs one step before each test body, so the tests start from a game that is
// already up.
class AssetUtilitySceneTest : public game_test::GameAppFixture {
protected:
    AssetUtilitySceneTest() {
        Boot();
        Step();
    }
    engine::World& world() { return app().engine().world(); }
};

// Keys 10 and 11 double as the objects' x positions, so each result shows which object moved and
// that only y changed: both start at y 1 and must keep their own x and z 2.
TEST_F(AssetUtilitySceneTest, ObjectsArePinnedToTheFittedEdges) {
    Game::AniDataMap animations;
    for (int key : {10, 11}) {
        engine::GameObject* obj = world().CreateGameObject("prop" + std::to_string(key));
        obj->transform()->SetLocalPosition({float(key), 1, 2});
        animations[key].ani = obj->AddComponent<engine::SkeletonAnimation>();
    }
    // The bottom edge lies at 5 minus the fitted camera size and the top edge at its negative. A
    // fitted size of 6, for example, would give -1 and 1.
    const float edge = 5 - Game::GameCamera::FittedSize();
    // Key 99 has no entry in the map. It must cost a warning and nothing more, with key 10 in the
    // same list still moved.
    AssetUtility::ResetPos_bottom({10, 99}, animations);
    AssetUtility::ResetPos_top({11}, animations);
    EXPECT_EQ(animations[10].obj()->transform()->localPosition(), (engine::Vector3{10, edge, 2}));
    EXPECT_EQ(animations[11].obj()->transform()->localPosition(), (engine::Vector3{11, -edge, 2}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "ResetPos_bottom: no animated object under key 99"));
}

TEST_F(AssetUtilitySceneTest, UnderlineIsAStretchedChildOfUnderscores) {
    engine::GameObject* label = world().CreateGameObject("privacy", nullptr, true);
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Privacy policy";
    AssetUtility::SetURLUnderLine(*text, 8);
    ASSERT_EQ(label->transform()->childCount(), 1);
    engine::GameObject* line = label->transform()->GetChild(0)->gameObject();
    // The count passed is 8, yet the line holds nine underscores, one more than asked for.
    EXPECT_EQ(line->GetComponent<engine::Text>()->text, "_________");
    auto* rect = dynamic_cast<engine::RectTransform*>(line->transform());
    ASSERT_NE(rect, nullptr);
    // Anchors at the parent's corners with a zero sizeDelta make the line exactly as large as the
    // label, and keep it so when the label is resized.
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->sizeDelta, (engine::Vector2{0, 0}));

    // A count of 0 lets the helper choose the length from the text's width. The second call adds a
    // further child beside the first, hence GetChild(1) below.
    AssetUtility::SetURLUnderLine(*text, 0);
    const std::string fitted = label->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text;
    EXPECT_GT(fitted.size(), 2u) << "as many as fit the text's width";
}

TEST_F(AssetUtilitySceneTest, CaptureCameraReturnsTheRectangleOfOneRenderedFrame) {
    engine::Camera* camera = Game::GameEntry::init()->mainCamera();
    auto shot = AssetUtility::CaptureCamera(*camera, {0, 0, 160, 90});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 160);
    EXPECT_EQ(shot->height(), 90);
    // A pixel near the corner is expected to show only the background. The tolerance of 0.02 is
    // about five steps of an 8-bit channel, enough to absorb rounding of the colour.
    const engine::Color corner = shot->GetPixel(3, 3);
    EXPECT_NEAR(corner.b, camera->backgroundColor.b, 0.02f);
    EXPECT_EQ(camera->targetTexture, nullptr) << "the camera draws to the screen again";
}

// Only the difference of two readings is compared, so the test does not depend on the time at
// which the backend's clock starts.
TEST_F(AssetUtilitySceneTest, WallClockSecondsFollowTheClock) {
    const int64_t before = AssetUtility::MudTimes();
    backend().AdvanceWallClock(std::chrono::seconds(90));
    EXPECT_EQ(AssetUtility::MudTimes() - before, 90);
}

}  // namespace
