#pragma once
// Reads a whole file as bytes into a string.
#include <filesystem>
#include <string>

namespace framework {

// False when the file can not be opened or read; `out` is then unspecified.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace framework
