#pragma once
// An engine with a tween system, run at one of several frame lengths so that
// every timing result is checked not to depend on the frame rate.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Colored.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace tween_test {

// A component with a tint, as sprites and images have.
class Tint : public engine::Component, public engine::Colored {
public:
    STORY_COMPONENT(Tint)
    Tint() = default;
    engine::Color color() const override { return color_; }
    void set_color(engine::Color c) override { color_ = c; }

private:
    engine::Color color_ = engine::Color::white();
};

class TweenFixture : public ::testing::TestWithParam<double> {
protected:
    TweenFixture() : engine_(std::make_unique<engine::HeadlessBackend>(GetParam())) {
        tweens_ = engine_.AddSystem<engine::TweenSystem>();
        engine::Log::SetConsole(false);
    }

    double frame() const { return GetParam(); }
    double now() { return engine_.time().time; }
    // Runs whole frames until `seconds` of real time have passed since the start.
    void RunTo(double seconds) {
        while (engine_.time().unscaledTime + 1e-6 < seconds) engine_.Step();
    }
    static bool Logged(const std::string& text) {
        for (const auto& line : engine::Log::Recent())
            if (line.text == text) return true;
        return false;
    }
    engine::Transform* MakeObject(const char* name = "obj", engine::Transform* parent = nullptr) {
        return engine_.world().CreateGameObject(name, parent)->transform();
    }

    engine::Engine engine_;
    engine::TweenSystem* tweens_ = nullptr;
};

inline std::string FrameName(const ::testing::TestParamInfo<double>& info) {
    return "frame_" + std::to_string(int(info.param * 1000 + 0.5)) + "ms";
}

#define TWEEN_AT_FRAME_LENGTHS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Frames, Suite, ::testing::Values(1.0 / 60, 0.1, 1.0), ::tween_test::FrameName)

}  // namespace tween_test
