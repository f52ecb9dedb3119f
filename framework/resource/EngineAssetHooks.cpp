#include "framework/resource/EngineAssetHooks.h"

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
        if (file.empty() || !ReadWholeFile(file, text)) return std::nullopt;
        return text;
    });
}

EngineAssetHooks::~EngineAssetHooks() {
    engine::Sprite::SetLoader([](const std::string&) { return nullptr; });
    engine::SkeletonDataCache::SetLoader([](const std::string&) { return std::nullopt; });
}

std::shared_ptr<engine::Sprite> EngineAssetHooks::LoadSprite(const std::string& assetPath) {
    if (auto known = sprites_[assetPath].lock()) return known;
    const auto file = Resolve(assetPath);
    auto texture = file.empty() ? nullptr : engine::Texture::LoadFromFile(file.string());
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::FromTexture(std::move(texture));
    sprite->name = assetPath;
    sprites_[assetPath] = sprite;
    return sprite;
}

std::filesystem::path EngineAssetHooks::Resolve(const std::string& assetPath) const {
    auto resolved = roots_.Resolve(assetPath);
    if (resolved.file.empty()) engine::Log::Warning("Can not find asset: {}.", resolved.error);
    return resolved.file;
}

}  // namespace framework
