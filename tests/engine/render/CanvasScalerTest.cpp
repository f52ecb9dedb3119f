// A form laid out for 1280 x 720 on screens from 4:3 to 21:9: the scaler's
// rules give the canvas its size, and a form's canvas inside the UI root takes
// its own rule there, so a corner button stays in its corner and on screen.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"

namespace engine::testing {
namespace {

using Mode = CanvasScaler::ScreenMatchMode;

TEST(CanvasScaler, EachRuleSizesTheCanvasForTheAspect) {
    struct Case {
        Mode mode;
        // Weighs width against height in MatchWidthOrHeight mode: 0 keeps the reference width, 1
        // the reference height.
        float match;
        float aspect;
        Vector2 size;
    };
    // Worked from 1280 x 720. At 4:3, Expand keeps the width and grows the height to 1280 / (4/3)
    // = 960, while Shrink keeps the height and cuts the width to 960. At 21:9 the sides swap
    // roles. The halfway case is sqrt(1280 x 960) by sqrt(720 x 960).
    const Case cases[] = {
        {Mode::Expand, 0, 16.0f / 9, {1280, 720}},
        {Mode::Expand, 0, 4.0f / 3, {1280, 960}},
        {Mode::Expand, 0, 16.0f / 10, {1280, 800}},
        {Mode::Expand, 0, 21.0f / 9, {1680, 720}},
        {Mode::Shrink, 0, 4.0f / 3, {960, 720}},
        {Mode::Shrink, 0, 21.0f / 9, {1280, 548.5714f}},
        {Mode::MatchWidthOrHeight, 1, 4.0f / 3, {960, 720}},
        {Mode::MatchWidthOrHeight, 0, 4.0f / 3, {1280, 960}},
        // Halfway on the logarithmic scale: the geometric mean of the two.
        {Mode::MatchWidthOrHeight, 0.5f, 4.0f / 3, {1108.5125f, 831.3844f}},
    };
    for (const Case& c : cases) {
        // A new scaler for each case; no reference size is set, so the 1280 x 720 comes from its
        // defaults.
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        const Vector2 size = scaler.CanvasSize(c.aspect);
        EXPECT_NEAR(size.x, c.size.x, 0.01) << int(c.mode) << " at " << c.aspect;
        EXPECT_NEAR(size.y, c.size.y, 0.01) << int(c.mode) << " at " << c.aspect;
    }
}

// Builds a form with its own Canvas and CanvasScaler under a UI root that has a Canvas and camera,
// and gives the form one button anchored to its top-right corner.
class ScaledForm : public RenderFixture {
protected:
    ScaledForm() {
        Camera* ui = MakeCamera("UI Camera", "ui", 5);
        ui->depth = 1;
        GameObject* root = world().CreateGameObject("UI Root", nullptr, true);
        root->AddComponent<Canvas>()->set_worldCamera(ui);
        GameObject* form = world().CreateGameObject("Form", root->transform(), true);
        static_cast<RectTransform*>(form->transform())->StretchToParent();
        form->AddComponent<CanvasScaler>();
        formCanvas = form->AddComponent<Canvas>();
        GameObject* button = world().CreateGameObject("Corner", form->transform(), true);
        corner = static_cast<RectTransform*>(button->transform());
        // With both anchors on the corner the button keeps a fixed size. Its centre is 100 left
        // and 60 down, and half of 160 x 80 is 80 and 40, so it ends 20 units short of both edges.
        corner->anchorMin = corner->anchorMax = {1, 1};
        corner->anchoredPosition = {-100, -60};
        corner->sizeDelta = {160, 80};
    }
    // The corner button's rectangle in screen pixels: left, bottom, right, top.
    Rect CornerOnScreen() {
        Vector3 w[4];
        corner->GetWorldCorners(w);
        // The screen's height covers 10 world units, twice the 5 given to the UI camera, and the
        // world's origin falls on the middle of the screen.
        const float pixelsPerWorld = float(Screen::height()) / 10;
        const float cx = Screen::width() / 2.0f, cy = Screen::height() / 2.0f;
        // Corner 0 is the bottom left and corner 2 the top right. The result holds the left and
        // bottom edges followed by width and height, with y counted upwards.
        return {cx + w[0].x * pixelsPerWorld, cy + w[0].y * pixelsPerWorld, (w[2].x - w[0].x) * pixelsPerWorld,
                (w[2].y - w[0].y) * pixelsPerWorld};
    }
    Canvas* formCanvas = nullptr;
    RectTransform* corner = nullptr;
};

TEST_F(ScaledForm, ACornerButtonKeepsItsCornerAndItsShapeFromTabletToWidePhone) {
    struct Case {
        int width, height;
        Vector2 canvas;
    };
    // The form's scaler keeps its default rule, and the expected canvas sizes are those of Expand
    // in the test above.
    for (const Case c : {Case{1024, 768, {1280, 960}}, Case{1280, 720, {1280, 720}}, Case{2520, 1080, {1680, 720}}}) {
        Screen::SetSize(c.width, c.height);
        // A frame has to run after the resize before the canvas and the corners are read.
        engine_->Step();
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(formCanvas->size().x, c.canvas.x, 0.05);
        EXPECT_NEAR(formCanvas->size().y, c.canvas.y, 0.05);
        const Rect r = CornerOnScreen();
        // At 1024 x 768 this is 768 / 960 = 0.8, so the button is 128 x 64 pixels and its right
        // edge is at 1008. At 2520 x 1080 it is 1.5, giving 240 x 120.
        const float pixelsPerUnit = float(c.height) / c.canvas.y;
        EXPECT_NEAR(r.width, 160 * pixelsPerUnit, 0.05);
        EXPECT_NEAR(r.height, 80 * pixelsPerUnit, 0.05) << "scaled alike both ways";
        EXPECT_NEAR(r.x + r.width, c.width - 20 * pixelsPerUnit, 0.05) << "20 units from the right edge";
        EXPECT_NEAR(r.y + r.height, c.height - 20 * pixelsPerUnit, 0.05) << "20 units from the top";
    }
}

}  // namespace
}  // namespace engine::testing
