// UI buttons: clicks reach the listeners only while the button and every
// canvas group above it are interactable; the pressed tint comes and goes.
#include "engine/render/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "tests/engine/input/PointerScene.h"

namespace inputtest {
namespace {

// A button of 100 by 100 in the middle of a panel of 400 by 400 centred on (640, 360), so a tap
// there hits the button. The one listener added here counts clicks, and each test starts with it
// in place.
class ButtonTest : public PointerScene {
protected:
    ButtonTest() {
        panel = UIRect("panel", {640, 360}, {400, 400});
        go = UIRect("button", {0, 0}, {100, 100}, panel->transform());
        button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        engine.Step();
    }

    GameObject* panel = nullptr;
    GameObject* go = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksReachListenersOnlyWhileInteractable) {
    // The group sits on the panel, the button's parent, so locking it must reach the button from
    // above.
    auto* group = panel->AddComponent<CanvasGroup>();
    struct Case {
        const char* what;
        bool buttonOn, groupOn;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, 1},
        {"button locked", false, true, 0},
        {"group above locked", true, false, 0},
    };
    for (const Case& c : cases) {
        // Both switches are set in every round, so no case depends on the one before it.
        button->interactable = c.buttonOn;
        group->interactable = c.groupOn;
        clicks = 0;
        Tap({640, 360});
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(button->IsInteractable(), c.buttonOn && c.groupOn) << c.what;
    }
    // The last case left only the group locked, and the drags below need the button live again.
    group->interactable = true;
    clicks = 0;
    // The button spans x from 590 to 690, so 760 is off the button though still over the panel.
    DragAlong({{640, 360}, {760, 360}, {640, 360}});
    EXPECT_EQ(clicks, 1) << "nothing on the button drags, so wandering off and back is still a click";
    clicks = 0;
    DragAlong({{640, 360}, {760, 360}});
    EXPECT_EQ(clicks, 0) << "released beside it";
}

TEST_F(ButtonTest, ListenersCanChangeWhileAClickIsHandedOut) {
    // Each click adds one more listener worth 10. The first tap gives 1; the second gives 1 more
    // plus 10 from the listener added by the first, which makes 12. The listener added during the
    // second tap has not run yet.
    button->onClick.AddListener([this] { button->onClick.AddListener([this] { clicks += 10; }); });
    Tap({640, 360});
    EXPECT_EQ(clicks, 1) << "a listener added during the click waits for the next one";
    Tap({640, 360});
    EXPECT_EQ(clicks, 12);
    button->onClick.RemoveAllListeners();
    Tap({640, 360});
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST_F(ButtonTest, PressedTintDarkensWhileHeldAndKeepsAFadesAlpha) {
    auto* graphic = go->GetComponent<TestGraphic>();
    graphic->set_color({1, 0.5f, 1, 1});
    button->tintWhenPressed = true;
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    input->PointerDown(0, {640, 360});
    engine.Step();
    // The pressed colour multiplies the graphic's own, channel by channel: green goes from 0.5 to
    // 0.5 * 0.5 = 0.25.
    EXPECT_EQ(graphic->color(), Color(0.5f, 0.25f, 0.5f, 1));
    graphic->set_color({0.5f, 0.25f, 0.5f, 0.3f});  // a fade runs meanwhile
    input->PointerUp(0, {640, 360});
    engine.Step();
    // On release red, green and blue return to their values before the press, while alpha keeps
    // the 0.3 set during the hold. Restoring the whole saved colour would undo the fade.
    EXPECT_EQ(graphic->color(), Color(1, 0.5f, 1, 0.3f));

    button->interactable = false;
    input->PointerDown(0, {640, 360});
    engine.Step();
    EXPECT_EQ(graphic->color(), Color(1, 0.5f, 1, 0.3f)) << "a locked button does not react";
    // Ends the ignored press before the button is unlocked, so the next press starts afresh.
    input->PointerUp(0, {640, 360});
    engine.Step();

    button->interactable = true;
    input->PointerDown(0, {640, 360});
    engine.Step();
    go->SetActive(false);
    // No step runs between hiding and this check, so the tint has to be taken off by the
    // deactivation itself.
    EXPECT_EQ(graphic->color(), Color(1, 0.5f, 1, 0.3f)) << "hidden while held: the tint goes";
}

TEST_F(ButtonTest, ACopyKeepsSettingsButNotListeners) {
    button->interactable = false;
    button->tintWhenPressed = true;
    GameObject* copy = engine::Instantiate(*go, panel->transform());
    auto* copied = copy->GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable);
    EXPECT_TRUE(copied->tintWhenPressed);
    // The original carries the fixture's listener, so a count of zero shows that it was left
    // behind.
    EXPECT_EQ(copied->onClick.listenerCount(), 0);
}

}  // namespace
}  // namespace inputtest
