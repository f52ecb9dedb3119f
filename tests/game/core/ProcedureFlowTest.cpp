// The procedure flow: loading, the scene check in its order, the unscaled
// curtain, the Scenes table's choice of procedure, and the rest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/core/GameEntry.h"
#include "game/core/ProcedureChangeScene.h"
#include "game/core/ProcedureLoad.h"
#include "game/core/SceneProcedure.h"
#include "game/core/SettingCon.h"
#include "game/ui/DamagedFilesScreen.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/Donothing_Tips.h"
#include "tests/game/core/GameAppFixture.h"

using engine::LogLevel;
using Game::GameEntry;

namespace {

class ProcedureFlowTest : public game_test::GameAppFixture {
protected:
    // Requests `id` (as a button would) and runs until the scene change has
    // handed over; the scene procedure's name.
    std::string ChangeTo(int id, int maxFrames = 2000) {
        // Writing the id only files a request. The running scene compares it with its own id
        // during the next frame, and a difference starts the change.
        GameEntry::set_ChangeSceneId(id);
        Step();
        EXPECT_EQ(procedure(), "ProcedureChangeScene");
        EXPECT_TRUE(StepUntil([this] { return procedure() != "ProcedureChangeScene"; }, maxFrames));
        return procedure();
    }
};

// The first frame ends in the loading procedure. The logo may follow only when the tables and the
// dictionary are in, which the log lines prove.
TEST_F(ProcedureFlowTest, LaunchLoadsTablesAndDictionaryThenShowsTheLogo) {
    Boot();
    Step();
    EXPECT_EQ(procedure(), "ProcedureLoad");
    ASSERT_TRUE(StepUntil([this] { return procedure() == "ProcedureLogo"; }, 20));
    for (const char* line : {"Init resources complete.", "Load data table 'Scenes' OK.", "Load data table 'Sounds' OK.",
                             "Load data table 'PlotSounds' OK.", "Load dictionary 'Default' OK."})
        EXPECT_TRUE(log.Has(LogLevel::Info, line)) << line;
    EXPECT_EQ(fw().localization().GetString("start"), "Start");
}

// Two kinds of damage: Sounds repeats the id 1002, so its second row is dropped and the table
// still loads, while PlotSounds has a heading and no rows, so it fails as a whole. Neither one
// stops the launch.
TEST_F(ProcedureFlowTest, ABadRowIsSkippedAndAFailedSoundTableLetsTheGamePlayOn) {
    WriteAsset("DataTables/Sounds.txt", "\t1002\tbutton\ta tap\n\t1002\tbutton\tagain\n");
    WriteAsset("DataTables/PlotSounds.txt", "#\tId\tAssetName\tDesc\n");
    Boot();
    ASSERT_TRUE(StepUntil([this] { return procedure() == "ProcedureLogo"; }, 60));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Data table 'Sounds' in 'Assets/Game/Res/DataTables/Sounds.txt' skips a row: "
                                           "line 2: Already exist '1002' in data table 'Sounds'."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can not load data table 'PlotSounds' from "
                                         "'Assets/Game/Res/DataTables/PlotSounds.txt' with error message "
                                         "'Data table 'PlotSounds' has no rows.'."));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "'DataTable.PlotSounds' could not be loaded; the game goes on without it."));
    EXPECT_FALSE(Game::DamagedFilesScreen::IsShown());
}

TEST_F(ProcedureFlowTest, WithoutItsScenesTheGameSaysItsFilesAreDamaged) {
    // An empty file, a heading without rows, and a row whose id is a word instead of a number.
    // Each leaves the table without a usable row.
    for (const char* scenes : {"", "#\tId\n", "\tone\t0\tx\tProcedureStart\t0\t0\t0\tstart\n"}) {
        SCOPED_TRACE(scenes);
        WriteAsset("DataTables/Scenes.txt", scenes);
        Boot();
        // Sixty frames are far more than a good launch is given above, so still being in
        // ProcedureLoad means the game has stopped there for good.
        Step(60);
        EXPECT_EQ(procedure(), "ProcedureLoad");
        EXPECT_TRUE(Game::DamagedFilesScreen::IsShown());
        auto* load = fw().procedures().Get<Game::ProcedureLoad>();
        // The whole set is compared, so the other tables and the dictionary must have loaded.
        EXPECT_EQ(load->failedLoads(), std::set<std::string>{"DataTable.Scenes"});
        EXPECT_TRUE(log.Has(LogLevel::Error, "the game can not run without its Scenes table"));
    }
}

TEST_F(ProcedureFlowTest, EditorModeGoesToTheLogoAtOnce) {
    Game::GameApp::Options options;
    options.editorMode = true;
    Boot(options);
    Step(2);
    EXPECT_EQ(procedure(), "ProcedureLogo");
}

