/*
 * Reads a file's bytes and hands them to the reader for the kind, which parses them and wraps the
 * outcome in an Asset. A failure comes back as a null asset with the error text beside it. Reading
 * a skeleton also has an effect outside the result: it fills the engine's skeleton cache.
 */
#include "framework/resource/AssetReader.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "framework/base/ReadWholeFile.h"

namespace framework {

namespace {
AssetReadResult ReadPrefab(const std::string& assetPath, const std::filesystem::path& file, const std::string& text) {
    std::string error;
    auto* root = engine::PrefabReader::Read(engine::Engine::Current().world(), text, assetPath, error);
    if (!root) return {nullptr, error};
    // The asset holds the template weakly and does not keep it alive, so users have to check
    // prefab() for null.
    return {std::make_shared<Asset>(AssetKind::Prefab, assetPath, file, engine::WeakRef<engine::GameObject>(root)), {}};
}

AssetReadResult ReadImage(const std::string& assetPath, const std::filesystem::path& file, const std::string& bytes) {
    auto texture = engine::Texture::LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), file.string());
    if (!texture) return {nullptr, fmt::format("'{}' is not a PNG or JPEG picture", file.string())};
    return {std::make_shared<Asset>(AssetKind::Image, assetPath, file, std::move(texture)), {}};
}

AssetReadResult ReadSkeleton(const std::string& assetPath, const std::filesystem::path& file, const std::string& text) {
    std::string error;
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::FromJson(text, assetPath, error);
    if (!data) return {nullptr, error};
    // Skeletons in prefabs that name this path get the same data.
    engine::SkeletonDataCache::Add(assetPath, data);
    // The move empties data, so this has to come after the cache was given its share.
    return {std::make_shared<Asset>(AssetKind::Skeleton, assetPath, file, std::move(data)), {}};
}
}  // namespace

AssetReadResult ReadAsset(AssetKind kind, const std::string& assetPath, const std::filesystem::path& file) {
    // A sound's file is not opened here; the asset only records where it is, so unreadable
    // contents do not show up at this point.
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
        // Only text gets here, since audio has returned above; the contents are moved in unparsed.
        default:
            return {std::make_shared<Asset>(kind, assetPath, file, std::move(text)), {}};
    }
}

}  // namespace framework
