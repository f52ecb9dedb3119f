#pragma once
// Opens the drawing screen on any picture while no chapter does it yet: the
// automation driver's `draw PICNAME`, and in the running window the D key
// while the debug window is open, which goes through the pictures in turn.
// It fills the five entries as a chapter would; its callback closes the
// screen, as a chapter's does, and counts the picture as drawn.
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/input/KeyCode.h"

namespace Game {

class DrawingHost : public engine::EngineSystem {
public:
    static constexpr engine::KeyCode kNextPictureKey = engine::KeyCode::D;

    // The engine's host, added the first time it is asked for.
    static DrawingHost& Of(engine::Engine& engine);

    // False (logged) when there is no UI controller to open the screen with.
    bool Open(const std::string& picture);
    // The picture after the one opened last, in the drawing screen's table.
    void OpenNext();
    // How often the screen called back for `picture`.
    int completions(const std::string& picture) const;

    void OnUpdate(engine::Engine& engine) override;

private:
    std::map<std::string, int> completions_;
    int next_ = 0;
};

}  // namespace Game
