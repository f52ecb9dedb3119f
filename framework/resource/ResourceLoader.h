#pragma once
// Loads assets by their "Assets/..." path. A load always completes in a later
// framework update, never inside the call: the game asks for an asset first and
// then sets up what its callback uses. Loads due in the same update complete
// by priority, higher first, then in the order they were asked for. Loaded
// assets are kept by path and kind; a failed load keeps nothing.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/resource/Asset.h"
#include "framework/resource/AssetRoots.h"
#include "framework/resource/EngineAssetHooks.h"
#include "framework/resource/LoadAssetCallbacks.h"

namespace framework {

class ResourceLoader {
public:
    AssetRoots& roots() { return roots_; }
    const AssetRoots& roots() const { return roots_; }

    void LoadAsset(std::string assetPath, AssetKind kind, LoadAssetCallbacks callbacks, std::any userData = {},
                   int priority = 0);
    // Takes stock of the asset folders; `onComplete` runs in a later update.
    void InitResources(std::function<void()> onComplete);
    // Files found under the asset folders by the last InitResources.
    int assetCount() const { return assetCount_; }

    bool IsLoaded(const std::string& assetPath, AssetKind kind) const;
    // Loads asked for and not yet completed.
    int loadingCount() const { return int(requests_.size()); }

    // Completes the loads asked for before this frame.
    void Update();

private:
    struct Request {
        std::string path;
        AssetKind kind;
        LoadAssetCallbacks callbacks;
        std::any userData;
        int priority;
        int64_t frame;
    };

    std::vector<Request> TakeDueRequests();
    void Complete(const Request& r);
    std::shared_ptr<Asset> Read(const Request& r, std::string& error);
    void CompleteInit();

    AssetRoots roots_;
    EngineAssetHooks engineHooks_{roots_};
    std::vector<Request> requests_;
    std::map<std::pair<std::string, AssetKind>, std::shared_ptr<Asset>> cache_;
    std::vector<std::pair<std::function<void()>, int64_t>> initCallbacks_;
    int assetCount_ = 0;
};

}  // namespace framework
