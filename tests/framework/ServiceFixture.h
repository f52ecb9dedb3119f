#pragma once
// An engine with the framework's resource loader and event bus over a
// temporary asset folder, for tests of the services that load through them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceLoader.h"
#include "tests/framework/TempFolder.h"

namespace framework_test {

class ServiceFixture : public ::testing::Test {
protected:
    ServiceFixture() : engine_(std::make_unique<engine::HeadlessBackend>(1.0 / 60)) {
        resources_.roots().Add(assets_.path());
    }

    // Writes `text` where the loader finds "Assets/" + `relativePath`.
    void WriteAsset(const std::string& relativePath, const std::string& text) {
        auto file = assets_.path() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file, text);
    }

    // One frame as the framework runs it: the engine's steps, then the loads
    // and queued events.
    void StepFrame() {
        engine_.Step();
        resources_.Update();
        events_.Update();
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) StepFrame();
    }

    engine::Engine engine_;
    TempFolder assets_;
    framework::ResourceLoader resources_;
    framework::EventBus events_;
};

}  // namespace framework_test
