/*
 * Checks how the camera's orthographic size follows the screen's shape, first through the pure
 * functions FittedSize and CloseUpSize and then through a GameCamera started in a stepped world.
 * Starting one also publishes static values, the current camera and its scale offset, which other
 * code can read without holding the component.
 */
#include <gtest/gtest.h>

#include "game/story/GameCamera.h"
#include "tests/game/story/StoryWorldScene.h"

namespace {

TEST(GameCamera, FitsTheDesignWidthWithinItsClamps) {
    struct Case {
        float aspect;
        float size;
    };
    // The fit is 21.945 / (2 * aspect), the half height that shows a width of 21.945. For 16:9
    // that is 21.945 / 3.5556 = 6.172; for 4:3 it would be 8.23, which is cut to 7.5.
    const Case cases[] = {
        {2400.0f / 1080, 5},                    // wider than about 1.995:1 keeps the design size
        {1024.0f / 768, 7.5f},                  // 4:3 hits the upper clamp
        {1920.0f / 1080, 6.1723f},              // 16:9 fits
        {21.945f / (2 * 5.4f), 5},              // a fit of 5.4 falls back to 5, not 5.5
        {21.945f / (2 * 5.6f), 5.6f},           // 5.6 stays
        {21.945f / (2 * 8.0f), 7.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Game::GameCamera::FittedSize(c.aspect), c.size, 0.001f) << c.aspect;
}

TEST(GameCamera, ACloseUpKeepsItsSixteenByNineWidthOnNarrowerScreens) {
    struct Case {
        float aspect;
        float size;
    };
    // On 4:3 a close-up of 3 grows to 3 * (16/9) / (4/3) = 4, which keeps the framed width at
    // 10.667. From 16:9 upwards the size stays 3.
    for (const Case c : {Case{4.0f / 3, 4}, Case{16.0f / 10, 3.3333f}, Case{16.0f / 9, 3}, Case{21.0f / 9, 3}}) {
        const float size = Game::GameCamera::CloseUpSize(3, c.aspect);
        EXPECT_NEAR(size, c.size, 1e-3) << c.aspect;
        if (c.aspect < 16.0f / 9) EXPECT_NEAR(2 * size * c.aspect, 2 * 3 * 16.0f / 9, 1e-3) << "the framed width";
    }
}

TEST(GameCamera, OnStartSizesItsCameraAndPublishesItself) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {{1920, 1080, 6.1723f}, {1024, 768, 7.5f}, {2400, 1080, 5}};
    for (const Case& c : cases) {
        story_test::StoryWorldScene scene;
        // The screen size is set before the step because the camera takes its fit when it starts.
        engine::Screen::SetSize(c.width, c.height);
        auto* fit = scene.camera->gameObject()->AddComponent<Game::GameCamera>();
        scene.engine().Step();
        EXPECT_EQ(Game::GameCamera::gameCamera(), fit);
        EXPECT_NEAR(scene.camera->orthographicSize, c.size, 0.001f) << c.width << "x" << c.height;
        EXPECT_NEAR(fit->orthographicSize, c.size, 0.001f);
        // The published scale is the size beyond the design's 5: about 1.172 at 16:9, 2.5 at 4:3
        // and 0 on the wide screen.
        EXPECT_NEAR(Game::GameCamera::scaleval, c.size - 5, 0.001f);
        EXPECT_NEAR(Game::GameCamera::ScaleVal().y, c.size - 5, 0.001f);
    }
    // Each scene ends with its loop pass, so the static pointer must have been cleared rather than
    // left pointing at a destroyed camera.
    EXPECT_EQ(Game::GameCamera::gameCamera(), nullptr) << "the last camera's engine is gone";
}

TEST(GameCamera, WithoutACameraWarnsAndStillPublishesTheFit) {
    story_test::StoryWorldScene scene;
    auto* fit = scene.world().CreateGameObject("no camera")->AddComponent<Game::GameCamera>();
    scene.engine().Step();
    EXPECT_NEAR(fit->orthographicSize, 6.1723f, 0.001f);
    // Looks at the newest log line only, so the warning has to be the last thing logged during the
    // step.
    EXPECT_NE(engine::Log::Recent().back().text.find("no camera to fit"), std::string::npos);
}

}  // namespace
