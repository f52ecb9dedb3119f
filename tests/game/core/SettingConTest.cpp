// The settings front: chapter state keys chosen by the running scene,
// once-only analytics, and the start time with the seven-day return check.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/settings/SettingsStore.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "tests/framework/SignedSettingsFile.h"
#include "tests/framework/TempFolder.h"
#include "tests/game/core/GameAppFixture.h"

using Game::GameEntry;
using Game::SettingCon;
using namespace std::chrono_literals;
namespace Events = Game::Constant::AdjestEvent;

namespace {

// The index is the chapter number the tests compute as (id - 4) / 2, so the order matters: scenes
// 4 and 5 belong to "storyastate", scenes 14 and 15 to "storyfstate".
const std::vector<std::string> kChapterKeys{"storyastate", "storybstate", "storycstate",
                                            "storydstate", "storyestate", "storyfstate"};

class SettingConTest : public game_test::GameAppFixture {
protected:
    framework::SettingsStore& store() { return fw().settings(); }
    // The analytics events sent this run, by constant name.
    std::vector<std::string> SentEvents() {
        // Reads the host call log from its beginning and keeps the calls named "AdjustEvent", so
        // other host calls do not disturb the comparison. The log's order is kept, and the tests
        // compare whole vectors, so a changed sending order fails them too.
        std::vector<std::string> names;
        for (const Game::HostCall& c : GameEntry::plantform()->sdk()->hostCalls().Since(0))
            if (c.call == "AdjustEvent") names.push_back(c.key);
        return names;
    }
    // Starts the app as if it were the given moment. The clock is set before Boot so that the
    // launch already sees the new time, and one Step follows before the test looks at the events.
    void LaunchAt(std::chrono::system_clock::time_point when) {
        wallClock = when;
        Boot();
        Step();
    }
};

TEST_F(SettingConTest, StoryStateIsKeptPerChapterByTheRunningScene) {
    Boot();
    Step();
    SettingCon* settings = SettingCon::init();
    // The loop runs past both ends of the chapter scenes 4 to 15, so ids such as 3 and 16 show
    // that other scenes write no key and read 0.
    for (int id = 0; id <= 16; ++id) {
        SCOPED_TRACE(id);
        // Clears what the previous id wrote; otherwise scene 5 would still see the 3 stored by
        // scene 4 under the same key.
        settings->ResetStoryState();
        GameEntry::set_NowSceneId(id);
        settings->SetStoryState(Game::Constant::StoryState::GameBack_Er);
        const bool chapterScene = id >= 4 && id <= 15;
        for (int chapter = 0; chapter < 6; ++chapter) {
            // Scene 9 gives (9 - 4) / 2 = 2, which is "storycstate". The chapterScene test has to
            // guard the division: scene 3 gives -1 / 2, which truncates to 0 and would wrongly
            // match the first chapter.
            const bool written = chapterScene && (id - 4) / 2 == chapter;
            EXPECT_EQ(store().GetInt(kChapterKeys[chapter]), written ? 3 : 0) << kChapterKeys[chapter];
        }
        // Even chapter scenes are the stories and odd ones their mini games. A mini game writes
        // its chapter's key but reads 0 back, so for scene 5 the key holds 3 while GetStoryState
        // returns 0.
        const bool story = chapterScene && id % 2 == 0;
        EXPECT_EQ(settings->GetStoryState(), story ? 3 : 0);
    }
}

TEST_F(SettingConTest, AMiniGameWritesItsChapterWhichItsStoryReadsLater) {
    Boot();
    Step();
    SettingCon* settings = SettingCon::init();
    GameEntry::set_NowSceneId(7);
    settings->SetStoryState(Game::Constant::StoryState::GameBack);
    EXPECT_EQ(settings->storybstate(), 1);
    EXPECT_EQ(settings->GetStoryState(), 0);
    // Scene 6 shares its key with scene 7, so the value 1 that could not be read from the mini
    // game appears once the story scene is the running one.
    GameEntry::set_NowSceneId(6);
    EXPECT_EQ(settings->GetStoryState(), 1);
    settings->ResetStoryState();
    // The default of -1 tells a key that was stored as 0 from one that is absent: the reset has to
    // write zeros, not remove the keys.
    for (const std::string& key : kChapterKeys) EXPECT_EQ(store().GetInt(key, -1), 0) << key;
}

TEST_F(SettingConTest, OnceOnlyEventsAreSentOnceAndRecordedInSendingOrder) {
    Boot();
    Step();
    // Drops the record left by the launch itself, so the string compared at the end holds just the
    // events this test sends.
    store().RemoveSetting("ajdustdata");
    const size_t before = GameEntry::plantform()->sdk()->hostCalls().count();
    SettingCon* settings = SettingCon::init();
    settings->ADjust_SendUser(Events::EntersceneA_User);
    settings->ADjust_SendUser(Events::EntersceneA_User);
    settings->ADjust_SendUser(Events::Repeat_User);
    // Three sends make two host calls, because the repeated EntersceneA_User is already in the
    // record. The count is a difference from the value taken after the launch, which makes host
    // calls of its own.
    EXPECT_EQ(GameEntry::plantform()->sdk()->hostCalls().count() - before, 2u);
    EXPECT_EQ(store().GetString("ajdustdata"),
              std::string(Events::EntersceneA_User) + "," + std::string(Events::Repeat_User));
}

TEST_F(SettingConTest, LaunchEventsAndTheSevenDayReturn) {
    // Kept as a copy because LaunchAt overwrites wallClock; the later launches are all placed
    // relative to this first one.
    const auto first = wallClock;
    LaunchAt(first);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Quorvel_Event", "Quorvel_User"}))
        << "a fresh installation has no earlier start to return to";

    // Three days after the last start is within the seven days, so both return events go out.
    // Quorvel_User is missing from here on because the first launch recorded it as sent.
    LaunchAt(first + 24h * 3);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Quorvel_Event", "Retained7days_Event", "Retained7days_User"}));

    // Two days after the previous start the plain return event is sent again, while
    // Retained7days_User stays away: it was recorded on day three.
    LaunchAt(first + 24h * 5);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Quorvel_Event", "Retained7days_Event"}));

    // Day 13 less day 5 is a gap of eight days, so no return event is sent.
    LaunchAt(first + 24h * 13);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Quorvel_Event"})) << "eight days after the last start";
    // The record outlives the launches and lists the once-only events; the repeatable
    // Quorvel_Event and Retained7days_Event do not enter it.
    EXPECT_EQ(store().GetString("ajdustdata"),
              std::string(Events::Quorvel_User) + "," + std::string(Events::Retained7days_User));
}

TEST_F(SettingConTest, StartTimeIsStoredOnATwelveHourClockWithATrailingSpace) {
    LaunchAt(wallClock + 3h + 30min + 5s);
    // The text carries no morning or afternoon mark, so 03:30:05 and 15:30:05 are written alike.
    // The comparison is exact, trailing space included.
    EXPECT_EQ(store().GetString("lastgametime"), "2024-05-15 03:30:05 ");
}

TEST_F(SettingConTest, AnUnreadableStartTimeSkipsTheReturnCheck) {
    LaunchAt(wallClock);
    // Replaces the good time stored by the first launch. With that time in place, a start one hour
    // later would count as a return and send the Retained7days events.
    store().SetString("lastgametime", "yesterday");
    LaunchAt(wallClock + 1h);
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"Quorvel_Event"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "the stored start time 'yesterday' can not be read"));
}

