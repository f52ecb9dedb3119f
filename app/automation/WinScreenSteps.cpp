/*
 * Supplies the steps that games share: seeing a play won, tapping the win screen away, and a whole
 * visit from the curtain back to the story. GameVisitSteps frames the steps a game supplies for
 * each play; a game that builds its own list can use WonStep and WinScreenSteps directly, in that
 * order. The steps keep copies of what they need, and ask the game for its state only when they
 * run. Checks answer with an empty text for success and with the reason otherwise.
 */
#include "app/automation/WinScreenSteps.h"

#include <fmt/format.h>

#include <string>

#include "app/automation/GameQueries.h"
#include "engine/core/GameObject.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/MiniGameComm.h"
#include "game/ui/StoryGameWinuiCon.h"

namespace automation {
namespace {

// The award plays before its tap area shows, 4 s.
constexpr double kWinScreenSeconds = 10;

StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

// Gives back a pointer to the getter, to be called on the settings object later. Letters other
// than B to E get chapter F's getter.
int (Game::SettingCon::*StoryStateOf(char chapter))() const {
    switch (chapter) {
        case 'B': return &Game::SettingCon::storybstate;
        case 'C': return &Game::SettingCon::storycstate;
        case 'D': return &Game::SettingCon::storydstate;
        case 'E': return &Game::SettingCon::storyestate;
        default: return &Game::SettingCon::storyfstate;
    }
}

// Missing settings fail the check as well, so a play can not pass without its record being read.
std::string StoryStateIsGameBack(char chapter) {
    Game::SettingCon* settings = Game::SettingCon::init();
    if (!settings) return "there are no stored settings";
    const int state = (settings->*StoryStateOf(chapter))();
    return state == Game::Constant::StoryState::GameBack
               ? ""
               : fmt::format("chapter {}'s story state is {}, not {}", chapter, state, Game::Constant::StoryState::GameBack);
}

// Any of three signs will do, as the win screen may not be up when the step looks. With two plays
// per visit, play 1 is also won once playsStarted gives 2. Play 2 has no successor, so the change
// to the chapter's story scene stands for it.
bool PlayWon(Game::GameApp& app, const GamePlay& play) {
    if (WinScreenShown(app)) return true;
    if (play.play == play.playsPerVisit)
        return Game::GameEntry::ChangeSceneId() == Game::Chapter::OfLetter(play.chapter)->story.sceneId;
    return play.playsStarted(app) > play.play;
}

// The error text is dropped on purpose: an area that can not be found yet only means waiting on,
// and the step's timeout deals with one that never comes.
bool TapAreaShown(Game::GameApp& app) {
    std::string error;
    engine::GameObject* area = GameQueries::ListedObject(app.framework(), Game::MiniGameComm::kWinScreen,
                                                         Game::StoryGameWinuiCon::kClickCheck, error);
    return area && area->activeInHierarchy();
}

}  // namespace

PlayStep WonStep(std::string title, GamePlay play, double timeoutSeconds) {
    // Copied out first, because the play is moved into the first function below and the second
    // still needs these two values.
    const char chapter = play.chapter;
    const bool recorded = play.recordsEachWin;
    return {.title = std::move(title),
            .until = [play = std::move(play)](Game::GameApp& app) { return DoneWhen(PlayWon(app, play)); },
            .check = [chapter, recorded](Game::GameApp&) { return recorded ? StoryStateIsGameBack(chapter) : std::string(); },
            .timeoutSeconds = timeoutSeconds};
}

bool WinScreenShown(Game::GameApp& app) {
    return GameQueries::IsFormVisible(app.framework(), Game::MiniGameComm::kWinScreen);
}

// The win screen is asked for again as each step begins, so both steps are passed over when it is
// not up. Waiting for the tap area first keeps the tap from being sent before there is something
// to hit; the second step then ends when the form is gone.
std::vector<PlayStep> WinScreenSteps() {
    return {
        {.title = "wait for the win screen's tap area",
         .applies = WinScreenShown,
         .until = [](Game::GameApp& app) { return DoneWhen(TapAreaShown(app)); },
         .timeoutSeconds = kWinScreenSeconds},
        {.title = "tap the win screen away",
         .applies = WinScreenShown,
         .commands = {fmt::format("tap {}#{}", Game::MiniGameComm::kWinScreen, int(Game::StoryGameWinuiCon::kClickCheck))},
         .until = [](Game::GameApp& app) { return DoneWhen(!WinScreenShown(app)); },
         .timeoutSeconds = kWinScreenSeconds},
    };
}

// The chapter's letter must be one OfLetter knows, as the result is used unchecked. The visit is
// needed only during this call: its plays' steps are built here, and the functions hold copies of
// the scene ids and of `running`.
std::vector<PlayStep> GameVisitSteps(const GameVisit& visit) {
    const Game::Chapter* chapter = Game::Chapter::OfLetter(visit.chapter);
    const int gameScene = chapter->game.sceneId, storyScene = chapter->story.sceneId;
    std::vector<PlayStep> steps{
        {.title = "ride the curtain into " + visit.game,
         .until =
             [gameScene, running = visit.running](Game::GameApp& app) {
                 // The scene id is compared first, so `running` is asked only once the game's
                 // scene is the current one.
                 return DoneWhen(Game::GameEntry::NowSceneId() == gameScene && running(app));
             },
         .timeoutSeconds = visit.rideSeconds},
    };
    // Plays count from 1, as PlayWon expects when it compares a play with playsPerVisit.
    for (int play = 1; play <= visit.playsPerVisit; ++play)
        for (PlayStep& step : visit.playSteps(play)) steps.push_back(std::move(step));
    // Besides the way back, this checks the stored story state once for the visit, also for games
    // whose single wins are not recorded.
    steps.push_back({.title = fmt::format("back to chapter {}'s story", visit.chapter),
                     .until = [storyScene](Game::GameApp&) { return DoneWhen(Game::GameEntry::ChangeSceneId() == storyScene); },
                     .check = [chapter = visit.chapter](Game::GameApp&) { return StoryStateIsGameBack(chapter); },
                     .timeoutSeconds = 5});
    return steps;
}

}  // namespace automation
