#pragma once
// Points the engine's own lookups of assets named inside other assets (the
// pictures of sprites, the skeleton data of characters in prefabs) at the
// asset folders, for as long as it lives. A sprite's path names a PNG or JPEG
// picture, or a shape picture in JSON ({"shapes": [...]}, as Sprite::FromJson reads). Those lookups happen when the
// engine needs the asset, so they read at once rather than on a later frame.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "framework/resource/AssetRoots.h"

namespace framework {

class EngineAssetHooks {
public:
    explicit EngineAssetHooks(const AssetRoots& roots);
    ~EngineAssetHooks();
    EngineAssetHooks(const EngineAssetHooks&) = delete;
    EngineAssetHooks& operator=(const EngineAssetHooks&) = delete;

private:
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& assetPath);
    static std::shared_ptr<engine::Sprite> LoadPictureSprite(const std::filesystem::path& file);
    static std::shared_ptr<engine::Sprite> LoadShapeSprite(const std::string& assetPath,
                                                           const std::filesystem::path& file);
    // The file for `assetPath`, or empty with the reason logged.
    std::filesystem::path Resolve(const std::string& assetPath) const;

    const AssetRoots& roots_;
    // Pictures by path, loaded once while anything still shows them.
    std::unordered_map<std::string, std::weak_ptr<engine::Sprite>> sprites_;
};

}  // namespace framework
