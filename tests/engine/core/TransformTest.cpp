// Placement through the hierarchy: world position, rotation and scale through
// parents, reparenting with and without keeping the world placement, sibling
// order, finding by path, and the anchors of UI rectangles.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Builds small hierarchies in a headless world and checks placements worked out by hand, sibling
// order, lookups and the layout of UI rectangles. Make places an object by its local values under
// a parent, and the tests then read world values back or set them and read the local ones.
// RectTransforms extends the same fixture with a 200 by 100 canvas, against which the rectangles
// are anchored. Vectors are mostly compared within 1e-4, since rotations bring rounding.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class Transforms : public ::testing::Test {
protected:
    Transform* Make(const std::string& name, Transform* parent = nullptr, Vector3 pos = {}, float rotZ = 0,
                    Vector3 scale = Vector3::one()) {
        Transform* t = world.CreateGameObject(name, parent)->transform();
        // Set after the object has its parent, so these values are relative to that parent and not
        // to the world.
        t->SetLocalPosition(pos);
        t->SetLocalEulerAngles({0, 0, rotZ});
        t->SetLocalScale(scale);
        return t;
    }
    std::vector<std::string> ChildNames(const Transform* t) {
        std::vector<std::string> out;
        for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->name());
        return out;
    }

    Engine engine{std::make_unique<HeadlessBackend>()};
    // Must stay below the engine: members are initialised in order of declaration, and this
    // reference is taken from it.
    World& world = engine.world();
};

TEST_F(Transforms, WorldPlacementComposesThroughEveryParent) {
    Transform* root = Make("root", nullptr, {10, 0, 1}, 90, {2, 2, 1});
    Transform* arm = Make("arm", root, {1, 0, 2}, 90, {0.5f, 0.5f, 1});
    Transform* hand = Make("hand", arm, {0, 2, 0});

    // Scale comes first, then rotation, then offset: (1, 0, 2) doubles to (2, 0, 2), turns 90
    // degrees to (0, 2, 2) and lands at (10, 2, 3) from the root. The arm's total turn is 180 and
    // its scale 1, so the hand's (0, 2, 0) becomes (0, -2, 0).
    ExpectNear(arm->position(), {10, 2, 3}, "arm");
    ExpectNear(hand->position(), {10, 0, 3}, "hand");
    EXPECT_NEAR(hand->eulerAngles().z, 180, 1e-4);
    ExpectNear(hand->lossyScale(), {1, 1, 1});
    ExpectNear(hand->InverseTransformPoint(hand->TransformPoint({3, -4, 0})), {3, -4, 0});

    hand->SetPosition({0, 0, 3});
    ExpectNear(hand->position(), {0, 0, 3});
    // The way back: the target is (-10, -2, 0) from the arm, and undoing its 180 degree turn gives
    // (10, 2, 0).
    ExpectNear(hand->localPosition(), {10, 2, 0});

    hand->SetEulerAngles({0, 0, 30});
    // 30 - 180 is reported as -150, not wrapped to 210.
    EXPECT_NEAR(hand->localEulerAngles().z, -150, 1e-4);

    Transform* mirror = Make("mirror", nullptr, {}, 0, {-1, 1, 1});
    // A negative scale on the parent mirrors the child's offset, 1 to -1.
    ExpectNear(Make("left", mirror, {1, 0, 0})->position(), {-1, 0, 0}, "mirrored");
}

