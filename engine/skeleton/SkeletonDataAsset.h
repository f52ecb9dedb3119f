#pragma once
// Where a skeleton component gets its data: loaded data handed over directly,
// or an asset path looked up in the SkeletonDataCache.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonDataCache.h"

namespace engine {

class SkeletonData;

struct SkeletonDataAsset {
    std::string path;
    std::shared_ptr<const SkeletonData> data;  // when set, used in place of the path

    // Null when there is neither, or the path cannot be loaded.
    std::shared_ptr<const SkeletonData> GetSkeletonData() const {
        if (data) return data;
        return path.empty() ? nullptr : SkeletonDataCache::Get(path);
    }
};

}  // namespace engine
