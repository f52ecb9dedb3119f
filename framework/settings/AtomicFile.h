#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the
// old file or the new one whole on disk, never a mix: the new bytes go to a
// temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the old one; then the folder itself is
// flushed so that the rename survives a power loss.
#include <filesystem>
#include <string>

namespace framework {

class AtomicFile {
public:
    // False with `error` filled when the file could not be replaced; the old
    // file is then untouched and no temporary file is left behind.
    static bool Write(const std::filesystem::path& path, const std::string& contents, std::string& error);
    // The temporary file Write uses for `path` (a crash can leave it behind).
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

}  // namespace framework
