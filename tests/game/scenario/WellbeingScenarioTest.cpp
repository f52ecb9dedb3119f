// The parents' side through the automation protocol, as a script would play
// it: a short play limit in chapter A brings the rest and then chapter A
// again; the parents' question answered by reading it, a choice that is still
// there at the next launch; the chapter switch from the story HUD restarting
// the running chapter behind the narrator's curtain.
#include <gtest/gtest.h>

#include <string>

#include "game/core/SettingCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

class WellbeingScenario : public ScenarioFixture {
protected:
    Json InChapterA() {
        Ok("tap Startui#5");
        return WaitForState([](const Json& s) { return s["entity"] == "scene_a" && s["forms"]["loading"].empty(); }, 20);
    }
};

TEST_F(WellbeingScenario, AShortLimitInChapterABringsTheRestAndThenChapterAFromItsBeginning) {
    Launch();
    // A parent's minute lasts a second: 30 s of play, 3 s of rest.
    Ok("minute 1");
    ReachStartButton();
    InChapterA();
    Game::SettingCon::init()->set_storyastate(1);
    Json state = WaitForState([](const Json& s) { return HasForm(s, "alert", "Restui"); }, 40);
    EXPECT_EQ(state["procedure"], "ProcedureRest");
    EXPECT_EQ(state["NowSceneId"], 0);
    EXPECT_TRUE(state["forms"]["default"].empty());
    EXPECT_EQ(state["settings"]["storyastate"], 0) << "every chapter starts again after a rest";
    Ok("frames 2");
    Json rest = Ok("rest");
    EXPECT_TRUE(rest["resting"]);
    const int first = std::stoi(rest["countdown"].get<std::string>());
    EXPECT_TRUE(first == 3 || first == 2) << "the full rest, or a second less when one ends at once";

    Ok("clock 1.5");
    Ok("frames 1");
    EXPECT_LE(Ok("rest")["remaining"].get<int>(), first - 1) << "the wall clock, not the game clock";

    state = WaitForState([](const Json& s) { return s["entity"] == "scene_a" && s["forms"]["loading"].empty(); }, 15);
    EXPECT_EQ(state["NowSceneId"], 4);
    EXPECT_FALSE(HasForm(state, "alert", "Restui"));
}

TEST_F(WellbeingScenario, TheParentsQuestionAnsweredOpensTheSettingsAndAChoiceStaysForTheNextLaunch) {
    Launch();
    ReachStartButton();
    Ok("tap Startui#0");
    WaitForState([](const Json& s) { return HasForm(s, "default", "ParentSetui"); }, 3);
    Ok("step 1.2");
    Json answered = Ok("gate");
    EXPECT_EQ(answered["hit"].get<std::string>().rfind("Button", 0), 0u) << answered.dump();
    EXPECT_GT(answered["answer"].get<int>(), 3);
    Ok("step 1.2");
    EXPECT_TRUE(IsActive("ParentSetui#24")) << "the time panel";
    Ok("tap ParentSetui#31");
    EXPECT_EQ(Ok("state")["settings"]["ParentSets_playtimes"], 45.0);

    Launch();
    ReachStartButton();
    EXPECT_EQ(Ok("state")["settings"]["ParentSets_playtimes"], 45.0);
    EXPECT_TRUE(Run("gate").contains("error")) << "no question is asked before the parents' button";
}

TEST_F(WellbeingScenario, TheChapterSwitchFromTheHudRestartsTheRunningChapterBehindTheNarrator) {
    Launch();
    ReachStartButton();
    // The child has come back from chapter A's photo booth before: the HUD shows the switch.
    Game::SettingCon::init()->set_isNewPlayer(1);
    InChapterA();
    Ok("tap Storyui#16");
    Json state = WaitForState([](const Json& s) { return HasForm(s, "default", "changestoryui"); }, 2);
    EXPECT_FALSE(IsActive("changestoryui#9")) << "no hint from the HUD";
    Ok("step 1.1");
    Ok("tap changestoryui#2");
    state = WaitForState([](const Json& s) { return HasForm(s, "loading", "Loadui"); }, 3);
    EXPECT_EQ(state["loaduiType"], 1);
    EXPECT_EQ(state["ChangeSceneId"], 4);
    state = WaitForState([](const Json& s) { return s["entity"] == "scene_a" && s["forms"]["loading"].empty(); }, 20);
    EXPECT_EQ(state["NowSceneId"], 4);
}

}  // namespace
}  // namespace scenario_test
