#include "framework/settings/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>

using framework::DataFolder;

namespace {

// Sets the environment variables for one case and puts them back afterwards.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const std::map<std::string, std::optional<std::string>>& vars) {
        for (const auto& [name, value] : vars) {
            const char* old = ::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Apply(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolder, ExplicitFolderThenOverrideThenXdgThenHome) {
    struct Case {
        const char* what;
        std::string explicitFolder;
        std::optional<std::string> storyDir, xdg, home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"option wins", "/opt/data", "/env/data", "/xdg", "/home/u", "/opt/data"},
        {"environment variable", "", "/env/data", "/xdg", "/home/u", "/env/data"},
        {"XDG data home", "", std::nullopt, "/xdg", "/home/u", "/xdg/storygame"},
        {"empty XDG is unset", "", "", "", "/home/u", "/home/u/.local/share/storygame"},
        {"home", "", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/storygame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment env({{DataFolder::kOverrideVariable, c.storyDir}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
        EXPECT_EQ(DataFolder::Resolve("storygame", c.explicitFolder).string(), c.expected);
    }
}

}  // namespace
