#pragma once
// One loaded asset as the loader hands it out and caches it: a text, a prefab
// template, a picture, skeleton data, or a sound file's place on disk. Read the
// kind you asked for; the other getters give null.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"

namespace framework {

enum class AssetKind { Text, Prefab, Image, Audio, Skeleton };

const char* AssetKindName(AssetKind kind);

class Asset {
public:
    using Content = std::variant<std::monostate, std::string, engine::WeakRef<engine::GameObject>,
                                 std::shared_ptr<engine::Texture>, std::shared_ptr<const engine::SkeletonData>>;

    Asset(AssetKind kind, std::string path, std::filesystem::path file, Content content)
        : kind_(kind), path_(std::move(path)), file_(std::move(file)), content_(std::move(content)) {}

    AssetKind kind() const { return kind_; }
    // The "Assets/..." path it was loaded by.
    const std::string& path() const { return path_; }
    // The file it was read from.
    const std::filesystem::path& file() const { return file_; }

    const std::string* text() const { return std::get_if<std::string>(&content_); }
    // The template to instantiate (never updated or drawn itself).
    engine::GameObject* prefab() const;
    std::shared_ptr<engine::Texture> texture() const { return Get<std::shared_ptr<engine::Texture>>(); }
    std::shared_ptr<const engine::SkeletonData> skeletonData() const {
        return Get<std::shared_ptr<const engine::SkeletonData>>();
    }

private:
    template <class T>
    T Get() const {
        const T* v = std::get_if<T>(&content_);
        return v ? *v : T{};
    }

    AssetKind kind_;
    std::string path_;
    std::filesystem::path file_;
    Content content_;
};

}  // namespace framework
