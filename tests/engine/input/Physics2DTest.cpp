// 2D colliders under the object's whole world transform, and the ray and point
// queries that tap handling and game code use.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() { Log::SetConsole(false); }

    // Places an object by its local transform, with rotZ in degrees. Under a parent, position,
    // turn and scale are all relative to that parent.
    GameObject* Object(const char* name, Vector3 pos, float rotZ = 0, Vector3 scale = {1, 1, 1},
                       Transform* parent = nullptr) {
        GameObject* go = engine_.world().CreateGameObject(name, parent);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalEulerAngles({0, 0, rotZ});
        go->transform()->SetLocalScale(scale);
        return go;
    }

    // Each test gets its own fixture and so its own engine, which keeps colliders from one test
    // out of the queries of another.
    Engine engine_{std::make_unique<HeadlessBackend>()};
};

struct PointCase {
    Vector2 point;
    bool inside;
};

TEST_F(Physics2DTest, BoxFollowsOffsetRotationAndScale) {
    // A 2x1 box, offset one unit to the right, on an object at (5,0) scaled 2x
    // and turned a quarter turn: it covers x in [4,6] and y in [0,4].
    auto* box = Object("box", {5, 0, 0}, 90, {2, 2, 1})->AddComponent<BoxCollider2D>();
    box->size = {2, 1};
    // In local space the box covers x in [0,2] and y in [-0.5,0.5]. Scaling makes that [0,4] and
    // [-1,1], the quarter turn sends (x,y) to (-y,x), and moving by 5 gives the area above. The
    // offset is therefore scaled and turned along with the size.
    box->offset = {1, 0};
    const PointCase cases[] = {
        {{5, 2}, true},  {{4.1f, 0.1f}, true}, {{5.9f, 3.9f}, true}, {{6, 4}, true},  // corner counts as inside
        {{5, -0.1f}, false}, {{3.9f, 2}, false}, {{5, 4.1f}, false}, {{7, 1}, false},
    };
    // The point (7,1) would lie on the edge of the box if the turn were left out, so it catches a
    // lost rotation.
    for (const PointCase& c : cases)
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(Physics2DTest, ParentTransformReachesColliders) {
    // Only x is stretched. The child's local x of 1 becomes 10 + 1 * 3 = 13, and the radius
    // becomes 0.5 * 3 = 1.5, so the circle spans x from 11.5 to 14.5.
    GameObject* parent = Object("parent", {10, 0, 0}, 0, {3, 1, 1});
    auto* circle = Object("circle", {1, 0, 0}, 0, {1, 1, 1}, parent->transform())->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;  // centre (13,0); the larger scaled radius is 1.5
    EXPECT_TRUE(circle->OverlapPoint({14.4f, 0}));
    EXPECT_TRUE(circle->OverlapPoint({13, 1.4f}));  // stays round under the uneven scale
    EXPECT_FALSE(circle->OverlapPoint({14.6f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({11.4f, 0}));
}

TEST_F(Physics2DTest, ConcavePolygonLeavesItsNotchOpen) {
    // A U shape: the notch between the arms is outside.
    auto* u = Object("u", {0, 0, 0}, 180)->AddComponent<PolygonCollider2D>();
    // The base fills y from 0 to 1 and the arms rise to 3 on either side of x in [-1,1]. A half
    // turn sends (x,y) to (-x,-y), so the world point (0,-2) is (0,2) locally, inside the notch. A
    // test against the convex outline would wrongly count it as covered.
    u->points = {{-3, 0}, {3, 0}, {3, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-3, 3}};
    // Turned half a turn, the arms point down.
    EXPECT_TRUE(u->OverlapPoint({-2, -2}));
    EXPECT_TRUE(u->OverlapPoint({0, -0.5f}));
    EXPECT_FALSE(u->OverlapPoint({0, -2}));
    EXPECT_FALSE(u->OverlapPoint({0, 2}));
    // The outline is replaced on a live collider. The point tested next lay in the old shape's
    // base, so a miss also shows that the new list is in use.
    u->points = {{0, 0}, {1, 1}};
    EXPECT_FALSE(u->OverlapPoint({0.5f, -0.5f})) << "fewer than three points cover nothing";
}

// One ray and its expected result. When hit is null, distance and point are not compared.
struct RayCase {
    const char* what;
    Vector2 origin, direction;
    float maxDistance;
    const char* hit;  // object name, or null for no hit
    float distance;
    Vector2 point;
};

TEST_F(Physics2DTest, RaycastFindsTheFirstColliderAlongTheRay) {
    Object("near", {3, 0, 0})->AddComponent<BoxCollider2D>();     // x in [2.5, 3.5]
    Object("far", {8, 0, 0})->AddComponent<CircleCollider2D>();   // x in [7.5, 8.5]
    auto* tilted = Object("tilted", {0, 5, 0}, 45)->AddComponent<BoxCollider2D>();
    // A square with sides of √2 has a diagonal of 2, so turned by 45 degrees its lowest tip is 1
    // below the centre: 5 - 1 = 4.
    tilted->size = {std::sqrt(2.0f), std::sqrt(2.0f)};            // a diamond reaching y = 4
    const RayCase cases[] = {
        {"to the right", {0, 0}, {1, 0}, Physics2D::kInfinity, "near", 2.5f, {2.5f, 0}},
        {"direction is normalised", {0, 0}, {10, 0}, Physics2D::kInfinity, "near", 2.5f, {2.5f, 0}},
        {"from between them", {5, 0}, {1, 0}, Physics2D::kInfinity, "far", 2.5f, {7.5f, 0}},
        {"backwards from between", {5, 0}, {-1, 0}, Physics2D::kInfinity, "near", 1.5f, {3.5f, 0}},
        {"too short", {0, 0}, {1, 0}, 2.4f, nullptr, 0, {}},
        {"just long enough", {0, 0}, {1, 0}, 2.5f, "near", 2.5f, {2.5f, 0}},
        {"starting inside", {3, 0.2f}, {1, 0}, 1, "near", 0, {3, 0.2f}},
        {"up into the diamond's tip", {0, 0}, {0, 1}, Physics2D::kInfinity, "tilted", 4, {0, 4}},
        {"away from everything", {0, -1}, {0, -1}, Physics2D::kInfinity, nullptr, 0, {}},
        {"zero direction", {0, 0}, {0, 0}, Physics2D::kInfinity, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        // The cases fix the rules of a ray: distance is in world units whatever the length of the
        // direction, so (10,0) still gives 2.5; a limit equal to the distance still hits; a start
        // inside a collider hits at distance 0, at the origin of the ray; and a zero direction
        // hits nothing.
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.maxDistance);
        // A mismatch has to end the test here, because the lines below read the collider of the
        // hit.
        ASSERT_EQ(bool(hit), c.hit != nullptr) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit.collider->name(), c.hit) << c.what;
        EXPECT_EQ(hit.transform, hit.collider->transform()) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f) << c.what;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f) << c.what;
    }
}

