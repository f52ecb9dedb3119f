#pragma once
// The name the frame-time report files a frame under: "curtain" while the
// loading curtain shows, "tracing" while the drawing screen is up, else the
// shown scene entity ("scene_a") or the running procedure ("logo", "start").
#include <string>

namespace Game {
class GameApp;
}

namespace automation {

std::string SceneLabel(Game::GameApp& app);

}  // namespace automation
