/*
 * Installs loaders that answer the engine's sprite and skeleton lookups from the asset folders.
 * Sprite requests go through a cache of weak references, then to the picture or the shape reader
 * by file extension; skeleton requests get the file's raw text. The AssetRoots passed in is kept
 * by reference and has to outlive this object.
 */
#include "framework/resource/EngineAssetHooks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "framework/base/ReadWholeFile.h"

namespace framework {

EngineAssetHooks::EngineAssetHooks(const AssetRoots& roots) : roots_(roots) {
    engine::Sprite::SetLoader([this](const std::string& path) { return LoadSprite(path); });
    // Data read from other folders before would shadow these.
    engine::SkeletonDataCache::Clear();
    engine::SkeletonDataCache::SetLoader([this](const std::string& path) -> std::optional<std::string> {
        std::string text;
        const auto file = Resolve(path);
        // Resolve logs a path that is not found; a file that is found but can not be read gives
        // nullopt without a message here.
        if (file.empty() || !ReadWholeFile(file, text)) return std::nullopt;
        return text;
    });
}

EngineAssetHooks::~EngineAssetHooks() {
    // The constructor's loaders capture this, so they are replaced with ones that find nothing
    // before the object goes away.
    engine::Sprite::SetLoader([](const std::string&) { return nullptr; });
    engine::SkeletonDataCache::SetLoader([](const std::string&) { return std::nullopt; });
}

std::shared_ptr<engine::Sprite> EngineAssetHooks::LoadSprite(const std::string& assetPath) {
    // An unknown path gets an empty entry, which locks to null just like an expired one, so both
    // go on to load. A failed load leaves the entry empty and the next request tries again.
    if (auto known = sprites_[assetPath].lock()) return known;
    const auto file = Resolve(assetPath);
    if (file.empty()) return nullptr;
    // The comparison is case-sensitive: ".JSON" would be read as a picture.
    auto sprite = file.extension() == ".json" ? LoadShapeSprite(assetPath, file) : LoadPictureSprite(file);
    if (!sprite) return nullptr;
    sprite->name = assetPath;
    sprites_[assetPath] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> EngineAssetHooks::LoadPictureSprite(const std::filesystem::path& file) {
    auto texture = engine::Texture::LoadFromFile(file.string());
    return texture ? engine::Sprite::FromTexture(std::move(texture)) : nullptr;
}

std::shared_ptr<engine::Sprite> EngineAssetHooks::LoadShapeSprite(const std::string& assetPath,
                                                                  const std::filesystem::path& file) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        engine::Log::Warning("Can not read the shape picture '{}'.", assetPath);
        return nullptr;
    }
    // The false turns exceptions off; malformed text gives a discarded value instead, tested
    // below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("{}: malformed JSON.", assetPath);
        return nullptr;
    }
    return engine::Sprite::FromJson(json, assetPath);
}

std::filesystem::path EngineAssetHooks::Resolve(const std::string& assetPath) const {
    auto resolved = roots_.Resolve(assetPath);
    if (resolved.file.empty()) engine::Log::Warning("Can not find asset: {}.", resolved.error);
    return resolved.file;
}

}  // namespace framework