TEST_F(ProcedureFlowTest, StartScreenSetsSceneOneResetsProgressAndRestartsTheCount) {
    BootToStart();
    EXPECT_EQ(GameEntry::NowSceneId(), 1);
    EXPECT_EQ(GameEntry::ChangeSceneId(), 1);
    EXPECT_TRUE(GameEntry::PlayTimes()->CheckGameTimes);
    // The two times can be equal because no frame runs between entering the start screen and this
    // check.
    EXPECT_FLOAT_EQ(GameEntry::PlayTimes()->startplaytimes, float(engine::Time::time()));
    EXPECT_EQ(Game::SettingCon::init()->storyastate(), 0);
}

TEST_F(ProcedureFlowTest, EveryStoryIdRunsTheProcedureItsRowNames) {
    BootToStart();
    const char* chapters = "ABCDEF";
    for (int i = 0; i < 6; ++i) {
        for (bool game : {false, true}) {
            // The id follows the numbering of ScenesTable: chapter B's game is 4 + 2 + 1 = 7.
            const int id = 4 + 2 * i + (game ? 1 : 0);
            SCOPED_TRACE(id);
            const std::string expected = std::string("Procedure_Story_") + chapters[i] + (game ? "game" : "");
            EXPECT_EQ(ChangeTo(id), expected);
            EXPECT_EQ(GameEntry::NowSceneId(), id);
            EXPECT_EQ(GameEntry::ChangeSceneId(), id);
            EXPECT_EQ(fw().procedures().data().Get<int>("nextId"), id);
        }
    }
    auto* scene = dynamic_cast<Game::SceneProcedure*>(fw().procedures().Get("Procedure_Story_Bgame"));
    ASSERT_NE(scene, nullptr);
    // The entity id counts the chapter scenes from 1 and is not the id of the table's row: Bgame
    // is the fourth scene, while its row is 7.
    EXPECT_EQ(scene->entityId(), 4);
    EXPECT_EQ(scene->assetName(), "scene_bgame");
    // 15 is the last id the loop asked for, the game of chapter F.
    EXPECT_TRUE(log.Has(LogLevel::Info, "ProcedureChangeScene--OnUpdate--:15"));
}

// 3 lies in the gap between the start screen and the first chapter. The fallback also sets both
// ids to 1; if the request stayed at 3, the next check would see a difference and start another
// change.
TEST_F(ProcedureFlowTest, AMissingSceneIdEndsOnTheStartScreen) {
    BootToStart();
    EXPECT_EQ(ChangeTo(4), "Procedure_Story_A");
    EXPECT_EQ(ChangeTo(3), "ProcedureStart");
    EXPECT_EQ(GameEntry::NowSceneId(), 1);
    EXPECT_EQ(GameEntry::ChangeSceneId(), 1);
}

TEST_F(ProcedureFlowTest, AProcedureNameThatDoesNotExistEndsOnTheStartScreen) {
    // Written before the boot, because the table is read while the game loads. Id 20 is thus a
    // valid row, and only the procedure it names is missing.
    WriteAsset("DataTables/Scenes.txt", ScenesTable() + "\t20\t0\tx\tProcedure_Story_G\t1\t0\t0\tg\n");
    BootToStart();
    EXPECT_EQ(ChangeTo(20), "ProcedureStart");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 20 names the procedure 'Procedure_Story_G', which does not exist"));
}

// With both ids at 6 there is no difference to react to. The ChangeScene flag forces the change
// all the same and is cleared by it, so one request gives one reload.
TEST_F(ProcedureFlowTest, TheRunningSceneIsReloadedOnlyWhenForced) {
    BootToStart();
    ChangeTo(6);
    Step(10);
    EXPECT_EQ(procedure(), "Procedure_Story_B") << "asking for the running scene changes nothing";
    GameEntry::set_ChangeScene(true);
    EXPECT_EQ(ChangeTo(6), "Procedure_Story_B");
    EXPECT_FALSE(GameEntry::ChangeScene());
}

TEST_F(ProcedureFlowTest, ARequestWrittenDuringTheCurtainRedirectsTheChange) {
    BootToStart();
    GameEntry::set_ChangeSceneId(4);
    // Long enough to be well inside the curtain and short enough not to reach its end, which the
    // next line makes sure of.
    Step(30);
    ASSERT_EQ(procedure(), "ProcedureChangeScene");
    GameEntry::set_ChangeSceneId(6);
    ASSERT_TRUE(StepUntil([this] { return procedure() != "ProcedureChangeScene"; }));
    // The target is read when the curtain ends, not when it starts, so the later request wins and
    // scene 4 is not entered.
    EXPECT_EQ(procedure(), "Procedure_Story_B");
    EXPECT_EQ(GameEntry::NowSceneId(), 6);
    EXPECT_EQ(GameEntry::ChangeSceneId(), 6);
}

