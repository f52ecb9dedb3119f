#pragma once
// Skeleton data by asset path, read once and shared by every skeleton that
// uses it. Where the JSON text comes from is up to whoever sets the loader
// (the resource loader of the application; tests add data directly).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SkeletonData;

class SkeletonDataCache {
public:
    // Maps an asset path to its JSON text, or nothing when there is no such asset.
    using Loader = std::function<std::optional<std::string>(const std::string& path)>;

    // Also forgets paths that failed before, so that they are tried again.
    static void SetLoader(Loader loader);
    // The data for `path`: cached, else loaded. Null, with one error logged per
    // path, when it cannot be loaded or read.
    static std::shared_ptr<const SkeletonData> Get(const std::string& path);
    // Reads `jsonText` as the asset at `path`; false (and an error logged) if it is faulty.
    static bool AddJson(const std::string& path, const std::string& jsonText);
    static void Add(const std::string& path, std::shared_ptr<const SkeletonData> data);
    // Forgets every cached asset (not the loader).
    static void Clear();
};

}  // namespace engine