TEST_F(Transforms, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Transform* shelf = Make("shelf", nullptr, {5, 5, 0}, 45, {2, 2, 1});
    Transform* cup = Make("cup", nullptr, {1, 0, 0});

    cup->SetParent(shelf, true);
    ExpectNear(cup->position(), {1, 0, 0}, "stays");
    EXPECT_NEAR(cup->eulerAngles().z, 0, 1e-4);
    ExpectNear(cup->lossyScale(), {1, 1, 1});
    // To stay put in the world, the cup takes on the inverse of the shelf's placement: -45 degrees
    // against 45, and half size against double.
    EXPECT_NEAR(cup->localEulerAngles().z, -45, 1e-4);
    ExpectNear(cup->localScale(), {0.5f, 0.5f, 1});

    cup->SetParent(nullptr, true);
    ExpectNear(cup->position(), {1, 0, 0}, "back at the root");
    ExpectNear(cup->localScale(), {1, 1, 1});

    // At the root local and world values are the same, so the cup brings (1, 0, 0) along. The
    // shelf doubles it and turns it 45 degrees, which adds the square root of 2 to both x and y.
    cup->SetParent(shelf, false);
    ExpectNear(cup->localPosition(), {1, 0, 0}, "local kept");
    const float d = std::sqrt(2.0f);
    ExpectNear(cup->position(), {5 + d, 5 + d, 0}, "moved with the shelf");
    EXPECT_EQ(cup->parent(), shelf);
    EXPECT_EQ(shelf->GetChild(0), cup);
}

TEST_F(Transforms, AnObjectCannotGoUnderItself) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Log::SetConsole(false);
    // A loop of parents would leave a walk towards the root without an end. Both calls must change
    // nothing and log an error, and the console is silenced for that expected output.
    a->SetParent(b);
    a->SetParent(a);
    Log::SetConsole(true);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(Log::Recent().back().level, LogLevel::Error);
}

TEST_F(Transforms, SiblingOrderFollowsTheCalls) {
    Transform* p = Make("p");
    for (const char* n : {"a", "b", "c", "d"}) Make(n, p);
    struct Case {
        const char* child;
        int index;  // -1: first, 99: last
        std::vector<std::string> order;
    };
    // The cases build on each other: each starts from the order the one before left, so they
    // cannot be reordered or run alone.
    const std::vector<Case> cases = {
        {"c", 0, {"c", "a", "b", "d"}},
        {"a", 99, {"c", "b", "d", "a"}},
        {"d", -1, {"d", "c", "b", "a"}},
        {"c", 2, {"d", "b", "c", "a"}},
    };
    for (auto& c : cases) {
        Transform* t = p->Find(c.child);
        // The index counts places after the child is taken out: moving "c" to 2 in d, c, b, a
        // leaves d, b, a and puts it before "a".
        if (c.index == -1) t->SetAsFirstSibling();
        else if (c.index == 99) t->SetAsLastSibling();
        else t->SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(p), c.order) << c.child << " to " << c.index;
    }
    EXPECT_EQ(p->Find("c")->GetSiblingIndex(), 2);

    Transform* r2 = Make("r2");
    // Objects without a parent are siblings too, ordered among the world's roots.
    EXPECT_EQ(r2->GetSiblingIndex(), 1);
    r2->SetAsFirstSibling();
    EXPECT_EQ(world.roots().front(), r2->gameObject());
    EXPECT_EQ(p->GetSiblingIndex(), 1);
}

