// The self-playing player plays the game from a fresh install as far as the
// game goes, and on a later launch passes over the notice it already accepted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

class PlayerScenario : public ScenarioFixture {
protected:
    // Plays the game's script; the transcript it printed.
    std::string PlayScript(bool& played) {
        std::FILE* out = std::tmpfile();
        played = automation::AutoPlayer(*driver_, out).Play(automation::GamePlayScript());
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

TEST_F(PlayerScenario, PlaysFromAFreshInstallIntoChapterA) {
    Launch();
    bool played = false;
    const std::string transcript = PlayScript(played);
    EXPECT_TRUE(played) << transcript;
    const Json state = Ok("state");
    EXPECT_EQ(state["NowSceneId"], 4);
    EXPECT_EQ(state["settings"]["agree_PrivacyPolicy"], 1);
    for (const char* line : {"+ Logoui (default)", "Sounds 1181", "tap Startui#16", "scene      1 -> 4",
                             "+ Loadui (loading)", "AdjustEvent EntersceneA_Event"})
        EXPECT_TRUE(Says(transcript, line)) << line << " missing in\n" << transcript;
}

TEST_F(PlayerScenario, PassesOverTheNoticeOnALaterLaunch) {
    Launch();
    bool played = false;
    PlayScript(played);
    Launch();
    const std::string transcript = PlayScript(played);
    EXPECT_TRUE(played) << transcript;
    EXPECT_FALSE(Says(transcript, "tap Startui#16")) << transcript;
    EXPECT_TRUE(Says(transcript, "(not needed)")) << transcript;
}

}  // namespace
}  // namespace scenario_test
