// The mini-games' shared base, through a small game of our own on the booted
// game: what every game does when it starts, its idle prompt, the win it
// records for its chapter, and the win screen it opens and is called back from.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/ui/UIFormEvents.h"
#include "game/core/AssetUtility.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/MiniGameComm.h"
#include "game/wellbeing/Donothing_Tips.h"
#include "tests/game/story/StoryChapterStage.h"

namespace {

// Runs the mini-games' shared base through a subclass that only records its start. A test sets the
// scene id, adds the component and steps a frame, on which the base prepares the screen and then
// calls StartGame. The win tests follow a list of values from OpenWinScreen, through the form's
// success or failure event, back to the game's callback. That callback writes into a vector owned
// by the test, which therefore has to outlive it.
constexpr int kChapterBGame = 7;

// A game with nothing of its own: it counts its starts, and keeps what the
// win screen hands back to it in a list the test owns.
class ProbeGame : public Game::MiniGameComm {
public:
    STORY_COMPONENT(ProbeGame)
    ProbeGame() = default;

    int started = 0;
    bool curtainGoneAtStart = false;

    // The closure holds a reference to the test's list and nothing of the game. It would still
    // record a call after the game is destroyed, so a missing call shows that OpenWinScreen's own
    // wrapping held it back.
    static Game::gamewinui_calback OnClosed(std::vector<std::vector<std::any>>& calledBack) {
        return [&calledBack](std::vector<std::any>& list) { calledBack.push_back(list); };
    }

protected:
    void StartGame() override {
        ++started;
        // The curtain is looked at inside StartGame because a check after the frame could not tell
        // whether it closed before or after this call. A form that no longer exists counts as
        // gone, like one that is hidden.
        framework::UIForm* curtain = Game::GameEntry::UI()->GetUIForm(Game::AssetUtility::GetUIFormAsset("Loadui"));
        curtainGoneAtStart = !curtain || !curtain->visible();
    }
};

class MiniGameCommTest : public story_test::StoryChapterStage {
protected:
    // The game's scene root in scene `sceneId`, started on the next frame.
    ProbeGame& Game(int sceneId) {
        // Both ids are set before the component exists, so the game finds its scene in place from
        // its first call on.
        Game::GameEntry::set_NowSceneId(sceneId);
        Game::GameEntry::set_ChangeSceneId(sceneId);
        // A second call replaces the pointer but leaves the earlier object in the world, so a test
        // that loops destroys it itself.
        game = world().CreateGameObject("scene_probegame")->AddComponent<ProbeGame>();
        return *game;
    }
    // Throws if the list is empty or its first entry is not a std::string, which fails the test.
    static std::string NameIn(const std::vector<std::any>& list) { return std::any_cast<std::string>(list.at(0)); }

