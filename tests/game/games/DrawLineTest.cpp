// The free-hand line: a press on a collider starts a red line, every held
// frame over a collider adds a point, off the colliders nothing is added.
#include <gtest/gtest.h>

#include "engine/backend/EngineFactory.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "game/games/DrawLine.h"
#include "tests/framework/LogCapture.h"

namespace {

using namespace engine;

// Runs the pen inside a real engine: input goes in through the InputSystem, and the frame stepped
// after it lets the pen react before a test looks at its line.
class FreeHandLine : public ::testing::Test {
protected:
    FreeHandLine() {
        Log::SetConsole(false);
        Screen::SetSize(1280, 720);
        engine_ = CreateEngine({});
        GameObject* cam = world().CreateGameObject("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        // A 4 by 4 box around the origin reaches from -2 to 2 on both axes, so (1.5, 1.5) is on
        // the pad while (5, 1) and (6, 0) are off it.
        world().CreateGameObject("pad")->AddComponent<BoxCollider2D>()->size = {4, 4};
        GameObject* original = world().CreateTemplate("line");
        original->AddComponent<LineRenderer>();
        pen = world().CreateGameObject("pen")->AddComponent<Game::DrawLine>();
        pen->target = original;
    }
    World& world() { return engine_->world(); }
    InputSystem& input() { return *engine_->GetSystem<InputSystem>(); }
    // The screen pixel over a world point (72 pixels to a unit, centre at the origin).
    static Vector2 At(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }
    // Input and frame go together in one call, so a held move over the pad accounts for a single
    // point.
    void Press(Vector2 p) { input().PointerDown(0, p), engine_->Step(); }
    void Move(Vector2 p) { input().PointerMove(0, p), engine_->Step(); }
    void Lift(Vector2 p) { input().PointerUp(0, p), engine_->Step(); }

    std::unique_ptr<Engine> engine_;
    Game::DrawLine* pen = nullptr;
};

TEST_F(FreeHandLine, FollowsTheFingerWhileItIsOverACollider) {
    Press(At(0, 0));
    ASSERT_TRUE(pen->line);
    EXPECT_EQ(pen->clone->transform()->parent(), pen->transform());
    EXPECT_EQ(pen->line->startColor.r, 1);
    EXPECT_EQ(pen->line->startColor.g, 0);
    EXPECT_EQ(pen->line->startWidth, Game::DrawLine::kWidth);
    Move(At(1, 0));
    Move(At(1, 1));
    Move(At(5, 1));  // off the pad
    Move(At(1.5f, 1.5f));
    Lift(At(1.5f, 1.5f));
    // Of the positions visited, (5, 1) misses the pad and the lift repeats (1.5, 1.5), which
    // leaves four points. The gap does not end the line: (1.5, 1.5) follows (1, 1) directly.
    const std::vector<Vector3> expected = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1.5f, 1.5f, 0}};
    ASSERT_EQ(pen->line->positionCount(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(Vector3::Distance(pen->line->GetPosition(int(i)), expected[i]), 1e-3f) << i;
}

// The place of the press decides the stroke: (6, 0) starts no line, so the later move to the pad's
// centre has nothing to extend.
TEST_F(FreeHandLine, APressBesideTheCollidersStartsNothing) {
    Press(At(6, 0));
    Move(At(0, 0));
    Lift(At(0, 0));
    EXPECT_FALSE(pen->line);
    EXPECT_EQ(pen->transform()->childCount(), 0);
}

TEST_F(FreeHandLine, WithoutAMainCameraItSaysSoAndDrawsNothing) {
    // The capture has to exist before the press, because the warning is logged during that frame.
    framework_test::LogCapture log;
    world().Find("Main Camera")->set_tag("Untagged");
    Press(At(0, 0));
    EXPECT_FALSE(pen->line);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no main camera"));
}

}  // namespace
