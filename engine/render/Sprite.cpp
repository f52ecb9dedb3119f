/*
 * Builds sprites from textures, vector shapes or JSON, each with a finished mesh in local units
 * whose origin is the pivot. Load hands a path to the current loader; the default one reads a
 * texture and goes through FromTexture and Create. Creation that fails gives null, so callers must
 * check the result.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Picture files by path, loaded once while anything still shows them.
std::shared_ptr<Sprite> LoadPictureFile(const std::string& path) {
    // Weak pointers let a picture go when its last user drops it; the next request then finds an
    // expired entry and loads the file again. A failed load also leaves an empty entry, so it is
    // tried anew each time.
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> loaded;
    if (auto known = loaded[path].lock()) return known;
    auto texture = Texture::LoadFromFile(path);
    if (!texture) return nullptr;
    auto sprite = Sprite::FromTexture(std::move(texture));
    sprite->name = path;
    loaded[path] = sprite;
    return sprite;
}

Sprite::Loader& CurrentLoader() {
    static Sprite::Loader loader = LoadPictureFile;
    return loader;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite::Create needs a texture");
        return nullptr;
    }
    // Zero would divide by zero in the size below, and a negative value would turn the picture
    // over.
    if (pixelsPerUnit <= 0) {
        Log::Warning("Sprite pixels per unit {} is not positive; using 100", pixelsPerUnit);
        pixelsPerUnit = 100;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    // The size must be read before the next line moves the texture pointer away.
    const float w = float(texture->width()), h = float(texture->height());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    const float uw = rect.width / pixelsPerUnit, uh = rect.height / pixelsPerUnit;
    // The lower left corner lies pivot times size away from the origin: a 200x100 rect at 100
    // pixels per unit with a middle pivot gives {-1, -0.5, 2, 1}. The texture coordinates below
    // are the rect as fractions of the whole texture.
    s->bounds_ = {-pivot.x * uw, -pivot.y * uh, uw, uh};
    s->mesh_.AddQuad(s->bounds_, Color::white(), {rect.x / w, rect.y / h, rect.width / w, rect.height / h});
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    // The empty rect does no harm, because Create logs and returns null for the missing texture
    // before using it.
    if (!texture) return Create(nullptr, {});
    const Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::FromShapes(std::vector<VectorShape> shapes, const Rect* bounds) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    for (const auto& shape : shapes) shape.Tessellate(s->mesh_);
    s->bounds_ = bounds ? *bounds : s->mesh_.Bounds();
    // No pixels exist here, so the rect is the frame's size at the default pixels per unit, which
    // keeps rect and bounds in the same ratio as for a texture sprite.
    s->rect_ = {0, 0, s->bounds_.width * s->pixelsPerUnit_, s->bounds_.height * s->pixelsPerUnit_};
    // Works the pivot fraction back from the frame: bounds {-1, 0, 2, 4} give (0.5, 0). A frame
    // without width or height keeps the default middle and avoids dividing by zero.
    if (s->bounds_.width > 0 && s->bounds_.height > 0)
        s->pivot_ = {-s->bounds_.x / s->bounds_.width, -s->bounds_.y / s->bounds_.height};
    return s;
}

std::shared_ptr<Sprite> Sprite::FromJson(const nlohmann::json& j, std::string_view where) {
    if (!j.is_object() || !j.contains("shapes") || !j["shapes"].is_array()) {
        Log::Error("{}: a shape sprite needs a \"shapes\" list", where);
        return nullptr;
    }
    std::vector<VectorShape> shapes;
    for (size_t i = 0; i < j["shapes"].size(); ++i) {
        std::string error;
        auto shape = VectorShape::FromJson(j["shapes"][i], fmt::format("{}.shapes[{}]", where, i), error);
        // One malformed shape rejects the whole sprite rather than giving a picture with parts
        // absent.
        if (!shape) {
            Log::Error("{}", error);
            return nullptr;
        }
        shapes.push_back(std::move(*shape));
    }
    Rect frame;
    const bool hasFrame = j.contains("bounds");
    if (hasFrame) {
        const auto& b = j["bounds"];
        if (!b.is_array() || b.size() != 4 || !b[0].is_number() || !b[1].is_number() || !b[2].is_number() ||
            !b[3].is_number()) {
            Log::Error("{}: \"bounds\" must be [x, y, width, height]", where);
            return nullptr;
        }
        frame = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    auto sprite = FromShapes(std::move(shapes), hasFrame ? &frame : nullptr);
    if (j.contains("name") && j["name"].is_string()) sprite->name = j["name"].get<std::string>();
    return sprite;
}

void Sprite::SetLoader(Loader loader) { CurrentLoader() = loader ? std::move(loader) : Loader(LoadPictureFile); }

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto sprite = CurrentLoader()(path);
    if (!sprite) Log::Error("Sprite '{}' could not be loaded", path);
    return sprite;
}

}  // namespace engine
