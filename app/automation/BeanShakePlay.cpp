#include "app/automation/BeanShakePlay.h"

#include <fmt/format.h>

#include <string>

#include "app/automation/GameQueries.h"
#include "app/automation/WinScreenSteps.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "game/core/GameApp.h"
#include "game/games/Scene_Cgame.h"

namespace automation {
namespace {

using Game::Scene_Cgame;

// The curtain, the friends' load, bao's pour of 40 beans at 0.2 s each and xiong's wave.
constexpr double kBeansInSeconds = 30;
// A shake is taken within a frame or two of the burst and blocks the next for about 1 s.
constexpr double kShakeSeconds = 5;
// Yang's push, the effect (about 7.5 s) and the win screen's load.
constexpr double kShowSeconds = 20;
// The third, fourth and fifth shakes move every bean of a stage on, so five complete a play.
constexpr int kMostShakes = Scene_Cgame::kFirstForcingShake + 2;

StepState DoneWhen(bool done) { return done ? StepState::Done : StepState::Waiting; }

Scene_Cgame* Running(Game::GameApp& app) {
    framework::Entity* scene = GameQueries::ShownSceneEntity(app.framework());
    engine::GameObject* root = scene ? scene->gameObject() : nullptr;
    return root ? root->GetComponent<Scene_Cgame>() : nullptr;
}

bool PlayComplete(Game::GameApp& app) {
    Scene_Cgame* game = Running(app);
    return game && game->OkState;
}

int PlaysStarted(Game::GameApp& app) {
    Scene_Cgame* game = Running(app);
    return game ? game->gamenums : 0;
}

std::vector<PlayStep> PlaySteps(int play) {
    const std::string p = std::to_string(play);
    std::vector<PlayStep> steps{
        {.title = "watch bao pour the beans of play " + p + " and xiong wave",
         .until =
             [play](Game::GameApp& app) {
                 Scene_Cgame* game = Running(app);
                 return DoneWhen(game && game->gamenums == play && game->Can_wave());
             },
         .timeoutSeconds = kBeansInSeconds},
    };
    for (int shake = 1; shake <= kMostShakes; ++shake)
        steps.push_back({.title = fmt::format("shake the container, shake {} of play {}", shake, p),
                         .applies = [](Game::GameApp& app) { return !PlayComplete(app); },
                         .commands = {"shake"},
                         .until =
                             [shake](Game::GameApp& app) {
                                 Scene_Cgame* game = Running(app);
                                 return DoneWhen(game && (game->OkState || (game->Do_nums >= shake && !game->DoActstate)));
                             },
                         .timeoutSeconds = kShakeSeconds});
    steps.push_back(WonStep("watch yang push the container of play " + p + " and the beans come out",
                            {.chapter = 'C', .play = play, .playsPerVisit = Scene_Cgame::kPlaysPerVisit,
                             .playsStarted = PlaysStarted},
                            kShowSeconds));
    for (PlayStep& step : WinScreenSteps()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace

std::vector<PlayStep> ChapterCGameSteps() {
    return GameVisitSteps({.chapter = 'C',
                           .game = "the bean game",
                           .playsPerVisit = Scene_Cgame::kPlaysPerVisit,
                           .running = [](Game::GameApp& app) { return Running(app) != nullptr; },
                           .playSteps = PlaySteps,
                           .rideSeconds = kBeansInSeconds});
}

}  // namespace automation