// A stored value outside what its property may hold reads as the default,
// with a warning, and the default replaces it; good values around it stay.
TEST_F(SettingConTest, StoredValuesOutsideTheirRangeFallBackToTheirDefault) {
    using framework_test::SettingEntry;
    struct Case {
        const char* key;
        nlohmann::json entry;
        // Integer properties are compared as float too, so one table and one reader serve both
        // kinds; the small whole numbers used here are exact in a float.
        float expected;
        bool warns;
    };
    const Case cases[] = {
        {"ParentSets_playtimes", SettingEntry("float", -5.0), SettingCon::kDefaultPlayMinutes, true},
        {"ParentSets_playtimes", SettingEntry("float", 1e7), SettingCon::kDefaultPlayMinutes, true},
        {"ParentSets_playtimes", SettingEntry("float", 45.0), 45, false},
        {"ParentSets_playtimes", SettingEntry("int", 60), 60, false},
        {"ParentSets_resttiems", SettingEntry("float", -1.0), SettingCon::kDefaultRestMinutes, true},
        {"storyastate", SettingEntry("int", 7), 0, true},
        {"storyastate", SettingEntry("int", 3), 3, false},
        {"isnewplayer", SettingEntry("int", -1), 0, true},
        {"volume_music", SettingEntry("float", 2.5), 1, true},
        {"captions", SettingEntry("int", 4), 1, true},
    };
    // Maps a key to the property that reads it. Whatever is not named falls through to captions,
    // so a new key in the cases needs its own branch here.
    const auto read = [](const std::string& key) -> float {
        SettingCon* s = SettingCon::init();
        if (key == "ParentSets_playtimes") return s->ParentSets_playtimes();
        if (key == "ParentSets_resttiems") return s->ParentSets_resttiems();
        if (key == "storyastate") return float(s->storyastate());
        if (key == "isnewplayer") return float(s->isNewPlayer());
        if (key == "volume_music") return s->volume_music();
        return float(s->captions());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.entry.dump());
        nlohmann::json values = {{"ParentSets_playtimes", SettingEntry("float", 45.0)},
                                 {"ParentSets_resttiems", SettingEntry("float", 10.0)},
                                 {"gamenums", SettingEntry("int", 4)}};
        // Overwrites one of the good values or adds a further key, so each case differs from the
        // good settings in a single entry.
        values[c.key] = c.entry;
        Boot();
        // Written after Boot, which makes the settings folder known, and before the first Step, so
        // that the launch works with this file.
        framework_test::WriteFile(app().settingsFolder() / "settings.json", framework_test::SignedSettingsFile(values));
        const std::string warning = std::string("Setting '") + c.key + "' holds";
        // Capturing starts before the Step, so the warning is heard whether the launch or the read
        // below is the first to meet the bad value.
        framework_test::LogCapture first;
        Step();
        EXPECT_EQ(read(c.key), c.expected);
        EXPECT_EQ(first.Has(engine::LogLevel::Warning, warning), c.warns);
        // A second capture hears just the second read. Silence here, with the same result, shows
        // that the default was stored and not merely returned.
        framework_test::LogCapture later;
        EXPECT_EQ(read(c.key), c.expected);
        EXPECT_FALSE(later.Has(engine::LogLevel::Warning, warning)) << "the default replaced the stored value";
        // The file says 4 and the launch raises it by one, which also proves that the file was
        // loaded rather than replaced as a whole by defaults.
        EXPECT_EQ(SettingCon::init()->gamenums(), 5);
        // In the one case that spoils ParentSets_resttiems itself, the 10 from the good settings
        // is gone and the default stands in its place.
        if (std::string(c.key) != "ParentSets_resttiems") {
            EXPECT_EQ(SettingCon::init()->ParentSets_resttiems(), 10) << "the good values around it stay";
        }
    }
}

}  // namespace
