/*
 * Counts the frame in the update and redraws in the late update, from one shared window.
 */
#include "framework/debug/DebugWindowSystem.h"

#include "engine/core/Engine.h"

namespace framework {

void DebugWindowSystem::OnUpdate(engine::Engine&) { window_.Update(engine::Time::unscaledDeltaTime()); }

void DebugWindowSystem::OnLateUpdate(engine::Engine& engine) { view_.Refresh(window_, engine.world()); }

}  // namespace framework
