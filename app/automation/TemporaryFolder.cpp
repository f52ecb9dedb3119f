/*
 * Owns one folder on disk from construction to destruction; an empty path_ marks that none was
 * made.
 */
#include "app/automation/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace automation {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    // mkdtemp writes the folder's real name over the six X's, so they must come last and the
    // string must be writable.
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        engine::Log::Error("Can not make a temporary folder '{}': {}", pattern, std::strerror(errno));
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    // With an error code remove_all reports a failed removal instead of throwing, which in a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) engine::Log::Warning("Can not remove the temporary folder '{}': {}", path_.string(), ec.message());
}

}  // namespace automation
