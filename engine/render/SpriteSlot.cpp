/*
 * Turns a reflected JSON value into a sprite on demand: Reflect marks the slot when the value
 * changed, and the next get() does the loading. set() clears both source and mark, so a later
 * get() does not replace the given sprite.
 */
#include "engine/render/SpriteSlot.h"

#include "engine/core/Log.h"

namespace engine {

const std::shared_ptr<Sprite>& SpriteSlot::get() const {
    if (pending_) {
        // Cleared before the attempt, so a bad source is reported once and not at every get(). A
        // value of the wrong type leaves the earlier sprite in place.
        pending_ = false;
        if (source_.is_string()) sprite_ = Sprite::Load(source_.get<std::string>());
        else if (source_.is_object()) sprite_ = Sprite::FromJson(source_, "sprite");
        else if (source_.is_null()) sprite_.reset();
        else Log::Error("A sprite field must be a picture path or a shape sprite, not {}", source_.dump());
    }
    return sprite_;
}

void SpriteSlot::set(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    source_ = nullptr;
    pending_ = false;
}

void SpriteSlot::Reflect(FieldVisitor& v, std::string_view fieldName) {
    const nlohmann::json before = source_;
    v.Field(fieldName, source_);
    if (source_ != before) pending_ = true;
}

}  // namespace engine
