#pragma once
// The framework's services, held together as one engine system whose update
// is the framework's per-frame step: finished loads, queued events, the
// current procedure, the shown entities, the open forms.
#include "engine/core/EngineSystem.h"
#include "framework/base/BaseSettings.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventBus.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceLoader.h"
#include "framework/ui/UIManager.h"

namespace framework {

class Framework : public engine::EngineSystem {
public:
    Framework() : entities_(resources_, events_), ui_(resources_, events_) {}

    BaseSettings& base() { return base_; }
    EventBus& events() { return events_; }
    ResourceLoader& resources() { return resources_; }
    ProcedureManager& procedures() { return procedures_; }
    EntityManager& entities() { return entities_; }
    UIManager& ui() { return ui_; }

    void OnUpdate(engine::Engine& engine) override;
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
};

}  // namespace framework
