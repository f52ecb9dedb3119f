// What lies topmost under a pointer: the UI over the world, sprites by sorting
// layer, order and depth, taps passing through graphics that are not raycast
// targets, and nothing inactive, disabled or switched off ever hit.
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/input/PointerScene.h"

namespace inputtest {
namespace {

// The tests pile objects up under one pixel, usually the screen centre, which is also the world
// origin, and ask which one a ray meets first. TopAt returns the front entry of RaycastAll, so the
// order of that list is what is being checked.
class RaycastOrder : public PointerScene {
protected:
    // WorldBox gives an object a collider but no renderer. The TestRenderer added here is what
    // supplies the sorting layer and order for the raycast to compare.
    static void Sorted(GameObject* go, const char* layer, int order) {
        auto* r = go->AddComponent<TestRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
    }
};

TEST_F(RaycastOrder, UIComesBeforeTheWorld) {
    WorldBox("sprite", {0, 0, 0});
    UIRect("panel", {640, 360}, {200, 200});
    engine.Step();
    PointerEventData data;
    data.position = {640, 360};
    std::vector<RaycastResult> hits = events->RaycastAll(data);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "panel");
    EXPECT_EQ(hits[1].gameObject->name(), "sprite");
    // The panel covers x from 540 to 740 and the one-unit box 604 to 676, so x = 760 misses both.
    // The next check, at about (669, 389), lies inside both, and the panel wins again.
    EXPECT_EQ(TopAt({760, 360}), "") << "outside both";
    EXPECT_EQ(TopAt(ScreenOf({0.4f, 0.4f})), "panel");
}

TEST_F(RaycastOrder, WorldObjectsAsDrawn) {
    SortingLayers::Reset();
    // The layer is added after Default, so it sorts above it. The list is shared static state,
    // which is why it is reset before the test and again at the end.
    SortingLayers::Add("Secene");
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        const char* top;
    };
    // The camera stands at z = -10, so a smaller z is nearer: z = -1 is 9 units away and z = 1 is
    // 11. Layer is compared first, then order, then distance. In the second case "a" wins with
    // order 1 against 0, although it is 15 units away and "b" only 5.
    const Case cases[] = {
        {"higher order on top", "Default", 2, 0, "Default", 1, 0, "a"},
        {"higher order beats nearer z", "Default", 1, 5, "Default", 0, -5, "a"},
        {"same order: nearer z on top", "Default", 0, 1, "Default", 0, -1, "b"},
        {"later layer beats higher order", "Default", 9, 0, "Secene", 0, 0, "b"},
    };
    for (const Case& c : cases) {
        GameObject* a = WorldBox("a", {0, 0, c.zA});
        GameObject* b = WorldBox("b", {0, 0, c.zB});
        Sorted(a, c.layerA, c.orderA);
        Sorted(b, c.layerB, c.orderB);
        EXPECT_EQ(TopAt({640, 360}), c.top) << c.what;
        // Both objects have to be gone at once, since the next case puts its own pair at the same
        // point without a step in between.
        world().DestroyImmediate(a);
        world().DestroyImmediate(b);
    }
    SortingLayers::Reset();
}

TEST_F(RaycastOrder, LaterUIDrawsOnTopAndCanvasOrderWins) {
    UIRect("first", {640, 360}, {100, 100});
    UIRect("second", {640, 360}, {100, 100});
    engine.Step();
    EXPECT_EQ(TopAt({640, 360}), "second");

    GameObject* popupGo = world().CreateGameObject("Popup", nullptr, true);
    auto* popup = popupGo->AddComponent<Canvas>();
    popup->set_worldCamera(uiCamera);
    popup->sortingOrder = 5;
    popupGo->AddComponent<GraphicRaycaster>();
    // With a parent given, UIRect takes the centre as an offset from that parent, not as a screen
    // pixel. {0, 0} therefore puts the panel in the middle of the popup canvas, over the other
    // two.
    UIRect("popup panel", {0, 0}, {100, 100}, popupGo->transform());
    engine.Step();
    EXPECT_EQ(TopAt({640, 360}), "popup panel");
    // There is no step after this change: the canvas order is read when the ray is cast. At -5 the
    // popup falls behind the first canvas.
    popup->sortingOrder = -5;
    EXPECT_EQ(TopAt({640, 360}), "second");
}

TEST_F(RaycastOrder, TapsPassThroughWhatDoesNotCatchThem) {
    WorldBox("sprite", {0, 0, 0});
    GameObject* under = UIRect("under", {640, 360}, {100, 100});
    GameObject* over = UIRect("over", {640, 360}, {100, 100});
    engine.Step();
    EXPECT_EQ(TopAt({640, 360}), "over");

    over->GetComponent<TestGraphic>()->raycastTarget = false;
    EXPECT_EQ(TopAt({640, 360}), "under") << "not a raycast target: the tap goes through";

    auto* group = under->AddComponent<CanvasGroup>();
    // "over" has already stopped being a target, so once the group lets rays through no UI is left
    // at this point and the world sprite is reached.
    group->blocksRaycasts = false;
    EXPECT_EQ(TopAt({640, 360}), "sprite") << "a group that lets taps through";
    group->blocksRaycasts = true;
    group->interactable = false;
    EXPECT_EQ(TopAt({640, 360}), "under") << "a locked group still catches taps";
}

