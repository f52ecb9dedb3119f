#pragma once
// The sprite field of a renderer or image as prefabs write it: a picture path
// ("Assets/.../x.png") or an inline shape sprite ({"shapes": [...]}). The
// sprite is looked up when first needed after the field changes; game code
// may also set a sprite object directly.
#include <nlohmann/json.hpp>
#include <memory>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteSlot {
public:
    const std::shared_ptr<Sprite>& get() const;
    void set(std::shared_ptr<Sprite> sprite);
    void Reflect(FieldVisitor& v, std::string_view fieldName);

private:
    nlohmann::json source_;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable bool pending_ = false;  // source_ changed since sprite_ was made
};

}  // namespace engine
