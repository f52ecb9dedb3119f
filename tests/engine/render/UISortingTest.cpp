/*
 * Checks the order in which UI graphics are drawn and what the finished frame shows of it. The
 * tests build canvases and boxes through the fixture's helpers, then look either at the sorted
 * result of UIDrawOrder or UIDrawList, or at pixels picked by their canvas position. A second
 * camera for the UI layer is set up before each test and works beside the fixture's world camera.
 * Graphics are compared by name, so the names given within a test have to differ.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/UIDrawOrder.h"

namespace engine::testing {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

class UISorting : public RenderFixture {
protected:
    // GoogleTest constructs the fixture anew for each test, so a test may switch this camera off
    // without affecting the next one.
    UISorting() {
        uiCamera_ = MakeCamera("UI Camera", "ui", 5);
        uiCamera_->depth = 1;
        // Clearing here would wipe the world camera's picture from under the UI.
        uiCamera_->clearColor = false;
    }

    // The `true` asks for an object with a RectTransform, which the cast below relies on. A nested
    // canvas is stretched over its parent; one without a parent is not, having nothing to stretch
    // to. The order given here counts for a nested canvas only once overrideSorting is set.
    Canvas* MakeCanvas(const char* name, int order, Transform* parent = nullptr) {
        GameObject* go = world().CreateGameObject(name, parent, true);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        if (parent) static_cast<RectTransform*>(go->transform())->StretchToParent();
        return c;
    }

    // A box of `size` canvas units at `at` from the parent's centre.
    Image* MakeImage(const char* name, Transform* parent, Color color, Vector2 at = {}, Vector2 size = {200, 200}) {
        GameObject* go = world().CreateGameObject(name, parent, true);
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* img = go->AddComponent<Image>();
        img->set_color(color);
        return img;
    }

    // The colour at a canvas point (canvas units from the screen centre).
    Color AtCanvas(const Texture& shot, Vector2 p) const {
        // The full screen height stands for kReferenceHeight units, and x uses the same factor
        // because units are square. The casts cut to whole pixels, so sample well inside a
        // coloured area and not on its edge.
        const float unitsToPixels = float(kHeight) / Canvas::kReferenceHeight;
        return shot.GetPixel(int(kWidth / 2 + p.x * unitsToPixels), int(kHeight / 2 + p.y * unitsToPixels));
    }

    static std::vector<std::string> Names(const std::vector<Graphic*>& order) {
        std::vector<std::string> out;
        for (Graphic* g : order) out.push_back(g->name());
        return out;
    }

    Camera* uiCamera_ = nullptr;
};

TEST_F(UISorting, CanvasesByOrderThenHierarchyWithOverridingNestedCanvases) {
    Canvas* front = MakeCanvas("front", 10);
    Canvas* back = MakeCanvas("back", 0);
    MakeImage("front.a", front->transform(), kRed);
    MakeImage("back.a", back->transform(), kGreen);
    Image* backB = MakeImage("back.b", back->transform(), kBlue);
    // A nested canvas that sorts on its own goes above both; one that does not stays in place.
    Canvas* popup = MakeCanvas("popup", 20, backB->transform());
    popup->overrideSorting = true;
    MakeImage("popup.a", popup->transform(), kRed);
    // overrideSorting stays unset here, so the 99 is ignored: plain.a is drawn between back.b and
    // back.c, where its canvas stands among its siblings.
    Canvas* plain = MakeCanvas("plain", 99, back->transform());
    MakeImage("plain.a", plain->transform(), kRed);
    MakeImage("back.c", back->transform(), kGreen);

    EXPECT_EQ(Names(UIDrawOrder(world())),
              (std::vector<std::string>{"back.a", "back.b", "plain.a", "back.c", "front.a", "popup.a"}));

    // 5 lies between back's 0 and front's 10, so popup.a now comes after everything in back but
    // before front.a.
    popup->sortingOrder = 5;
    EXPECT_EQ(Names(UIDrawOrder(world())),
              (std::vector<std::string>{"back.a", "back.b", "plain.a", "back.c", "popup.a", "front.a"}));

    // The sorting layer is compared before the order: popup still has 5 against front's 10, yet
    // the later layer puts it last.
    SortingLayers::Add("Tips2");
    popup->sortingLayerName = "Tips2";
    EXPECT_EQ(Names(UIDrawOrder(world())).back(), "popup.a");
}

TEST_F(UISorting, TheTopmostImageShowsOnScreen) {
    Canvas* back = MakeCanvas("back", 0);
    Canvas* front = MakeCanvas("front", 1);
    // The boxes are 200 wide, so red covers x from -150 to 50 and blue from -50 to 150. The
    // samples at -120 and 120 each touch one box, and 0 touches both.
    MakeImage("on front", front->transform(), kRed, {-50, 0});
    MakeImage("on back", back->transform(), kBlue, {50, 0});
    auto shot = Frame();
    ExpectColor(AtCanvas(*shot, {-120, 0}), kRed);
    ExpectColor(AtCanvas(*shot, {0, 0}), kRed);  // where they overlap
    ExpectColor(AtCanvas(*shot, {120, 0}), kBlue);
}

TEST_F(UISorting, CanvasIsSevenHundredTwentyUnitsHighOverTheUiCamera) {
    Canvas* c = MakeCanvas("canvas", 0);
    engine_->Step();
    EXPECT_FLOAT_EQ(c->size().y, 720);
    EXPECT_NEAR(c->size().x, 720 * float(kWidth) / kHeight, 1e-3);
    // 72 canvas units to a world unit with the UI camera of size 5.
    Image* img = MakeImage("box", c->transform(), kRed, {72, 0}, {10, 10});
    Vector3 corners[4];
    img->rectTransform()->GetWorldCorners(corners);
    // A camera of size 5 sees 10 world units in height, and 720 / 10 gives the 72. Corners 0 and 2
    // are opposite ones, so half their sum is the middle and their difference is the width.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 1, 1e-4);
    EXPECT_NEAR(corners[2].x - corners[0].x, 10.0f / 72, 1e-4);
    // A corner image anchored to the top right stays there.
    auto* rt = img->rectTransform();
    // With anchor and pivot both at (1, 1) and no offset, the box's own top right corner lies on
    // the canvas's, so it must reach the last pixel of the frame.
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->anchoredPosition = {};
    auto shot = Frame();
    ExpectColor(shot->GetPixel(kWidth - 1, kHeight - 1), kRed);
}

TEST_F(UISorting, CanvasGroupAlphaMultipliesTheSubtree) {
    Canvas* c = MakeCanvas("canvas", 0);
    GameObject* panel = world().CreateGameObject("panel", c->transform(), true);
    static_cast<RectTransform*>(panel->transform())->StretchToParent();
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Image* img = MakeImage("box", panel->transform(), Color::white());
    auto* inner = img->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    inner->blocksRaycasts = false;
    auto shot = Frame();
    // White at a quarter over black.
    ExpectColor(AtCanvas(*shot, {0, 0}), {0.25f, 0.25f, 0.25f}, 0.03f);
    const auto list = UIDrawList(world());
    ASSERT_EQ(list.size(), 1u);
    // 0.5 from the panel times 0.5 from the box itself. A group on the graphic's own object counts
    // as well as those above it, and AlphaAt has to agree with the draw list.
    EXPECT_FLOAT_EQ(list[0].alpha, 0.25f);
    // Only the inner group turns raycasts off, and that is enough; interactable was not touched in
    // either group and stays true.
    EXPECT_FALSE(list[0].blocksRaycasts);
    EXPECT_TRUE(list[0].interactable);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(img->transform()), 0.25f);

    outer->alpha = 0;
    ExpectColor(AtCanvas(*Frame(), {0, 0}), Color::black());
}

TEST_F(UISorting, InactiveAndCanvaslessGraphicsAreLeftOut) {
    Canvas* c = MakeCanvas("canvas", 0);
    Image* hidden = MakeImage("hidden", c->transform(), kRed);
    hidden->gameObject()->SetActive(false);
    Image* off = MakeImage("off", c->transform(), kRed);
    off->set_enabled(false);
    // Without a parent there is no canvas above it, so it is dropped although it is active and
    // enabled.
    MakeImage("stray", nullptr, kRed);
    MakeImage("shown", c->transform(), kRed);
    EXPECT_EQ(Names(UIDrawOrder(world())), (std::vector<std::string>{"shown"}));
}

// A line drawn inside a form (a world renderer on the UI layer) sorts among
// the canvases of the UI camera; the world camera leaves it to the UI camera.
TEST_F(UISorting, UILayerRendererSortsAmongCanvasesOfTheUICamera) {
    Canvas* board = MakeCanvas("board", 5);
    MakeImage("red board", board->transform(), kRed, {}, {400, 400});
    auto* line = world().CreateGameObject("line")->AddComponent<LineRenderer>();
    line->gameObject()->set_layer(Camera::kUILayer);
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->startWidth = line->endWidth = 1;
    line->startColor = line->endColor = kGreen;
    struct Case {
        int order;
        Color expected;
    };
    // Order 6 is above the board's 5 and 4 is below it. At an equal 5 the line wins over the
    // canvas.
    for (const Case& c : {Case{6, kGreen}, Case{4, kRed}, Case{5, kGreen}}) {
        line->sortingOrder = c.order;
        auto shot = Frame();
        SCOPED_TRACE(c.order);
        ExpectColor(AtCanvas(*shot, {0, 0}), c.expected);
    }
    // With the board gone and the UI camera off, a green centre could only come from the world
    // camera, so black proves that it skips the UI layer. Back on layer 0 the same line appears.
    board->gameObject()->SetActive(false);
    uiCamera_->gameObject()->SetActive(false);
    ExpectColor(AtCanvas(*Frame(), {0, 0}), Color::black());
    line->gameObject()->set_layer(0);
    ExpectColor(AtCanvas(*Frame(), {0, 0}), kGreen);
}

}  // namespace
}  // namespace engine::testing