// Twelve combinations of frame length, narrator and time scale, each on a fresh boot.
TEST_F(ProcedureFlowTest, CurtainLastsMoreThanItsTimeInUnscaledSeconds) {
    for (double frame : {1.0 / 60, 0.1, 1.0}) {
        for (int narrator : {0, 1}) {
            for (float timeScale : {1.0f, 0.0f}) {
                SCOPED_TRACE(testing::Message() << "frame " << frame << " narrator " << narrator << " scale " << timeScale);
                BootToStart();
                SetFrameSeconds(frame);
                GameEntry::set_loaduiType(narrator);
                GameEntry::set_ChangeSceneId(4);
                Step();
                ASSERT_EQ(procedure(), "ProcedureChangeScene");
                // Set only after the change has begun, as entering it puts the game speed back to
                // 1 and would undo the value. At scale 0 game time stands still, so a curtain that
                // counted scaled seconds would never end.
                engine::Time::set_timeScale(timeScale);
                const double entered = engine::Time::unscaledTime();
                ASSERT_TRUE(StepUntil([this] { return procedure() != "ProcedureChangeScene"; }, 2000));
                const double shown = engine::Time::unscaledTime() - entered;
                // The curtain can end only on a frame, so it may overrun by up to one frame: with
                // the narrator and frames of 0.1 seconds it lasts between 4 and 4.1 seconds. The
                // small margin allows for rounding.
                const double minimum = narrator ? 4 : 2;
                EXPECT_GT(shown, minimum - 1e-4);
                EXPECT_LE(shown, minimum + frame + 1e-4);
                EXPECT_EQ(procedure(), "Procedure_Story_A");
            }
        }
    }
}

TEST_F(ProcedureFlowTest, TheChangeRestoresTheGameSpeedAndSwitchesIdlePromptsOff) {
    BootToStart();
    // The idle watch is switched on and the game paused first, so that both have something to be
    // reset from.
    GameEntry::Donothing_tips()->Check(true, Game::Donothing_Tips_List{false, 14, nullptr});
    fw().base().set_gameSpeed(0);
    GameEntry::set_ChangeSceneId(4);
    Step();
    ASSERT_EQ(procedure(), "ProcedureChangeScene");
    // Already true in the frame that enters the change. A scene left while paused would otherwise
    // hand its standstill on to the next one.
    EXPECT_FLOAT_EQ(fw().base().gameSpeed(), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(GameEntry::Donothing_tips()->watching());
}

TEST_F(ProcedureFlowTest, ARestRequestWithEqualIdsGoesToTheRestWithoutACurtain) {
    BootToStart();
    ChangeTo(9);
    Game::SettingCon::init()->set_storycstate(2);
    GameEntry::set_ChangeRest(true);
    // Both ids are set to the same value, so there is no scene request and the rest flag alone
    // decides the next step.
    GameEntry::set_NowSceneId(0);
    GameEntry::set_ChangeSceneId(0);
    Step();
    EXPECT_EQ(procedure(), "ProcedureRest");
    EXPECT_FALSE(GameEntry::ChangeRest());
    EXPECT_TRUE(GameEntry::isDelScene());
    EXPECT_EQ(Game::SettingCon::init()->storycstate(), 0) << "the rest resets every chapter";
    // The current id is 0 since the lines above, so 8 differs from it and counts as a request.
    GameEntry::set_ChangeSceneId(8);
    Step();
    EXPECT_EQ(procedure(), "ProcedureChangeScene") << "the rest screen's request leaves through the curtain";
}

TEST_F(ProcedureFlowTest, ASceneRequestBeatsARestRequestWhichFollowsInTheNewScene) {
    BootToStart();
    GameEntry::set_ChangeRest(true);
    GameEntry::set_ChangeSceneId(4);
    Step();
    EXPECT_EQ(procedure(), "ProcedureChangeScene");
    // The flag is not used up by the scene change. It waits through the curtain until a check
    // finds both ids equal.
    EXPECT_TRUE(GameEntry::ChangeRest());
    ASSERT_TRUE(StepUntil([this] { return procedure() != "ProcedureChangeScene"; }));
    EXPECT_EQ(procedure(), "Procedure_Story_A");
    Step();
    EXPECT_EQ(procedure(), "ProcedureRest") << "the first check of the new scene, ids now equal";
}

}  // namespace
