// Connect-the-dots: a finger dragged over a board of dots joins each touched
// dot to the one before, long joins go to the nearest dot instead, and the
// board finishes (once) when nearly every dot is joined. Real drags through
// the event system, on a canvas whose units are screen pixels.
#include <gtest/gtest.h>

#include "engine/backend/EngineFactory.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "game/games/DrawingComponent.h"

namespace {

using namespace engine;
using Game::DrawingComponent;

// Builds a board with a row of dots under a canvas and starts the component on it, so a test
// begins with drawing already open. Tests send drags through the InputSystem and then read the
// result from the pieces in lineList.
class ConnectTheDots : public ::testing::Test {
protected:
    static constexpr int kDots = 10;
    static constexpr float kSpacing = 50;  // pixels, closer than the capture radius

    ConnectTheDots() {
        Log::SetConsole(false);
        Screen::SetSize(1280, 720);
        engine_ = CreateEngine({});
        auto* camera = world().CreateGameObject("UI Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->draws = "ui";
        GameObject* root = world().CreateGameObject("Canvas", nullptr, true);
        root->AddComponent<Canvas>()->set_worldCamera(camera);
        root->AddComponent<GraphicRaycaster>();
        board = world().CreateGameObject("board", root->transform(), true);
        // The board reaches 300 pixels to either side of its centre and 100 up and down. The row
        // of dots and the press beside dot 0 (x = -245) lie on it; a point 150 above the row does
        // not.
        static_cast<RectTransform*>(board->transform())->sizeDelta = {600, 200};
        board->AddComponent<Image>()->set_color({1, 1, 1, 0.1f});
        for (int i = 0; i < kDots; ++i) {
            GameObject* dot = world().CreateGameObject("dot" + std::to_string(i), board->transform(), true);
            static_cast<RectTransform*>(dot->transform())->anchoredPosition = {DotX(i), 0};
            static_cast<RectTransform*>(dot->transform())->sizeDelta = {20, 20};
            dot->AddComponent<Image>();
        }
        lineTemplate = world().CreateTemplate("line");
        lineTemplate->AddComponent<LineRenderer>();
        pieces = world().CreateGameObject("pieces");
        dots = board->AddComponent<DrawingComponent>();
        dots->StartDraw(lineTemplate, pieces);
        // This handler only counts; a test that needs to see more at the moment of finishing sets
        // its own in its place.
        dots->set_Event_Finsh([this] { ++finished; });
        engine_->Step();
    }

    World& world() { return engine_->world(); }
    // The row is centred on the board: dot 0 is at -225, dot 3 at -75 and dot 9 at 225, which puts
    // dot 3 at screen x 565.
    static float DotX(int i) { return -225 + kSpacing * float(i); }
    static Vector2 ScreenOfDot(int i) { return {640 + DotX(i), 360}; }

    // Presses beside the first dot, drags through the given screen points and lifts.
    void Drag(const std::vector<Vector2>& points) {
        auto* input = engine_->GetSystem<InputSystem>();
        // Pressing 20 pixels to the left makes the first listed point arrive as a movement of a
        // held finger, not as the press itself.
        input->PointerDown(0, points.front() + Vector2{-20, 0});
        engine_->Step();
        for (const Vector2& p : points) {
            input->PointerMove(0, p);
            // A frame for each point lets the component handle it before the finger moves on;
            // without it, later points could replace earlier ones.
            engine_->Step();
        }
        input->PointerUp(0, points.back());
        engine_->Step();
    }
    // The pieces' ends, as dot indices.
    std::vector<std::pair<int, int>> Joins() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& piece : dots->lineList) {
            auto* line = piece->GetComponent<LineRenderer>();
            out.emplace_back(Nearest(line->GetPosition(0)), Nearest(line->GetPosition(1)));
        }
        return out;
    }
    // Despite the name this is an exact match within 0.001 units against the positions noted by
    // StartDraw. An end that lies on no dot gives -1, which makes the join comparisons fail.
    int Nearest(Vector3 p) const {
        for (int i = 0; i < kDots; ++i)
            if (Vector3::Distance(dots->drawingPosList[size_t(i)], p) < 1e-3f) return i;
        return -1;
    }

