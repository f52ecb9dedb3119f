/*
 * Keeps one SDL texture for each game texture and use: plain picture, grey copy or camera target.
 * Get and Target both go through Fresh, which finds or remakes the entry and stamps it with the
 * current frame; Get then calls Upload if the versions differ. EndFrame advances that frame
 * counter and destroys entries whose stamp is too old, so a returned pointer must not be kept
 * across frames.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GrayShader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
bool AllOpaque(const uint8_t* rgba, size_t bytes) {
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}
}  // namespace

// The kind fills the two low bits: texture 5 in grey gets 5 * 4 + 1 = 21. A kind above 3 would
// collide with the next texture's keys.
uint64_t TextureCache::Key(const Texture& t, Kind kind) { return t.id() * 4 + uint64_t(kind); }

TextureCache::Entry& TextureCache::Fresh(const Texture& t, Kind kind, int access) {
    Entry& e = entries_[Key(t, kind)];
    e.lastUsed = frame_;
    // Reinitialize can change the size under the same id, while an SDL texture's size is fixed, so
    // it is made anew.
    if (e.sdl && (e.width != t.width() || e.height != t.height())) {
        SDL_DestroyTexture(e.sdl);
        e.sdl = nullptr;
    }
    if (!e.sdl) {
        e.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, t.width(), t.height());
        if (!e.sdl) {
            Log::Error("Cannot make a {}x{} texture for drawing: {}", t.width(), t.height(), SDL_GetError());
            return e;
        }
        SDL_SetTextureBlendMode(e.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.sdl, SDL_ScaleModeLinear);
        e.width = t.width();
        e.height = t.height();
        // Texture versions start at 1, so 0 never matches and the next Get must upload.
        e.version = 0;
    }
    return e;
}

void TextureCache::Upload(const Texture& t, Entry& e, bool gray) {
    if (!gray) {
        SDL_UpdateTexture(e.sdl, nullptr, t.rowsTopFirst(), t.width() * 4);
    } else {
        const size_t n = size_t(t.width()) * t.height() * 4;
        std::vector<uint8_t> grey(t.rowsTopFirst(), t.rowsTopFirst() + n);
        for (size_t i = 0; i < n; i += 4) {
            const float l = GrayShader::Luminance({grey[i] / 255.0f, grey[i + 1] / 255.0f, grey[i + 2] / 255.0f});
            grey[i] = grey[i + 1] = grey[i + 2] = uint8_t(std::lround(Mathf::Clamp01(l) * 255));
        }
        SDL_UpdateTexture(e.sdl, nullptr, grey.data(), t.width() * 4);
    }
    e.version = t.version();
    // The grey copy leaves alpha alone, so testing the source serves both kinds.
    e.opaque = AllOpaque(t.rowsTopFirst(), size_t(t.width()) * size_t(t.height()) * 4);
}

SDL_Texture* TextureCache::Get(const Texture& texture, bool gray) {
    Entry& e = Fresh(texture, gray ? Kind::Gray : Kind::Picture, SDL_TEXTUREACCESS_STATIC);
    if (e.sdl && e.version != texture.version()) Upload(texture, e, gray);
    return e.sdl;
}

bool TextureCache::Opaque(const Texture& texture, bool gray) const {
    const auto it = entries_.find(Key(texture, gray ? Kind::Gray : Kind::Picture));
    // After an Apply the flag describes old pixels, so it counts only while the versions match.
    return it != entries_.end() && it->second.opaque && it->second.version == texture.version();
}

SDL_Texture* TextureCache::Target(const Texture& texture) {
    return Fresh(texture, Kind::Target, SDL_TEXTUREACCESS_TARGET).sdl;
}

void TextureCache::EndFrame(int keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 600, an entry last used in frame 10 goes when frame_ reaches 611.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.sdl) SDL_DestroyTexture(e.sdl);
    entries_.clear();
}

}  // namespace engine
