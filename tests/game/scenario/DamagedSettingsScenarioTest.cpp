// A settings file with one bad entry, as a script sees the game start on it:
// the parents' values are still theirs, the warning is in the protocol's log,
// and the file as it was is kept beside the new one.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/framework/SignedSettingsFile.h"
#include "tests/framework/TempFolder.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

using framework_test::SettingEntry;

class DamagedSettingsScenario : public ScenarioFixture {};

TEST_F(DamagedSettingsScenario, OneBadEntryLosesNothingElseAndIsReported) {
    const Json values = {{"ParentSets_playtimes", SettingEntry("float", 45.0)},
                         {"ParentSets_resttiems", SettingEntry("float", 10.0)},
                         {"agree_PrivacyPolicy", SettingEntry("int", 1)},
                         {"gamenums", SettingEntry("int", 1ll << 40)}};
    const std::string original = framework_test::SignedSettingsFile(values);
    framework_test::WriteFile(data_.path() / "settings.json", original);
    Launch();
    const Json state = ReachStartScreen();
    EXPECT_EQ(state["settings"]["ParentSets_playtimes"], 45.0);
    EXPECT_EQ(state["settings"]["ParentSets_resttiems"], 10.0);
    EXPECT_EQ(state["settings"]["agree_PrivacyPolicy"], 1);
    EXPECT_EQ(state["settings"]["gamenums"], 1) << "the bad launch count starts again";
    EXPECT_EQ(LogMentions("'gamenums' (an int too large)"), 1);

    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
        if (entry.path().filename().string().rfind("settings.json.damaged-", 0) != 0) continue;
        ++kept;
        EXPECT_EQ(framework_test::ReadFile(entry.path()), original);
    }
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace scenario_test
