/*
 * Checks the order in which the data folder is chosen: an explicit folder, the override variable,
 * the XDG data home, then the home folder. The first two are used as given; the others get the
 * application name appended.
 */
#include "framework/settings/DataFolder.h"

#include <gtest/gtest.h>

#include "tests/framework/ScopedEnvironment.h"

using framework::DataFolder;
using framework_test::ScopedEnvironment;

namespace {

TEST(DataFolder, ExplicitFolderThenOverrideThenXdgThenHome) {
    struct Case {
        const char* what;
        std::string explicitFolder;
        // An absent value means the variable is unset, while an empty string means it is set but
        // empty; both must fall through to the next source.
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
