// Words that belong to a UI skeleton: they show the current skin's words and
// grow, move and turn with the followed bone.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/EngineFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/ui/SkeletonLettering.h"

namespace {

// A sign whose root grows from nothing to twice its size in one second.
constexpr const char* kSign = R"({
  "skins": {"default": {}, "zh": {}, "en": {}},
  "animations": [{"name": "grow", "duration": 1,
                  "bones": {"root": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 2}],
                                     "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}]})";

// The fixture builds a canvas, a sign under it and the words under the sign. The words start as a
// plain child with their own offset, so whatever scale, turn or new place they show in a test was
// put there by the lettering that follows the bone.
class SkeletonLetteringTest : public ::testing::Test {
protected:
    SkeletonLetteringTest() {
        engine::Log::SetConsole(false);
        auto* canvas = engine_->world().CreateGameObject("canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        auto* sign = engine_->world().CreateGameObject("sign", canvas->transform(), true);
        graphic_ = sign->AddComponent<engine::SkeletonGraphic>();
        std::string error;
        graphic_->skeletonDataAsset.data = engine::SkeletonData::FromJson(kSign, "sign.json", error);
        graphic_->meshScale = 10;
        // The skin name is set before Initialize(true), which builds the skeleton from the data,
        // the mesh scale and this name.
        graphic_->initialSkinName = "zh";
        graphic_->Initialize(true);
        auto* words = engine_->world().CreateGameObject("words", sign->transform(), true);
        // The 30 units along x are what the turning test reckons with: doubled they make 60, and a
        // quarter turn carries them over to y.
        words->transform()->SetLocalPosition({30, 0, 0});
        words->AddComponent<engine::Text>();
        auto* lettering = words->AddComponent<Game::SkeletonLettering>();
        // The two lists pair up by index: the skin "zh" shows the first text, "en" the second.
        lettering->skins = {"zh", "en"};
        lettering->texts = {"小伙伴", "Friends"};
        words_ = words;
    }
    std::string Shown() { return words_->GetComponent<engine::Text>()->text; }

    // The engine is made by its member initializer, which runs before the constructor's body, so
    // world() can be used there. The two pointers below only point at objects of that world and
    // own nothing.
    std::unique_ptr<engine::Engine> engine_ = engine::CreateEngine({});
    engine::SkeletonGraphic* graphic_ = nullptr;
    engine::GameObject* words_ = nullptr;
};

TEST_F(SkeletonLetteringTest, TheWordsAreTheCurrentSkins) {
    engine_->Step();
    EXPECT_EQ(Shown(), "小伙伴");
    // A new skin name takes effect by building the skeleton again. The words are read after one
    // more step, in which the lettering catches up with the new skin.
    graphic_->initialSkinName = "en";
    graphic_->Initialize(true);
    engine_->Step();
    EXPECT_EQ(Shown(), "Friends");
}

TEST_F(SkeletonLetteringTest, TheWordsGrowMoveAndTurnWithTheRootBone) {
    graphic_->state()->SetAnimation(0, "grow", false);
    // Half way through the one-second clip the root's scale is about 1, between the keys 0 and 2.
    // The two asserts make sure that the bone was caught in mid-growth and not at either end,
    // before the words are compared with it.
    engine_->StepSeconds(0.5);
    const float grown = graphic_->skeleton()->bones()[0].scaleX;
    ASSERT_GT(grown, 0.5f);
    ASSERT_LT(grown, 1.5f);
    EXPECT_NEAR(words_->transform()->localScale().x, grown, 1e-4);
    // This makes 1.5 s in all, past the clip's end. It was started without looping, so the bone
    // stays at its last keys: scale 2, angle 90.
    engine_->StepSeconds(1);
    EXPECT_NEAR(words_->transform()->localScale().x, 2, 1e-4);
    EXPECT_NEAR(words_->transform()->localEulerAngles().z, 90, 1e-3);
    // The offset (30, 0) doubled is (60, 0), and 90 degrees counter-clockwise turn that into (0,
    // 60).
    const engine::Vector3 at = words_->transform()->localPosition();
    EXPECT_NEAR(at.x, 0, 1e-3) << "turned a quarter about the skeleton's origin";
    EXPECT_NEAR(at.y, 60, 1e-3) << "and twice as far out";
}

}  // namespace