    ProbeGame* game = nullptr;
};

TEST_F(MiniGameCommTest, StartingClosesTheCurtainAndHidesTheChapterButtonsBeforeTheGamesOwnStart) {
    Game::GameEntry::set_loaduiType(0);
    ASSERT_TRUE(OpenAndWait("Loadui", "loading", std::string("Loadui")));
    Game::StoryuiCon& hud = Hud();
    // Both buttons are switched on first, so finding them off later can only be the work of the
    // game's start.
    hud.laststory_but->SetActive(true);
    hud.nextstory_but->SetActive(true);

    ProbeGame& g = Game(kChapterBGame);
    Step();
    EXPECT_EQ(g.started, 1);
    EXPECT_TRUE(g.curtainGoneAtStart);
    EXPECT_FALSE(Visible("Loadui"));
    EXPECT_FALSE(hud.laststory_but->activeSelf());
    EXPECT_FALSE(hud.nextstory_but->activeSelf());
    Step(3);
    EXPECT_EQ(g.started, 1) << "once";
}

TEST_F(MiniGameCommTest, TheIdlePromptIsRegisteredWithItsSpanAndSwitchedOffAgain) {
    ProbeGame& g = Game(kChapterBGame);
    Step();
    Game::Donothing_Tips& tips = *Game::GameEntry::Donothing_tips();
    g.StartIdlePrompt(15, [] {});
    EXPECT_TRUE(tips.watching());
    EXPECT_FLOAT_EQ(tips.timespan(), 15);
    EXPECT_GT(tips.timebegin(), 0) << "the wait starts now";
    g.StartIdlePrompt(14.22f, [] {});
    EXPECT_FLOAT_EQ(tips.timespan(), 14.22f) << "a new prompt replaces the last";
    g.StopIdlePrompt();
    EXPECT_FALSE(tips.watching());
}

TEST_F(MiniGameCommTest, AWinIsRecordedForTheGamesOwnChapterOnly) {
    using Getter = int (Game::SettingCon::*)() const;
    // Pairs a scene id with the getter of the state its win should change, so 7 goes with
    // storybstate.
    const std::pair<int, Getter> chapters[] = {
        {5, &Game::SettingCon::storyastate},  {7, &Game::SettingCon::storybstate},
        {9, &Game::SettingCon::storycstate},  {11, &Game::SettingCon::storydstate},
        {13, &Game::SettingCon::storyestate}, {15, &Game::SettingCon::storyfstate},
    };
    Game::SettingCon& settings = *Game::SettingCon::init();
    for (const auto& [sceneId, state] : chapters) {
        SCOPED_TRACE(sceneId);
        // Puts the states back to ReStart, so the win of the previous round cannot be taken for
        // this one's.
        settings.ResetStoryState();
        // No frame is stepped here, so the win is recorded without StartGame having run.
        Game(sceneId).RecordWin();
        // For scene 7, storybstate must read GameBack and the other five ReStart; over the six
        // rounds that makes 36 checks.
        for (const auto& [otherId, other] : chapters)
            EXPECT_EQ((settings.*other)(), otherId == sceneId ? Game::Constant::StoryState::GameBack
                                                              : Game::Constant::StoryState::ReStart)
                << otherId;
        world().DestroyImmediate(game->gameObject());
    }
}

TEST_F(MiniGameCommTest, TheWinScreenOpensInTheDefaultGroupWithTheGamesListAndCallsTheGameBack) {
    // A minimal form is written under the win screen's asset path before it is opened, so that the
    // open can succeed.
    WriteProbe("UI/StoryGameWinui.prefab", R"({"name": "StoryGameWinui", "rect": true, "components": [{"type": "UIGameObjList"}]})");
    ProbeGame& g = Game(kChapterBGame);
    Step();
    std::vector<std::vector<std::any>> calledBack;
    std::vector<std::any> opened;
    fw().events().Subscribe<framework::OpenUIFormSuccessEventArgs>(
        [&opened](const void*, const framework::OpenUIFormSuccessEventArgs& e) {
            // The pointer form of any_cast gives null for another type, so forms opened with other
            // data are passed over. The list is copied because the event's data need not outlast
            // the handler.
            if (const auto* list = std::any_cast<std::vector<std::any>>(&e.userData)) opened = *list;
        });
    // The list is built as name, callback, then the extra numbers, so {2} makes three entries with
    // the 2 at index 2.
    g.OpenWinScreen("bgame", g.OnClosed(calledBack), {2});
    ASSERT_TRUE(StepUntil([this] { return Visible("StoryGameWinui"); }, 30));
    EXPECT_EQ(Form("StoryGameWinui")->group()->name(), "default");

    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(NameIn(opened), "bgame");
    EXPECT_EQ(std::any_cast<int>(opened[2]), 2);
    const auto* callback = std::any_cast<Game::gamewinui_calback>(&opened[1]);
    ASSERT_NE(callback, nullptr) << "the second entry is the game's callback";
    EXPECT_TRUE(calledBack.empty()) << "not before the child taps the screen away";
    (*callback)(opened);
    ASSERT_EQ(calledBack.size(), 1u);
    EXPECT_EQ(NameIn(calledBack[0]), "bgame");

    // The callback itself lives in opened, not in the game, so it can still be called once the
    // game is destroyed.
    world().DestroyImmediate(g.gameObject());
    (*callback)(opened);
    EXPECT_EQ(calledBack.size(), 1u) << "a game that is gone is not called back";
}

TEST_F(MiniGameCommTest, AWinScreenThatCannotOpenCallsTheGameBackOnceSoTheChildIsNotLeftWaiting) {
    ProbeGame& g = Game(kChapterBGame);
    Step();
    std::vector<std::vector<std::any>> calledBack;
    g.OpenWinScreen("cgame", g.OnClosed(calledBack), {1, 4});
    const framework::OpenUIFormFailureEventArgs failed(0, Game::AssetUtility::GetUIFormAsset("StoryGameWinui"), "default",
                                                       "no such screen", {});
    // Differs from the failure above only in its asset name, so the name alone must tell the two
    // apart.
    const framework::OpenUIFormFailureEventArgs otherFailed(0, Game::AssetUtility::GetUIFormAsset("Otherui"), "default",
                                                            "no such screen", {});
    // Fired first, while the win screen is still awaited; FireNow delivers before it returns, so
    // no frame is needed before the check.
    fw().events().FireNow(nullptr, otherFailed);
    EXPECT_TRUE(calledBack.empty()) << "another screen's failure is not the win screen's";
    fw().events().FireNow(nullptr, failed);
    ASSERT_EQ(calledBack.size(), 1u);
    const std::vector<std::any>& list = calledBack[0];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(NameIn(list), "cgame");
    // With {1, 4} as extras the list has four entries, and the 4 is the last of them.
    EXPECT_EQ(std::any_cast<int>(list[3]), 4);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "'StoryGameWinui' could not be opened"));
    // The same failure again must find nobody waiting, and the ten frames let the open that
    // OpenWinScreen itself asked for run its course.
    fw().events().FireNow(nullptr, failed);
    Step(10);
    EXPECT_EQ(calledBack.size(), 1u) << "called back once";
}

}  // namespace
