#pragma once
// Runs the debug window in the frame: counts every frame for the frame rate
// and, after the game's late update, shows the window as it stands.
#include "engine/core/EngineSystem.h"
#include "framework/debug/DebugWindow.h"
#include "framework/debug/DebugWindowView.h"

namespace framework {

class DebugWindowSystem : public engine::EngineSystem {
public:
    explicit DebugWindowSystem(DebugWindow& window) : window_(window) {}
    void OnUpdate(engine::Engine& engine) override;
    void OnLateUpdate(engine::Engine& engine) override;

    const DebugWindowView& view() const { return view_; }

private:
    DebugWindow& window_;
    DebugWindowView view_;
};

}  // namespace framework