TEST_F(RaycastOrder, NothingInactiveOrSwitchedOffIsHit) {
    // Everything to be switched off lies in front of the floor: these boxes are at z = -1, -2 and
    // -3 against its z = 5, and UI comes before the world. Any of them still being hit would take
    // the floor's place as the top result.
    GameObject* hidden = WorldBox("hidden", {0, 0, -1});
    GameObject* parent = world().CreateGameObject("parent");
    WorldBox("child", {0, 0, -2}, {1, 1}, parent->transform());
    GameObject* noCollider = WorldBox("collider off", {0, 0, -3});
    GameObject* uiHidden = UIRect("ui hidden", {640, 360}, {100, 100});
    GameObject* uiOff = UIRect("ui off", {640, 360}, {100, 100});
    WorldBox("floor", {0, 0, 5});
    GameObject* tmpl = world().CreateTemplate("template");
    tmpl->AddComponent<BoxCollider2D>();
    engine.Step();

    hidden->SetActive(false);
    parent->SetActive(false);
    noCollider->GetComponent<BoxCollider2D>()->set_enabled(false);
    uiHidden->SetActive(false);
    uiOff->GetComponent<TestGraphic>()->set_enabled(false);
    EXPECT_EQ(TopAt({640, 360}), "floor");

    // "ui hidden" is made active again, with its graphic enabled, so the disabled raycaster is the
    // only thing left that keeps it from being hit.
    canvas->gameObject()->GetComponent<GraphicRaycaster>()->set_enabled(false);
    uiHidden->SetActive(true);
    EXPECT_EQ(TopAt({640, 360}), "floor") << "a canvas without an enabled raycaster catches nothing";
}

TEST_F(RaycastOrder, SkeletonWithoutColliderIsHitByItsBounds) {
    GameObject* skel = world().CreateGameObject("skeleton");
    skel->transform()->SetLocalPosition({2, 0, 0});
    skel->AddComponent<TestMeshSource>()->half = 1;
    skel->AddComponent<MeshRenderer>();
    engine.Step();
    // The square reaches 1 unit each way from (2, 0), so it covers x from 1 to 3. The point at 2.9
    // is inside and the one at 3.1 just outside.
    EXPECT_EQ(TopAt(ScreenOf({2.9f, 0.9f})), "skeleton");
    EXPECT_EQ(TopAt(ScreenOf({3.1f, 0})), "");

    skel->transform()->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(TopAt(ScreenOf({2.9f, 0})), "") << "the bounds follow the pose";
    EXPECT_EQ(TopAt(ScreenOf({5.9f, 0})), "skeleton");

    // The game switches a sleeping character's collider off to make it untappable.
    auto* collider = skel->AddComponent<CircleCollider2D>();
    // Even a disabled collider keeps the mesh bounds from being used. (5, 0) is the very centre of
    // the bounds, yet nothing is hit.
    collider->set_enabled(false);
    EXPECT_EQ(TopAt(ScreenOf({5, 0})), "");
    collider->set_enabled(true);
    // This point is 0.9 from the centre, inside the bounds but outside the circle. The next one,
    // at 0.4, is inside the circle as well.
    EXPECT_EQ(TopAt(ScreenOf({5.9f, 0})), "") << "an explicit collider replaces the bounds";
    EXPECT_EQ(TopAt(ScreenOf({5.4f, 0})), "skeleton");
}

TEST_F(RaycastOrder, EachHitKnowsItsCameraAndPlace) {
    WorldBox("sprite", {1, 1, 2});
    UIRect("panel", {100, 100}, {50, 50});
    engine.Step();
    PointerEventData data;
    data.position = ScreenOf({1, 1});
    std::vector<RaycastResult> hits = events->RaycastAll(data);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].module->eventCamera(), worldCamera);
    EXPECT_NEAR(hits[0].worldPosition.x, 1, 1e-4f);
    EXPECT_NEAR(hits[0].worldPosition.y, 1, 1e-4f);
    // The distance runs from the camera at z = -10 to the box at z = 2, which makes 12.
    EXPECT_NEAR(hits[0].distance, 12, 1e-4f);
    EXPECT_EQ(hits[0].screenPosition, data.position);

    data.position = {110, 90};
    hits = events->RaycastAll(data);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].module->eventCamera(), uiCamera);
}

}  // namespace
}  // namespace inputtest
