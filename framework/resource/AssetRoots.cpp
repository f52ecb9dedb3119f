/*
 * Maps asset paths to files by trying each folder in turn. CheckPath judges the path by its
 * spelling alone, and Resolve calls it first, so a refused path is never joined to a folder. Both
 * report a problem as text, with an empty string meaning none.
 */
#include "framework/resource/AssetRoots.h"

#include <fmt/format.h>

namespace framework {

namespace {
// Compares whole segments, split at either kind of slash: "a/../b" gives "a", "..", "b" and is
// caught, while "a..b/c" passes.
bool HasParentSegment(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::string JoinRoots(const std::vector<std::filesystem::path>& roots) {
    std::string out;
    for (auto& r : roots) out += (out.empty() ? "" : ", ") + r.string();
    return out.empty() ? "none" : out;
}
}  // namespace

std::string AssetRoots::CheckPath(std::string_view assetPath) {
    if (!assetPath.starts_with(kPrefix)) return fmt::format("'{}' does not begin with '{}'", assetPath, kPrefix);
    const std::string_view rest = assetPath.substr(kPrefix.size());
    if (rest.empty()) return fmt::format("'{}' names no file", assetPath);
    // Joining a folder with an absolute path drops the folder: "Assets//x/y" would leave "/x/y"
    // and point outside.
    if (rest.front() == '/' || rest.front() == '\\' || std::filesystem::path(rest).is_absolute())
        return fmt::format("'{}' is an absolute path", assetPath);
    if (HasParentSegment(rest)) return fmt::format("'{}' leaves the asset folders through '..'", assetPath);
    return {};
}

AssetRoots::Resolved AssetRoots::Resolve(std::string_view assetPath) const {
    if (std::string error = CheckPath(assetPath); !error.empty()) return {{}, std::move(error)};
    const std::filesystem::path rest(assetPath.substr(kPrefix.size()));
    for (auto& root : roots_) {
        std::error_code ec;
        auto candidate = root / rest;
        // The first match wins, so a file in an earlier folder hides one of the same path in a
        // later folder. With ec, a folder that can not be read counts as a miss instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return {candidate, {}};
    }
    return {{}, fmt::format("'{}' is not in the asset folders ({})", assetPath, JoinRoots(roots_))};
}

int AssetRoots::CountFiles() const {
    int count = 0;
    for (auto& root : roots_) {
        std::error_code ec;
        // A missing folder sets ec and adds nothing. A path present in two folders counts twice.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) ++count;
    }
    return count;
}

}  // namespace framework
