/*
 * Names the asset kinds for messages and gives access to a prefab's template.
 */
#include "framework/resource/Asset.h"

namespace framework {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return "text";
        case AssetKind::Prefab:
            return "prefab";
        case AssetKind::Image:
            return "image";
        case AssetKind::Audio:
            return "audio";
        case AssetKind::Skeleton:
            return "skeleton data";
    }
    return "asset";
}

engine::GameObject* Asset::prefab() const {
    auto* ref = std::get_if<engine::WeakRef<engine::GameObject>>(&content_);
    // Null either for an asset of another kind or for a template destroyed since, as the reference
    // is weak.
    return ref ? ref->get() : nullptr;
}

}  // namespace framework
