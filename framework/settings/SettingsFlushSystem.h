#pragma once
// Writes the settings changed during a frame once, at the end of that frame,
// however many values the frame changed.
#include "engine/core/EngineSystem.h"
#include "framework/settings/SettingsStore.h"

namespace framework {

class SettingsFlushSystem : public engine::EngineSystem {
public:
    explicit SettingsFlushSystem(SettingsStore& store) : store_(store) {}
    void OnEndOfFrame(engine::Engine&) override { store_.Flush(); }
    // After every other system's end of frame, so their changes are included.
    int order() const override { return 1000; }

private:
    SettingsStore& store_;
};

}  // namespace framework
