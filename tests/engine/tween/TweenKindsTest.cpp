// What each kind of tween moves: transforms in world and local space, UI
// rectangles, tints, alphas, any value, and paths through waypoints.
#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"

using namespace engine;
using tween_test::Tint;
using tween_test::TweenFixture;

namespace {

// The parent's offset sets world and local values apart: local x = 1 is world x = 11. A tween that
// mixed up the two spaces would miss its expected values.
class TweenKinds : public TweenFixture {
protected:
    // The tweened object sits at local (1, 2, 3) under a parent at (10, 0, 0).
    Transform* MakePlaced(bool rect = false) {
        auto* parent = MakeObject("parent");
        parent->SetLocalPosition({10, 0, 0});
        // The rect flag gives the object a RectTransform, which the casts in Anchored and AsRect
        // depend on.
        auto* t = engine_.world().CreateGameObject("placed", parent, rect)->transform();
        t->SetLocalPosition({1, 2, 3});
        return t;
    }
};
TWEEN_AT_FRAME_LENGTHS(TweenKinds);

// One row of the table: start makes a 2 s tween and read fetches the value it should move. The
// from value must agree with what MakePlaced sets up, and rect must be true for rows that use
// RectTransform.
struct KindCase {
    const char* name;
    std::function<Tween(Transform*)> start;
    std::function<Vector3(Transform*)> read;
    Vector3 from, to;  // what `read` gives before and after
    bool rect = false;
};

Vector3 LocalPos(Transform* t) { return t->localPosition(); }
Vector3 WorldPos(Transform* t) { return t->position(); }
Vector3 Scale(Transform* t) { return t->localScale(); }
// Serves the world rotation row too, since the parent is not rotated. A turn to -90 is expected to
// read back as -90, not as 270.
Vector3 Euler(Transform* t) { return t->localEulerAngles(); }
Vector3 Anchored(Transform* t) { return static_cast<RectTransform*>(t)->anchoredPosition; }
// An unchecked cast, valid just for objects created with rect set to true.
RectTransform* AsRect(Transform* t) { return static_cast<RectTransform*>(t); }

// Rows last 2 s because the test samples them at 1 s and 2 s. The single-axis rows keep the other
// two components in their expected values, so a tween that disturbs a neighbouring axis fails.
const std::vector<KindCase> kKinds = {
    {"move", [](Transform* t) { return Tween::DOMove(t, {0, 0, 0}, 2); }, WorldPos, {11, 2, 3}, {0, 0, 0}},
    {"move x", [](Transform* t) { return Tween::DOMoveX(t, 15, 2); }, WorldPos, {11, 2, 3}, {15, 2, 3}},
    {"move y", [](Transform* t) { return Tween::DOMoveY(t, 6, 2); }, WorldPos, {11, 2, 3}, {11, 6, 3}},
    {"move z", [](Transform* t) { return Tween::DOMoveZ(t, -1, 2); }, WorldPos, {11, 2, 3}, {11, 2, -1}},
    {"local move", [](Transform* t) { return Tween::DOLocalMove(t, {5, 6, 7}, 2); }, LocalPos, {1, 2, 3}, {5, 6, 7}},
    {"local move x", [](Transform* t) { return Tween::DOLocalMoveX(t, 9, 2); }, LocalPos, {1, 2, 3}, {9, 2, 3}},
    {"local move y", [](Transform* t) { return Tween::DOLocalMoveY(t, 0, 2); }, LocalPos, {1, 2, 3}, {1, 0, 3}},
    {"local move z", [](Transform* t) { return Tween::DOLocalMoveZ(t, 7, 2); }, LocalPos, {1, 2, 3}, {1, 2, 7}},
    {"scale", [](Transform* t) { return Tween::DOScale(t, {2, 3, 4}, 2); }, Scale, {1, 1, 1}, {2, 3, 4}},
    {"uniform scale", [](Transform* t) { return Tween::DOScale(t, 0.0f, 2); }, Scale, {1, 1, 1}, {0, 0, 0}},
    {"scale x", [](Transform* t) { return Tween::DOScaleX(t, 3, 2); }, Scale, {1, 1, 1}, {3, 1, 1}},
    {"scale y", [](Transform* t) { return Tween::DOScaleY(t, 3, 2); }, Scale, {1, 1, 1}, {1, 3, 1}},
    {"scale z", [](Transform* t) { return Tween::DOScaleZ(t, 0, 2); }, Scale, {1, 1, 1}, {1, 1, 0}},
    {"local rotate", [](Transform* t) { return Tween::DOLocalRotate(t, {0, 0, 90}, 2); }, Euler, {}, {0, 0, 90}},
    {"rotate", [](Transform* t) { return Tween::DORotate(t, {0, 0, -90}, 2); }, Euler, {}, {0, 0, -90}},
    {"anchor", [](Transform* t) { return Tween::DOAnchorPos(AsRect(t), {-790, 40}, 2); }, Anchored, {}, {-790, 40},
     true},
    {"anchor x", [](Transform* t) { return Tween::DOAnchorPosX(AsRect(t), 345, 2); }, Anchored, {}, {345, 0}, true},
    {"anchor y", [](Transform* t) { return Tween::DOAnchorPosY(AsRect(t), -20, 2); }, Anchored, {}, {0, -20}, true},
};

// The label names the table row or waypoint, which a failure inside a loop would not show by
// itself.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_P(TweenKinds, EachKindMovesItsOwnValueFromWhereItStands) {
    for (const auto& k : kKinds) {
        auto* t = MakePlaced(k.rect);
        // MakePlaced has positioned the rectangle at (1, 2, 3), while the anchor rows expect to
        // start from zero.
        if (k.rect) AsRect(t)->anchoredPosition = {};
        // Rows share one running clock, so sample times count from each row's own start: the first
        // row runs from 0 to 2 s, the second from 2 to 4 s.
        const double start = now();
        k.start(t).SetEase(Ease::Linear);
        // Read before any frame has run: making a tween must not move its target yet.
        ExpectNear(k.read(t), k.from, k.name);
        RunTo(start + 1);
        // Linear easing puts the value midway after 1 of 2 s; the move row goes from (11, 2, 3) to
        // the origin and so passes (5.5, 1, 1.5).
        ExpectNear(k.read(t), Vector3::Lerp(k.from, k.to, 0.5f), k.name);
        RunTo(start + 2);
        ExpectNear(k.read(t), k.to, k.name);
    }
}

