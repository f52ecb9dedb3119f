/*
 * Works down a list of candidate folders and returns the first that is set, without creating it or
 * checking that it exists. An environment variable set to nothing counts as not set.
 */
#include "framework/settings/DataFolder.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace framework {
namespace {

std::string Environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::string& appName, const std::filesystem::path& explicitFolder) {
    if (!explicitFolder.empty()) return explicitFolder;
    // Used as it stands: unlike the choices below, appName is not appended.
    if (std::string dir = Environment(kOverrideVariable); !dir.empty()) return dir;
    if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty()) return std::filesystem::path(xdg) / appName;
    if (std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / appName;
    }
    engine::Log::Warning("No home folder is set; keeping '{}' data in the current folder.", appName);
    return std::filesystem::current_path() / appName;
}

}  // namespace framework
