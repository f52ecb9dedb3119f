#include "framework/Framework.h"

#include "engine/core/Time.h"

namespace framework {

void Framework::OnUpdate(engine::Engine&) {
    const float elapsed = engine::Time::deltaTime();
    const float realElapsed = engine::Time::unscaledDeltaTime();
    resources_.Update();
    events_.Update();
    procedures_.Update(elapsed, realElapsed);
    entities_.Update(elapsed, realElapsed);
    ui_.Update(elapsed, realElapsed);
}

void Framework::Shutdown() {
    procedures_.Shutdown();
    entities_.Shutdown();
    ui_.Shutdown();
}

}  // namespace framework
