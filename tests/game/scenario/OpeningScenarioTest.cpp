// The opening of the game as a child meets it: the logo, the start screen with
// the privacy notice on the first run, and the start button into chapter A.
#include <gtest/gtest.h>

#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

class OpeningScenario : public ScenarioFixture {};

// The table is compared along with the id, as an id identifies a sound just within its table.
bool PlayedSound(const Json& sounds, int id) {
    for (const Json& s : sounds["sounds"])
        if (s["table"] == "Sounds" && s["id"] == id) return true;
    return false;
}

bool SentEvent(const Json& events, const std::string& key) {
    for (const Json& e : events["events"])
        if (e["key"] == key) return true;
    return false;
}

TEST_F(OpeningScenario, FreshInstallReachesTheStartScreenAfterTheLogoWithThePrivacyNotice) {
    Launch();
    const Json logo = WaitForState([](const Json& s) { return HasForm(s, "default", "Logoui"); }, 5);
    EXPECT_EQ(logo["procedure"], "ProcedureLogo");
    // The state is polled every tenth of a second, so this time may be up to 0.1 s later than the
    // logo's real start. The check on the logo's full time allows for that.
    const double logoShown = logo["time"];

    const Json start = ReachStartScreen();
    EXPECT_GE(start["time"].get<double>() - logoShown, 16.5 - 0.1) << "the logo stays its full time";
    EXPECT_FALSE(HasForm(start, "default", "Logoui"));
    EXPECT_EQ(start["NowSceneId"], 1);
    EXPECT_EQ(start["settings"]["gamenums"], 1);
    EXPECT_EQ(start["settings"]["agree_PrivacyPolicy"], 0);
    EXPECT_TRUE(IsActive("Startui#11")) << "the privacy notice covers the first start screen";
    EXPECT_TRUE(PlayedSound(Ok("sounds"), 1181)) << "the logo's sound";
    EXPECT_TRUE(SentEvent(Ok("events"), "Quorvel_Event"));
}

TEST_F(OpeningScenario, AcceptingStoresTheConsentAndTheNextLaunchShowsNoNotice) {
    Launch();
    ReachStartScreen();
    // The path is taken while the notice is still up, to be compared with what the tap reports it
    // hit.
    const std::string accept = Ok("find Startui#16")["path"];
    const Json tap = Ok("tap Startui#16");
    // rfind with position 0 is a test for a prefix: it gives 0 just when the hit path begins with
    // the button's path, which a child of the button also satisfies.
    EXPECT_EQ(tap["hitPath"].get<std::string>().rfind(accept, 0), 0u)
        << "the game's raycast hits the accept button (or a part of it), not " << tap.dump();
    EXPECT_EQ(Ok("state")["settings"]["agree_PrivacyPolicy"], 1);
    WaitForState([this](const Json&) { return !IsActive("Startui#11"); }, 2);

    // The second launch uses the same settings folder, so it counts as game number 2 and finds the
    // stored consent.
    Launch();
    const Json again = ReachStartScreen();
    EXPECT_EQ(again["settings"]["gamenums"], 2);
    // Gives the notice a second in which it would have appeared; checking at once could pass too
    // early.
    Ok("step 1");
    EXPECT_FALSE(IsActive("Startui#11")) << "the consent was remembered";
}

TEST_F(OpeningScenario, CancellingTheNoticeQuits) {
    Launch();
    ReachStartScreen();
    const Json tap = Ok("tap Startui#15");
    // A missing "ended" reads as false, so a tap that leaves the game running fails here with the
    // answer printed.
    EXPECT_EQ(tap.value("ended", false), true) << tap.dump();
    // Run is used instead of Ok because an error is the expected answer. The state can still be
    // read afterwards, which the next check relies on.
    EXPECT_TRUE(Run("step 1").contains("error")) << "no frames run once the game has ended";
    EXPECT_EQ(Ok("state")["settings"]["agree_PrivacyPolicy"], 0);
}

TEST_F(OpeningScenario, StartLeadsThroughTheCurtainToChapterAWithItsStoryScreenAsked) {
    Launch();
    ReachStartButton();
    // Reading the log and the events here discards what the launch left in them, so the later
    // checks see just what the start button caused.
    Ok("log");
    Ok("events");
    Ok("tap Startui#5");
    // The tap merely asks for scene 4; NowSceneId follows once the curtain is through, which is
    // awaited below.
    EXPECT_EQ(Ok("state")["ChangeSceneId"], 4);
    EXPECT_TRUE(SentEvent(Ok("events"), "EntersceneA_Event"));

    const Json curtain = WaitForState([](const Json& s) { return s["procedure"] == "ProcedureChangeScene"; }, 1);
    EXPECT_TRUE(HasForm(WaitForState([](const Json& s) { return HasForm(s, "loading", "Loadui"); }, 1), "loading",
                        "Loadui"));
    const Json chapter = WaitForState([](const Json& s) { return s["NowSceneId"] == 4; }, 5);
    EXPECT_EQ(chapter["procedure"], "Procedure_Story_A");
    // Both times come from polls a tenth of a second apart, hence the 0.1 s of slack.
    EXPECT_GT(chapter["time"].get<double>() - curtain["time"].get<double>(), 2.0 - 0.1) << "the plain curtain's time";
    EXPECT_FALSE(HasForm(chapter, "default", "Startui")) << "the scene change closes the start screen";

    Ok("step 1");
    const Json later = Ok("state");
    // The log is consulted just when the form is not open: a mention of it there also shows that
    // it was asked for.
    EXPECT_TRUE(HasForm(later, "default", "Storyui") || LogMentions("Storyui") > 0)
        << "a story scene asks for its story screen";
}

}  // namespace
}  // namespace scenario_test