TEST_F(Physics2DTest, RaycastAllIsNearestFirst) {
    // The far object is created first, so results left in creation order would fail the check.
    Object("far", {8, 0, 0})->AddComponent<CircleCollider2D>();
    Object("near", {3, 0, 0})->AddComponent<BoxCollider2D>();
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_EQ(hits[1].collider->name(), "far");
}

TEST_F(Physics2DTest, DisabledCollidersAndInactiveObjectsAreNeverHit) {
    // Four colliders overlap at the origin, and three drop out in different ways: the component is
    // disabled, its object is inactive, or the parent of its object is inactive.
    auto* off = Object("off", {0, 0, 0})->AddComponent<BoxCollider2D>();
    GameObject* hidden = Object("hidden", {0, 0, 0});
    hidden->AddComponent<BoxCollider2D>();
    GameObject* parent = Object("parent", {0, 0, 0});
    Object("child", {0, 0, 0}, 0, {1, 1, 1}, parent->transform())->AddComponent<CircleCollider2D>();
    auto* trigger = Object("trigger", {0, 0, 0})->AddComponent<CircleCollider2D>();
    trigger->isTrigger = true;

    off->set_enabled(false);
    hidden->SetActive(false);
    parent->SetActive(false);
    std::vector<Collider2D*> found = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], trigger) << "triggers take part in queries";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), trigger);

    trigger->set_enabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The ray runs straight through the origin, where all four colliders still sit, so a hit would
    // mean that one of them was not left out.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

}  // namespace
