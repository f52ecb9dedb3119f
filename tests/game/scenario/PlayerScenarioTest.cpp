// The self-playing player plays the game from a fresh install through every
// chapter (chapters B to F: their drawings, stories, mini-games and endings)
// and from chapter F's next button back into chapter A, through its photo
// booth to its medal, checking the stored story states on the way, and on a
// later launch passes over the notice it already accepted on its way into
// chapter B.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "game/core/GameApp.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

class PlayerScenario : public ScenarioFixture {
protected:
    // Plays the steps (the game's script unless told); the transcript it printed.
    std::string PlayScript(bool& played, const std::vector<automation::PlayStep>& steps = automation::GamePlayScript()) {
        std::FILE* out = std::tmpfile();
        played = automation::AutoPlayer(*driver_, out).Play(steps);
        std::string transcript(size_t(std::ftell(out)), '\0');
        std::rewind(out);
        transcript.resize(std::fread(transcript.data(), 1, transcript.size(), out));
        std::fclose(out);
        return transcript;
    }
};

bool Says(const std::string& transcript, const std::string& text) {
    return transcript.find(text) != std::string::npos;
}

// The game's script as far as chapter B's scene: the opening and chapter A,
// where a returning player's way differs from a new one's.
std::vector<automation::PlayStep> AsFarAsChapterB() {
    std::vector<automation::PlayStep> steps = automation::GamePlayScript();
    auto seen = std::find_if(steps.begin(), steps.end(),
                             [](const automation::PlayStep& s) { return s.title == "see chapter B's scene"; });
    EXPECT_NE(seen, steps.end()) << "the script sees chapter B's scene";
    if (seen != steps.end()) steps.erase(seen + 1, steps.end());
    return steps;
}

TEST_F(PlayerScenario, PlaysFromAFreshInstallThroughEveryChapterAndBackIntoChapterA) {
    Launch();
    bool played = false;
    const std::string transcript = PlayScript(played);
    EXPECT_TRUE(played) << transcript;
    EXPECT_FALSE(Says(transcript, "not as expected")) << transcript;
    const Json state = Ok("state");
    EXPECT_EQ(state["NowSceneId"], 4);
    EXPECT_EQ(state["settings"]["agree_PrivacyPolicy"], 1);
    EXPECT_EQ(state["settings"]["storyastate"], 3) << "the photo booth was left through the home button";
    EXPECT_EQ(state["settings"]["storyFtoAstate"], 0);
    for (const char* key : {"storybstate", "storycstate", "storydstate", "storyestate", "storyfstate"})
        EXPECT_EQ(state["settings"][key], 0) << key;
    for (const char* line : {"+ Logoui (default)", "Sounds 1181", "tap Startui#16", "scene      1 -> 4",
                             "+ Loadui (loading)", "AdjustEvent EntersceneA_Event", "PlotSounds 1013",
                             "PlotSounds 1158", "tap Storyui#2", "AdjustEvent EntersceneB_Event", "scene      4 -> 6",
                             "tap scene#4", "- Drawui (default)", "PlotSounds 1041", "scene      6 -> 7",
                             "scene      7 -> 6", "PlotSounds 1159", "scene      6 -> 8",
                             "tap scene#5", "PlotSounds 1056", "PlotSounds 1065", "scene      8 -> 9",
                             "scene      9 -> 8", "PlotSounds 1070", "PlotSounds 1160", "scene      8 -> 10",
                             "tap scene#2", "PlotSounds 1078", "PlotSounds 1085", "scene      10 -> 11",
                             "scene      11 -> 10", "PlotSounds 1092", "PlotSounds 1161", "scene      10 -> 12",
                             "tap scene#3", "PlotSounds 1104", "PlotSounds 1121", "scene      12 -> 13",
                             "scene      13 -> 12", "PlotSounds 1137", "PlotSounds 1162", "scene      12 -> 14",
                             "trace fpic3 by its dots", "PlotSounds 1145", "PlotSounds 1149", "scene      14 -> 15",
                             "scene      15 -> 14", "PlotSounds 1163", "scene      14 -> 4",
                             "AdjustEvent BacksceneA_Event", "scene      4 -> 5", "scene      5 -> 4", "PlotSounds 1171"})
        EXPECT_TRUE(Says(transcript, line)) << line << " missing in\n" << transcript;
}

TEST_F(PlayerScenario, AStepThatFindsTheGameOtherwiseThanExpectedFailsThePlay) {
    Launch();
    bool played = true;
    const std::string transcript = PlayScript(
        played, {{.title = "expect something else",
                  .check = [](Game::GameApp&) { return std::string("storyastate is 1, not 0"); }},
                 {.title = "never reached"}});
    EXPECT_FALSE(played);
    EXPECT_TRUE(Says(transcript, "not as expected: storyastate is 1, not 0")) << transcript;
    EXPECT_FALSE(Says(transcript, "never reached")) << transcript;
}

TEST_F(PlayerScenario, PassesOverTheNoticeOnALaterLaunch) {
    Launch();
    bool played = false;
    PlayScript(played);
    Launch();
    const std::string transcript = PlayScript(played, AsFarAsChapterB());
    EXPECT_TRUE(played) << transcript;
    EXPECT_FALSE(Says(transcript, "tap Startui#16")) << transcript;
    EXPECT_TRUE(Says(transcript, "(not needed)")) << transcript;
}

}  // namespace
}  // namespace scenario_test
