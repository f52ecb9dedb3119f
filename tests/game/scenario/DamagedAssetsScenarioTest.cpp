// The game on a copy of its assets with one of them damaged: every road still
// leads somewhere the child can go on from (the start screen, the chapter
// without what is missing) or, when the game truly can not run, to the plain
// screen that says its files are damaged. Never a frozen curtain or logo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/Framework.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/SceneProcedure.h"
#include "game/ui/DamagedFilesScreen.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

namespace fs = std::filesystem;

// Two curtains of the start screen's change and a little more.
constexpr double kCurtainsSeconds = 6;

// Each test damages files in the copy first and only then calls LaunchOnCopy, so the game meets
// the damage from its first load out of the copy.
class DamagedAssetsScenario : public ScenarioFixture {
protected:
    // assets_ is a member and so already built when this body runs; the copy goes into its folder,
    // and the source assets are only read.
    DamagedAssetsScenario() { fs::copy(STORY_SOURCE_ASSETS, assets_.path(), fs::copy_options::recursive); }

    fs::path Asset(const std::string& relative) const { return assets_.path() / "Game/Res" / relative; }
    // Replaces the whole file; binary mode here and in Read keeps line endings as they are, so
    // only the intended damage differs.
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(Asset(relative), std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Asset(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The game launched on the damaged copy (with the sounds made at build time).
    void LaunchOnCopy() {
        // Launch has to come first, as the roots are reached through app_. Clearing them matters:
        // a file removed from the copy could otherwise still be found under an earlier root.
        Launch();
        framework::AssetRoots& roots = app_->framework().resources().roots();
        roots.Clear();
        roots.Add(assets_.path());
        roots.Add(STORY_GENERATED_ASSETS);
    }

    static bool OnStartScreen(const Json& s) {
        return s["procedure"] == "ProcedureStart" && HasForm(s, "default", "Startui") && !HasForm(s, "loading", "Loadui");
    }
    // The procedure alone is not enough: it can already be Procedure_Story_A while the curtain is
    // still up, as the scene_q test shows.
    static bool InChapterA(const Json& s) {
        return s["procedure"] == "Procedure_Story_A" && s["entity"] == "scene_a" && !HasForm(s, "loading", "Loadui");
    }

    // GoogleTest builds a new fixture object for each test, so one test's damage never reaches
    // another.
    automation::TemporaryFolder assets_{"storygame-damaged"};
};

TEST_F(DamagedAssetsScenario, ASceneThatCanNotBeShownLeadsBackToTheStartScreen) {
    const std::string scene = Read("Scene/scene_a.prefab");
    // Half the text remains, so the prefab is found but can not be read to its end, unlike the
    // removed files in other tests.
    Write("Scene/scene_a.prefab", scene.substr(0, scene.size() / 2));
    LaunchOnCopy();
    ReachStartButton();
    // The second round proves that the start screen is still usable after a failure, and that the
    // failure is reported once again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        WaitForState([this](const Json&) { return IsActive("Startui#5"); }, 10);
        Ok("tap Startui#5");
        // The curtain must be seen before waiting for the start screen; right after the tap
        // OnStartScreen could still be true, and the wait would end before anything had happened.
        WaitForState([](const Json& s) { return HasForm(s, "loading", "Loadui"); }, 1);
        // Twice the 6 s, 12 s in all, leaves room for the change towards the chapter and the one
        // back.
        const Json home = WaitForState(OnStartScreen, 2 * kCurtainsSeconds);
        EXPECT_EQ(home["NowSceneId"], 1);
        EXPECT_EQ(LogMentions("scene 4 could not be shown: 'Assets/Game/Res/Scene/scene_a.prefab' failed"), 1);
    }
}

TEST_F(DamagedAssetsScenario, ASceneWhoseScriptNeverClosesTheCurtainIsLeftAfterTheBoundedWait) {
    // An entity no scene script belongs to: it shows, and nothing ever closes the curtain.
    std::string scene = Read("Scene/scene_a.prefab");
    // The search includes the quotes, so a longer name does not match; seven characters and two
    // quotes make the 9 replaced below.
    const size_t name = scene.find("\"scene_a\"");
    ASSERT_NE(name, std::string::npos);
    scene.replace(name, 9, "\"scene_q\"");
    Write("Scene/scene_a.prefab", scene);
    LaunchOnCopy();
    ReachStartButton();
    Ok("tap Startui#5");
    // InChapterA would never hold here, since it wants the entity scene_a and no curtain.
    const Json entered =
        WaitForState([](const Json& s) { return s["procedure"] == "Procedure_Story_A"; }, kCurtainsSeconds);
    EXPECT_TRUE(HasForm(entered, "loading", "Loadui"));
    const Json home = WaitForState(OnStartScreen, Game::SceneProcedure::kSceneReadySeconds + kCurtainsSeconds);
    EXPECT_GE(home["time"].get<double>() - entered["time"].get<double>(), Game::SceneProcedure::kSceneReadySeconds)
        << "a slow scene is given its whole time";
    EXPECT_GE(LogMentions("kept the curtain up for more than 15 s"), 1);
}

TEST_F(DamagedAssetsScenario, AMissingCharacterLeavesTheChapterPlayingWithoutHer) {
    fs::remove(Asset("Entityprefab/xueqiao.prefab"));
    LaunchOnCopy();
    ReachStartButton();
    Ok("tap Startui#5");
    WaitForState(InChapterA, kCurtainsSeconds);
    EXPECT_GE(LogMentions("the character 'Assets/Game/Res/Entityprefab/xueqiao.prefab' is missing"), 1);
    Ok("step 30");
    EXPECT_EQ(Ok("state")["procedure"], "Procedure_Story_A") << "the chapter goes on";
}

TEST_F(DamagedAssetsScenario, AMissingTitleShowsTheStartButtonsAtOnce) {
    fs::remove(Asset("Spine/start_title.json"));
    LaunchOnCopy();
    // Stops at the screen instead of waiting for the button, which would hide a delay; one frame
    // later both buttons must be there.
    ReachStartScreen();
    Ok("frames 1");
    EXPECT_TRUE(IsActive("Startui#5")) << "the start button";
    EXPECT_TRUE(IsActive("Startui#0")) << "the parents button";
    EXPECT_GE(LogMentions("the buttons show at once"), 1);
}

TEST_F(DamagedAssetsScenario, WithoutTheHudTheBackKeyLeadsHome) {
    fs::remove(Asset("UI/Storyui.prefab"));
    LaunchOnCopy();
    ReachStartButton();
    Ok("tap Startui#5");
    // InChapterA does not ask for Storyui, so it can hold without the HUD.
    WaitForState(InChapterA, kCurtainsSeconds);
    Ok("step 1");
    EXPECT_EQ(Ok("state")["procedure"], "Procedure_Story_A") << "nothing changes before the key";
    Ok("key back");
    WaitForState(OnStartScreen, kCurtainsSeconds);
    EXPECT_GE(LogMentions("which has no story HUD (Storyui) to lead home"), 1);
}

TEST_F(DamagedAssetsScenario, AnEmptyScenesTableShowsTheDamagedFilesScreen) {
    // Only the heading line is left: the file is there and readable, but holds no scene.
    Write("DataTables/Scenes.txt", "#\tId\tLoadtype\tSeceneCon\tProcedure\tIsStory\tIsStoryGame\tStoryNums\tAssetName\n");
    LaunchOnCopy();
    // Plain steps, because the start screen that the other tests wait for is never reached.
    Ok("step 3");
    EXPECT_TRUE(IsActive(std::string(Game::DamagedFilesScreen::kObjectName)));
    EXPECT_EQ(Ok("state")["procedure"], "ProcedureLoad");
    EXPECT_GE(LogMentions("Data table 'Scenes' has no rows."), 1);
    Ok("step 30");
    EXPECT_TRUE(IsActive(std::string(Game::DamagedFilesScreen::kObjectName))) << "it stays, and the game runs on";
}

TEST_F(DamagedAssetsScenario, ADamagedSoundsTableKeepsItsGoodRowsAndTheGamePlays) {
    std::string sounds = Read("DataTables/Sounds.txt");
    sounds += "\tnot-a-number\tbroken\trow\n";
    Write("DataTables/Sounds.txt", sounds);
    LaunchOnCopy();
    ReachStartScreen();
    // The text stops before the line number, so the check does not depend on how many rows the
    // table has.
    EXPECT_GE(LogMentions("Data table 'Sounds' in 'Assets/Game/Res/DataTables/Sounds.txt' skips a row: line "), 1);
}

}  // namespace
}  // namespace scenario_test