    std::unique_ptr<Engine> engine_;
    GameObject* board = nullptr;
    GameObject* lineTemplate = nullptr;
    GameObject* pieces = nullptr;
    // Finishing destroys the board and this component with it, so the pointer must not be used
    // after a drag that joins the whole row.
    DrawingComponent* dots = nullptr;
    int finished = 0;
};

TEST_F(ConnectTheDots, StartHidesTheDotsAndNotesWhereTheyAre) {
    ASSERT_EQ(dots->drawingPosList.size(), size_t(kDots));
    for (int i = 0; i < kDots; ++i) {
        Transform* dot = board->transform()->GetChild(i);
        EXPECT_FALSE(dot->gameObject()->GetComponent<Image>()->enabled()) << i;
        EXPECT_EQ(dots->drawingPosList[size_t(i)].xy(), dot->position().xy()) << i;
        // The noted position is flattened to z = 0, which is why x and y are compared with the dot
        // separately.
        EXPECT_EQ(dots->drawingPosList[size_t(i)].z, 0) << i;
    }
}

TEST_F(ConnectTheDots, EachTouchedDotIsJoinedToTheOneBefore) {
    Drag({ScreenOfDot(3), ScreenOfDot(4)});
    const auto joins = Joins();
    ASSERT_FALSE(joins.empty());
    // The dots are closer together than the capture radius, so the drag may also touch neighbours
    // of 3 and 4. The number of joins is left open; each must link a dot to the next, and the last
    // must be 3 to 4.
    for (const auto& join : joins) EXPECT_EQ(join.second, join.first + 1) << join.first << "-" << join.second;
    EXPECT_EQ(joins.back(), (std::pair<int, int>{3, 4}));
    EXPECT_EQ(dots->lineList.back()->GetComponent<LineRenderer>()->startWidth, DrawingComponent::kLineWidth);
    EXPECT_EQ(dots->lineList.back()->transform()->parent(), pieces->transform());
}

TEST_F(ConnectTheDots, TheFirstDotJoinsItsNearestNeighbourRatherThanTheFarEnd) {
    // Dot 0 has no dot before it but the far end of the row, 450 pixels away, while dot 1 is 50
    // away.
    Drag({ScreenOfDot(0) + Vector2{0, 5}});
    ASSERT_FALSE(Joins().empty());
    EXPECT_EQ(Joins().back(), (std::pair<int, int>{0, 1})) << "the last dot lies more than a world unit away";
}

TEST_F(ConnectTheDots, DraggingOffTheBoardJoinsNothing) {
    Drag({ScreenOfDot(5) + Vector2{0, 150}, ScreenOfDot(6) + Vector2{0, 150}});
    EXPECT_TRUE(dots->lineList.empty());
}

TEST_F(ConnectTheDots, JoiningEveryDotFinishesOnce) {
    bool closedWhenAnnounced = false;
    dots->set_Event_Finsh([this, &closedWhenAnnounced] {
        ++finished;
        // The state is read inside the handler because the component is gone by the time Drag
        // returns.
        closedWhenAnnounced = dots->finsh && !dots->StartDrawing();
    });
    // Taken before the drag, the weak reference can tell afterwards that the component was
    // destroyed, which the plain pointer cannot.
    WeakRef<DrawingComponent> alive = dots;
    std::vector<Vector2> path;
    for (int i = 0; i < kDots; ++i) path.push_back(ScreenOfDot(i));
    Drag(path);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(closedWhenAnnounced);
    EXPECT_EQ(pieces->transform()->childCount(), 0) << "the pieces go";
    EXPECT_FALSE(alive) << "and so does the board";
    EXPECT_EQ(world().Find("board"), nullptr);
}

TEST_F(ConnectTheDots, ABoardOpenedAgainDrawsAgain) {
    dots->set_StartDrawing(false);
    Drag({ScreenOfDot(3), ScreenOfDot(4)});
    EXPECT_TRUE(dots->lineList.empty()) << "closed";
    // Starting again with the same template and parent reopens the board, so the drag that was
    // just ignored now leaves pieces.
    dots->StartDraw(lineTemplate, pieces);
    Drag({ScreenOfDot(3), ScreenOfDot(4)});
    EXPECT_FALSE(dots->lineList.empty());
}

}  // namespace
