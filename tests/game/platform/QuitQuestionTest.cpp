// On the desktop the window's close button and the Back key ask the game's
// own question before quitting: no leaves the game as it was, yes ends it.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

class QuitQuestion : public ScenarioFixture {
protected:
    void CloseWindow() {
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).RequestClose();
        Ok("frames 2");
    }
    bool Asking() { return HasForm(Ok("state"), "alert", "quitgameui"); }
};

TEST_F(QuitQuestion, TheCloseButtonAndBackAskAndOnlyYesQuits) {
    Launch();
    ReachStartButton();
    struct Case {
        const char* how;
    } cases[] = {{"close"}, {"back"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (std::string(c.how) == "close") CloseWindow();
        else Ok("key back");
        Ok("frames 30");
        EXPECT_TRUE(Asking());
        EXPECT_FALSE(driver_->finished()) << "nothing quits before the answer";
        CloseWindow();
        Ok("key back");
        EXPECT_TRUE(Asking()) << "asked again, still one question";
        Ok("tap quitgameui#2");
        Ok("frames 5");
        EXPECT_FALSE(Asking());
        EXPECT_FALSE(driver_->finished());
        EXPECT_EQ(Ok("state")["procedure"], "ProcedureStart");
    }
    CloseWindow();
    Ok("frames 30");
    const Json yes = Ok("tap quitgameui#1");
    EXPECT_EQ(yes["ended"], true);
    EXPECT_TRUE(driver_->finished());
}

}  // namespace
}  // namespace scenario_test