TEST_P(TweenKinds, FadesTintsAndAlphas) {
    auto* go = MakeObject()->gameObject();
    auto* tint = go->AddComponent<Tint>();
    auto* group = go->AddComponent<CanvasGroup>();
    tint->set_color({1, 0, 0, 1});
    Tween::DOFade(tint, 0, 2).SetEase(Ease::Linear);
    Tween::DOFade(group, 0, 2).SetEase(Ease::Linear);
    RunTo(1);
    // A fade changes the alpha and leaves red, green and blue alone.
    EXPECT_EQ(tint->color(), Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    // The 2 s fade is still running on the same tint, and both tweens end at 2 s. The colour tween
    // was started later and so writes last, which is why the final alpha is 1 and not the fade's
    // 0.
    Tween::DOColor(tint, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    RunTo(2);
    EXPECT_EQ(tint->color(), Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_P(TweenKinds, CameraSize) {
    auto* camera = MakeObject("camera")->gameObject()->AddComponent<Camera>();
    Tween::DOOrthoSize(camera, 1.7f, 2).SetEase(Ease::Linear);
    RunTo(1);
    // The midpoint (5 + 1.7) / 2 = 3.35 relies on a new camera having an orthographic size of 5.
    EXPECT_NEAR(camera->orthographicSize, 3.35f, 1e-4);
    RunTo(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.7f);
}

TEST_P(TweenKinds, AnyValueThroughGetterAndSetter) {
    auto* owner = MakeObject();
    float radius = 0.45f;
    Vector3 point{};
    Color shade = Color::black();
    bool done = false;
    // Keeps the default curve, so just its end value is checked; the two linear tweens below are
    // also checked halfway.
    Tween::To(owner, [&] { return radius; }, [&](float v) { radius = v; }, 0.52f, 2).OnComplete([&] { done = true; });
    Tween::To(owner, [&] { return point; }, [&](Vector3 v) { point = v; }, Vector3{2, 4, 6}, 2).SetEase(Ease::Linear);
    Tween::To(owner, [&] { return shade; }, [&](Color c) { shade = c; }, Color::white(), 2).SetEase(Ease::Linear);
    RunTo(1);
    EXPECT_EQ(point, Vector3(1, 2, 3));
    // Black and white both have an alpha of 1, so the alpha stays at 1 while the other channels
    // reach 0.5.
    EXPECT_EQ(shade, Color(0.5f, 0.5f, 0.5f, 1));
    RunTo(2);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(radius, 0.52f);
}

// Start (0, 0, 0), then 3 along x, 4 along y and 3 back: 10 units in 10 s at
// an even speed, so the waypoints are passed at 3 s, 7 s and 10 s.
TEST_P(TweenKinds, LocalPathPassesEveryWaypointAtItsShareOfTheLength) {
    auto* t = MakeObject();
    bool done = false;
    // The list leaves out the starting position; the tween takes the object's place at (0, 0, 0)
    // as the first point of the path.
    Tween::DOLocalPath(t, {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}}, 10).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // Samples lie on waypoints and between them. At 5 s the object has gone 3 units along x and 2
    // along y, giving (3, 2, 0); at 8 s it is 1 unit into the way back, at (2, 4, 0). Times must
    // rise, since RunTo only moves forward.
    const std::vector<std::pair<double, Vector3>> passes = {
        {1, {1, 0, 0}}, {3, {3, 0, 0}}, {5, {3, 2, 0}}, {7, {3, 4, 0}}, {8, {2, 4, 0}}, {10, {0, 4, 0}}};
    for (const auto& [time, where] : passes) {
        RunTo(time);
        ExpectNear(t->localPosition(), where, "local path");
    }
    EXPECT_TRUE(done);
}

TEST_P(TweenKinds, WorldPathUnderAMovedParent) {
    auto* t = MakePlaced();
    // Waypoints are in world space and the object starts at world (11, 2, 3). Both legs are 3
    // units long, so the first waypoint falls at 1 of 2 s, and the second yoyo loop brings the
    // object back by 4 s.
    Tween::DOPath(t, {{11, 5, 3}, {14, 5, 3}}, 2, 10).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunTo(1);
    ExpectNear(t->position(), {11, 5, 3}, "first waypoint");
    RunTo(2);
    ExpectNear(t->position(), {14, 5, 3}, "last waypoint");
    // World x = 14 less the parent's 10 gives local x = 4.
    ExpectNear(t->localPosition(), {4, 5, 3}, "in the parent's space");
    RunTo(4);
    ExpectNear(t->position(), {11, 2, 3}, "back at the start");
}

TEST_P(TweenKinds, MissingTargetsOrSystemStartNothing) {
    // A null target yields an inactive handle instead of a crash, and the log entry names the
    // method that was called.
    EXPECT_FALSE(Tween::DOLocalMoveX(nullptr, 1, 1).IsActive());
    EXPECT_TRUE(Logged("DOLocalMoveX: no target to tween."));
    EXPECT_FALSE(Tween::DOFade(static_cast<Colored*>(nullptr), 0, 1).IsActive());

    // This engine has no tween system although the fixture's engine has one. The tween must not be
    // handed to that other system; it is refused with a log entry.
    Engine bare(std::make_unique<HeadlessBackend>(frame()));
    Tween none = Tween::DOLocalMoveX(bare.world().CreateGameObject("x")->transform(), 1, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(Logged("No tween system is running; a tween was not started."));
}

}  // namespace
