#pragma once
// A picture to put on a sprite renderer or a UI image: either a rectangle cut
// from a texture, or a list of vector shapes, so that props and faces can be
// written as data. Local units are world units: a texture sprite is
// pixels ÷ pixelsPerUnit wide, a shape sprite is as large as its shapes.
#include <nlohmann/json_fwd.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/render/VectorShape.h"

namespace engine {

class Sprite {
public:
    // `rect` in texture pixels from the bottom left, `pivot` as fractions of it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
    // Shapes drawn around the local origin (the pivot). `bounds` frames the
    // picture for UI layout; by default it is the shapes' own extent.
    static std::shared_ptr<Sprite> FromShapes(std::vector<VectorShape> shapes, const Rect* bounds = nullptr);
    // {"shapes": [...], "bounds": [x, y, width, height]}; null with a logged error when malformed.
    static std::shared_ptr<Sprite> FromJson(const nlohmann::json& j, std::string_view where);

    // How sprites named by path in prefabs are found; the framework maps its
    // asset paths here. By default (and after SetLoader(nullptr)) the path is a picture file.
    using Loader = std::function<std::shared_ptr<Sprite>(const std::string& path)>;
    static void SetLoader(Loader loader);
    static std::shared_ptr<Sprite> Load(const std::string& path);

    std::string name;

    const Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    bool isVector() const { return !texture_; }
    // The picture's frame in local units, relative to the pivot.
    Rect bounds() const { return bounds_; }
    // Triangles in local units, untinted, with texture coordinates for texture sprites.
    const MeshData& mesh() const { return mesh_; }

private:
    Sprite() = default;

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    Rect bounds_;
    MeshData mesh_;
};

}  // namespace engine
