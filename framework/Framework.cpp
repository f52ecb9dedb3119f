/*
 * Connects the services to one shared loader and event bus, steps them once a frame and ends them
 * in Shutdown, which the destructor does not call. Sound and settings exist only when the config
 * names an audio system or a folder; otherwise their accessors throw.
 */
#include "framework/Framework.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace framework {

Framework::Framework(FrameworkConfig config)
    : entities_(resources_, events_),
      ui_(resources_, events_),
      dataTables_(resources_, events_),
      localization_(resources_, events_) {
    // Asked again each time the debug lines are built, so the shown name follows procedure
    // changes.
    debugger_.SetProcedureNameSource([this] { return procedures_.currentName(); });
    if (config.audio) sound_ = std::make_unique<SoundManager>(resources_, events_, *config.audio);
    if (config.settingsFolder) settings_ = std::make_unique<SettingsStore>(*config.settingsFolder);
}

Framework::~Framework() = default;

SoundManager& Framework::sound() {
    if (!sound_) throw std::logic_error("the framework was started without an audio system");
    return *sound_;
}

SettingsStore& Framework::settings() {
    if (!settings_) throw std::logic_error("the framework was started without a settings folder");
    return *settings_;
}

void Framework::OnUpdate(engine::Engine&) {
    const float elapsed = engine::Time::deltaTime();
    const float realElapsed = engine::Time::unscaledDeltaTime();
    // Loads and events come first, so the procedure, entities and forms below work with this
    // frame's results.
    resources_.Update();
    events_.Update();
    procedures_.Update(elapsed, realElapsed);
    entities_.Update(elapsed, realElapsed);
    ui_.Update(elapsed, realElapsed);
}

void Framework::OnEndOfFrame(engine::Engine&) {
    if (settings_) settings_->Flush();
}

void Framework::Shutdown() {
    procedures_.Shutdown();
    entities_.Shutdown();
    ui_.Shutdown();
    // Saved last, to include settings changed while the services above shut down.
    if (settings_) settings_->Save();
}

}  // namespace framework
