// A whole screen's fade: a straight line from where the alpha stands to where
// it goes, a step at the end of every frame, landing exactly, at any frame length.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "game/ui/UIConBase.h"
#include "game/ui/UIExtension.h"

namespace {

class FadeTest : public ::testing::TestWithParam<double> {
protected:
    FadeTest() : engine_(std::make_unique<engine::HeadlessBackend>(GetParam())) {
        engine::Log::SetConsole(false);
        engine_.Step();  // the frame length is known from here on
    }
    double dt() const { return GetParam(); }

    engine::Engine engine_;
    engine::GameObject* screen_ = engine_.world().CreateGameObject("screen", nullptr, true);
};

// The alpha after the fade has run `frames` end-of-frame steps past the one it starts with.
float Expected(float from, float to, double dt, int frames, float duration) {
    const double elapsed = dt * (frames + 1);
    return elapsed >= duration ? to : float(from + (to - from) * elapsed / duration);
}

TEST_P(FadeTest, AlphaFollowsAStraightLineAndLandsExactly) {
    auto* group = screen_->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.8f;
    group->StartSequence(Game::UIExtension::FadeToAlpha(group, 0.2f, 0.5f));
    const int frames = int(std::ceil(0.5 / dt())) + 2;
    for (int k = 0; k <= frames; ++k) {
        EXPECT_NEAR(group->alpha, Expected(0.8f, 0.2f, dt(), k, 0.5f), 1e-4) << "after " << k << " frames";
        engine_.Step();
    }
    EXPECT_EQ(group->alpha, 0.2f);
}

TEST_P(FadeTest, OpenAlphaFadesTheWholeScreenInFromClearOverAThirdOfASecond) {
    auto* controller = screen_->AddComponent<Game::UIConBase>();
    controller->OpenAlpha();
    auto* group = screen_->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, Expected(0, 1, dt(), 0, Game::UIConBase::FadeTime), 1e-4);
    engine_.StepSeconds(Game::UIConBase::FadeTime + dt());
    EXPECT_EQ(group->alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, FadeTest, ::testing::Values(1.0 / 60, 0.1, 1.0));

}  // namespace
