#pragma once
// Turns an asset file into a loaded asset of the kind asked for.
#include <filesystem>
#include <memory>
#include <string>

#include "framework/resource/Asset.h"

namespace framework {

struct AssetReadResult {
    std::shared_ptr<Asset> asset;  // null on failure
    std::string error;
};

AssetReadResult ReadAsset(AssetKind kind, const std::string& assetPath, const std::filesystem::path& file);

}  // namespace framework
