#include "framework/resource/AssetReader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "framework/base/ReadWholeFile.h"

namespace framework {

namespace {
// Stands in for the engine's prefab reader until it lands: the root's name only.
AssetReadResult ReadPrefab(const std::string& assetPath, const std::filesystem::path& file, const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {nullptr, fmt::format("'{}' is not a prefab", file.string())};
    auto* root = engine::Engine::Current().world().CreateTemplate(json.value("name", std::string("prefab")));
    return {std::make_shared<Asset>(AssetKind::Prefab, assetPath, file, engine::WeakRef<engine::GameObject>(root)), {}};
}

AssetReadResult ReadImage(const std::string& assetPath, const std::filesystem::path& file, const std::string& bytes) {
    auto texture = engine::Texture::LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), file.string());
    if (!texture) return {nullptr, fmt::format("'{}' is not a PNG or JPEG picture", file.string())};
    return {std::make_shared<Asset>(AssetKind::Image, assetPath, file, std::move(texture)), {}};
}

AssetReadResult ReadSkeleton(const std::string& assetPath, const std::filesystem::path& file, const std::string& text) {
    std::string error;
    auto data = engine::SkeletonData::FromJson(text, file.filename().string(), error);
    if (!data) return {nullptr, error};
    return {std::make_shared<Asset>(AssetKind::Skeleton, assetPath, file, std::move(data)), {}};
}
}  // namespace

AssetReadResult ReadAsset(AssetKind kind, const std::string& assetPath, const std::filesystem::path& file) {
    if (kind == AssetKind::Audio) return {std::make_shared<Asset>(kind, assetPath, file, std::monostate{}), {}};
    std::string text;
    if (!ReadWholeFile(file, text)) return {nullptr, fmt::format("'{}' could not be read", file.string())};
    switch (kind) {
        case AssetKind::Prefab:
            return ReadPrefab(assetPath, file, text);
        case AssetKind::Image:
            return ReadImage(assetPath, file, text);
        case AssetKind::Skeleton:
            return ReadSkeleton(assetPath, file, text);
        default:
            return {std::make_shared<Asset>(kind, assetPath, file, std::move(text)), {}};
    }
}

}  // namespace framework
