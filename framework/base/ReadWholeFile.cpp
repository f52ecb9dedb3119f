/*
 * Reads in binary mode, so line endings arrive unchanged; an empty file gives true and an empty
 * string.
 */
#include "framework/base/ReadWholeFile.h"

#include <fstream>
#include <sstream>

namespace framework {

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

}  // namespace framework
