// The screens no flow opens yet: the quit dialog stops the game while it is
// open, the unfinished rooms' back buttons bring the curtain, the main menu
// takes one tap of its five buttons until it closes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ui/MainuiCon.h"
#include "game/ui/PlaceholderScreens.h"
#include "game/ui/UIController.h"
#include "game/ui/quitgameui.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

// These tests boot the game themselves and open their screen by name, so each one decides when the
// boot is over and from which moment sounds count.
class SmallScreensTest : public ui_test::UIFormFixture {};

TEST_F(SmallScreensTest, TheQuitDialogStopsTheGameWhileOpenAndItsCancelLetsItGoOn) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("quitgameui", "default"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // With the time scale at 0 a frame adds exactly nothing to game time, so the two readings can
    // be compared for equality after ten frames.
    const double before = engine::Time::time();
    Step(10);
    EXPECT_EQ(engine::Time::time(), before) << "game time stands still";
    Click(FormObject("quitgameui", Game::quitgameui::kCancel));
    EXPECT_FALSE(Visible("quitgameui"));
    // Cancel has to put the scale back to 1; left at 0, the game would stay frozen behind a closed
    // dialog.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(app().engine().quitRequested());
}

TEST_F(SmallScreensTest, TheQuitDialogsYesQuits) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("quitgameui", "default"));
    Click(FormObject("quitgameui", Game::quitgameui::kYes));
    EXPECT_TRUE(app().engine().quitRequested());
}

TEST_F(SmallScreensTest, EachUnfinishedRoomsBackButtonBringsTheCurtain) {
    for (const char* room : {"Gameui", "Painui", "Theaterui"}) {
        // Each room gets a newly booted game, so a curtain raised for the room before can't pass
        // for this one's.
        BootGame();
        ASSERT_TRUE(OpenAndWait(room, "default")) << room;
        // Marked after the room is open, so only the button's own sound is counted.
        MarkSounds();
        Click(FormObject(room, Game::BackToMainCon::kBackButton));
        Step(3);
        EXPECT_TRUE(Visible("Loadui")) << room;
        EXPECT_EQ(PlaysOf("Sounds", 1002), 1);
    }
}

TEST_F(SmallScreensTest, TheMainMenuTakesOneTapUntilItCloses) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("Mainui", "default"));
    Step(2);  // the menu binds its buttons when it starts
    MarkSounds();
    Click(FormObject("Mainui", Game::MainuiCon::kStory));
    // Both buttons play sound 1002 when a tap is taken. The first tap closes the menu to further
    // ones, so this second tap must leave the count at 1.
    Click(FormObject("Mainui", Game::MainuiCon::kHome));
    EXPECT_EQ(PlaysOf("Sounds", 1002), 1) << "the second tap waits";
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no home character"));
    // Closing the menu clears But_Click_State. Without that the reopened menu would ignore the
    // Home tap below and no curtain would come.
    Game::UIController::init()->closeui("Mainui");
    EXPECT_FALSE(Game::MainuiCon::init->But_Click_State);
    Game::UIController::init()->openui("Mainui", "default");
    Click(FormObject("Mainui", Game::MainuiCon::kHome));
    Step(3);
    EXPECT_TRUE(Visible("Loadui"));
}

TEST_F(SmallScreensTest, TheNamelessScreenOpensWithItsController) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("Nonameui", "default"));
    // The controller is looked for on the form's root object, and the log must hold no complaint
    // that a screen came up without one.
    EXPECT_NE(Form("Nonameui")->gameObject()->GetComponent<Game::NonameuiCon>(), nullptr);
    EXPECT_FALSE(log.Has(engine::LogLevel::Warning, "has no screen controller"));
}

}  // namespace
