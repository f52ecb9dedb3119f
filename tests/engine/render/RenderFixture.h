#pragma once
// A headless engine that draws into a small off-screen picture, with helpers
// to put flat-coloured squares in the world and read back what was drawn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    RenderFixture() {
        Screen::SetSize(kWidth, kHeight);
        engine_ = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(1.0 / 60));
        render_ = engine_->AddSystem<RenderSystem>();
        camera_ = MakeCamera("Main Camera", "world", 5);
        camera_->gameObject()->set_tag("MainCamera");
    }
    ~RenderFixture() override {
        engine_.reset();
        Screen::SetSize(1280, 720);
        SortingLayers::Reset();
    }

    World& world() { return engine_->world(); }

    Camera* MakeCamera(const char* name, const char* draws, float size) {
        auto* cam = world().CreateGameObject(name)->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = size;
        cam->draws = draws;
        cam->backgroundColor = Color::black();
        return cam;
    }

    // A white square sprite `side` world units wide.
    static std::shared_ptr<Sprite> Square(float side = 1) {
        auto tex = std::make_shared<Texture>(4, 4, Color::white());
        return Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 4 / side);
    }

    SpriteRenderer* AddSquare(const char* name, Vector3 at, Color color, float side = 1) {
        auto* sr = world().CreateGameObject(name)->AddComponent<SpriteRenderer>();
        sr->set_sprite(Square(side));
        sr->set_color(color);
        sr->transform()->SetPosition(at);
        return sr;
    }

    // Draws one frame and reads the screen.
    std::shared_ptr<Texture> Frame() {
        engine_->Step();
        return render_->CaptureScreen();
    }

    // The colour drawn where `world` lies in the main camera's view.
    static Color At(const Texture& shot, const Camera& cam, Vector3 world) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return shot.GetPixel(int(s.x), int(s.y));
    }

    static void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
    Camera* camera_ = nullptr;
};

}  // namespace engine::testing
