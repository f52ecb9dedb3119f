#pragma once
// Where "Assets/..." paths live on disk: a list of asset folders searched in
// order (the hand-written assets, then the generated ones). Paths that try to
// leave the folders (".." segments, absolute paths) are refused.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class AssetRoots {
public:
    static constexpr std::string_view kPrefix = "Assets/";

    void Add(std::filesystem::path root) { roots_.push_back(std::move(root)); }
    void Clear() { roots_.clear(); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // Why `assetPath` can not name an asset file, or empty when it can.
    static std::string CheckPath(std::string_view assetPath);

    struct Resolved {
        std::filesystem::path file;  // empty when not found
        std::string error;           // why, when not found
    };
    // The first existing file for `assetPath` under the folders.
    Resolved Resolve(std::string_view assetPath) const;

    // Every regular file under the folders.
    int CountFiles() const;

private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace framework
