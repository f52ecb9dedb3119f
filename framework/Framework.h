#pragma once
// The framework's services, held together as one engine system whose update
// is the framework's per-frame step: finished loads, queued events, the
// current procedure, the shown entities, the open forms.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "framework/base/BaseSettings.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/debug/DebugWindow.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventBus.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/settings/SettingsStore.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"

namespace engine {
class AudioSystem;
}

namespace framework {

// What the services that touch the machine need. Without an audio system
// there is no sound service, and without a folder no settings store; asking
// for a missing one is a programming error.
struct FrameworkConfig {
    engine::AudioSystem* audio = nullptr;
    std::optional<std::filesystem::path> settingsFolder;
};

class Framework : public engine::EngineSystem {
public:
    explicit Framework(FrameworkConfig config = {});
    ~Framework() override;

    BaseSettings& base() { return base_; }
    EventBus& events() { return events_; }
    ResourceLoader& resources() { return resources_; }
    ProcedureManager& procedures() { return procedures_; }
    EntityManager& entities() { return entities_; }
    UIManager& ui() { return ui_; }
    DataTableManager& dataTables() { return dataTables_; }
    LocalizationManager& localization() { return localization_; }
    DebugWindow& debugger() { return debugger_; }
    SoundManager& sound();
    SettingsStore& settings();
    bool hasSound() const { return sound_ != nullptr; }
    bool hasSettings() const { return settings_ != nullptr; }

    void OnUpdate(engine::Engine& engine) override;
    // Settings changed this frame are written once, at its end.
    void OnEndOfFrame(engine::Engine& engine) override;
    // Leaves the current procedure, hides the entities and closes the forms,
    // each told that the program is ending. Call before the engine goes.
    void Shutdown();

private:
    BaseSettings base_;
    EventBus events_;
    ResourceLoader resources_;
    ProcedureManager procedures_;
    EntityManager entities_;
    UIManager ui_;
    DataTableManager dataTables_;
    LocalizationManager localization_;
    DebugWindow debugger_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<SettingsStore> settings_;
};

}  // namespace framework