// The two lookups differ. Transform::Find follows a path from its own direct children and returns
// inactive objects; World::Find skips inactive ones and takes either a path from a root, with or
// without a leading slash, or a bare name at any depth.
TEST_F(Transforms, FindByNameAndPath) {
    Transform* ui = Make("Canvas");
    Transform* panel = Make("Panel", ui);
    Transform* ok = Make("Ok", panel);
    Transform* hidden = Make("Hidden", panel);
    hidden->gameObject()->SetActive(false);
    world.CreateTemplate("Ok");

    EXPECT_EQ(ui->Find("Panel/Ok"), ok);
    EXPECT_EQ(ui->Find("Panel"), panel);
    EXPECT_EQ(ui->Find("Ok"), nullptr);  // children only, not grandchildren
    EXPECT_EQ(ui->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(ui->Find(""), nullptr);
    EXPECT_EQ(ui->Find("Panel/Hidden"), hidden);  // transforms find inactive children

    EXPECT_EQ(world.Find("Canvas/Panel/Ok"), ok->gameObject());
    EXPECT_EQ(world.Find("/Canvas/Panel"), panel->gameObject());
    EXPECT_EQ(world.Find("Ok"), ok->gameObject());  // by name anywhere, never a template
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    EXPECT_EQ(world.Find("Canvas/Panel/Hidden"), nullptr);
    EXPECT_EQ(world.Find("Panel/Ok"), nullptr);  // a path starts at a root
}

class RectTransforms : public Transforms {
protected:
    RectTransform* MakeRect(const std::string& name, Transform* parent) {
        // The cast is unchecked and relies on the true argument, which asks for an object with a
        // RectTransform.
        return static_cast<RectTransform*>(world.CreateGameObject(name, parent, true)->transform());
    }
    // The lambda runs while this member is initialised, after the base fixture is built, so the
    // world already exists. Its middle is the origin: it spans -100 to 100 by -50 to 50.
    RectTransform* canvas = [this] {
        RectTransform* r = MakeRect("canvas", nullptr);
        r->sizeDelta = {200, 100};
        return r;
    }();
};

TEST_F(RectTransforms, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localPosition;
        Rect rect;
    };
    // The local position is the anchor point plus the offset: bottom left is (-100, -50) + (10,
    // 20) = (-90, -30). The size is the span between the anchors plus sizeDelta, so the margins
    // case gives 200 - 20 by 100 - 10. The rect starts at minus pivot times size, as with (-30,
    // -40) for the top right.
    const std::vector<Case> cases = {
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {-90, -30, 0}, {0, 0, 30, 40}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 40}, {100, 50, 0}, {-30, -40, 30, 40}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, -5}, {10, 10}, {5, -5, 0}, {-5, -5, 10, 10}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0, 0}, {-90, -45, 180, 90}},
        {"stretched across, pivot left", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {0, 20}, {-95, 0, 0}, {0, -10, 200, 20}},
    };
    for (auto& c : cases) {
        RectTransform* r = MakeRect(c.what, canvas);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->anchoredPosition = c.anchoredPosition;
        r->sizeDelta = c.sizeDelta;
        ExpectNear(r->localPosition(), c.localPosition, c.what);
        EXPECT_EQ(r->rect(), c.rect) << c.what;
    }
}

TEST_F(RectTransforms, StretchToParentCoversTheParent) {
    RectTransform* r = MakeRect("cover", canvas);
    // Starts from an offset and an off-centre pivot. A leftover offset would shift the rectangle
    // without changing its size, which is why the corners are compared as well.
    r->anchoredPosition = {40, 40};
    r->pivot = {0, 1};
    r->StretchToParent();
    EXPECT_EQ(r->rect().width, 200);
    EXPECT_EQ(r->rect().height, 100);
    Vector3 corners[4];
    r->GetWorldCorners(corners);
    Vector3 parentCorners[4];
    canvas->GetWorldCorners(parentCorners);
    for (int i = 0; i < 4; ++i) ExpectNear(corners[i], parentCorners[i], "corner " + std::to_string(i));
}

TEST_F(RectTransforms, WorldCornersFollowTheParentsPlacement) {
    canvas->SetLocalPosition({1000, 0, 0});
    canvas->SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* r = MakeRect("button", canvas);
    r->sizeDelta = {40, 20};
    r->anchoredPosition = {10, 0};
    Vector3 c[4];
    r->GetWorldCorners(c);
    // The button spans -10 to 30 by -10 to 10 on the canvas; halved and moved by 1000 that is 995
    // to 1015 by -5 to 5. Corners run clockwise from the bottom left.
    ExpectNear(c[0], {1000 - 5, -5, 0}, "bottom left");
    ExpectNear(c[1], {1000 - 5, 5, 0}, "top left");
    ExpectNear(c[2], {1000 + 15, 5, 0}, "top right");
    ExpectNear(c[3], {1000 + 15, -5, 0}, "bottom right");

    r->SetPosition({1000, 0, 0});
    ExpectNear(r->position(), {1000, 0, 0});
    // Setting the position is written back into the anchored offset, so the layout and the
    // transform agree.
    EXPECT_EQ(r->anchoredPosition, (Vector2{0, 0}));
    r->SetLocalPosition({3, 4, 5});
    // The depth of 5 must survive too, though anchoredPosition holds only x and y.
    ExpectNear(r->localPosition(), {3, 4, 5});
}

}  // namespace
