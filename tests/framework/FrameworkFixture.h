#pragma once
// A headless engine with the framework system added and one asset folder in a
// temporary folder, which tests fill with the files they load.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "framework/Framework.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/TempFolder.h"

namespace framework_test {

// The text a test passed as user data, or "-" for anything else.
inline std::string TextOf(const std::any& userData) {
    const auto* s = std::any_cast<std::string>(&userData);
    return s ? *s : "-";
}

class FrameworkFixture : public ::testing::Test {
protected:
    FrameworkFixture() {
        engine::Log::SetConsole(false);
        fw().resources().roots().Add(assets_.path());
    }

    framework::Framework& fw() { return *fw_; }
    engine::Engine& engine() { return engine_; }
    const std::filesystem::path& assetFolder() const { return assets_.path(); }

    // Writes `text` at "Assets/<relative>" of the asset folder.
    void WriteAsset(const std::string& relative, const std::string& text) {
        auto file = assets_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file, text);
    }
    // A prefab whose root object is called `name`.
    void WritePrefab(const std::string& relative, const std::string& name) {
        WriteAsset(relative, R"({"name": ")" + name + R"("})");
    }

    LogCapture log;

private:
    TempFolder assets_;
    engine::Engine engine_{std::make_unique<engine::HeadlessBackend>(1.0 / 60)};
    framework::Framework* fw_ = engine_.AddSystem<framework::Framework>();
};

}  // namespace framework_test
