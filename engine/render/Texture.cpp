/*
 * Holds a picture as packed RGBA bytes and moves it in and out. Both loaders pass an SDL surface
 * through Adopt and FromSurface, and SavePNG writes what EncodeToPNG returns. The pixel methods
 * share Inside and Offset for clipping and addressing, so the row order is decided in one place.
 * SetPixel, SetPixels32 and ReadPixels change bytes without touching version_, whereas
 * Reinitialize raises it.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {
// Atomic, so that textures made on different threads still get different ids; counting starts at
// 1.
std::atomic<uint64_t> g_nextTextureId{1};

uint8_t ToByte(float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Copies an SDL surface of any format into a new texture.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because an SDL row may be padded to a pitch longer than width * 4, while
    // the texture's rows follow each other without gaps.
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch, size_t(rgba->w) * 4,
                    tex->mutableRowsTopFirst() + size_t(row) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

// Takes a freshly loaded picture (null when loading failed) and frees it.
std::shared_ptr<Texture> Adopt(SDL_Surface* loaded, const std::string& name) {
    if (!loaded) {
        Log::Error("Cannot load picture '{}': {}", name, IMG_GetError());
        return nullptr;
    }
    auto tex = FromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!tex) Log::Error("Cannot convert picture '{}': {}", name, SDL_GetError());
    return tex;
}

// Has the signature of stb's write callback; context is the vector that EncodeToPNG passes. It
// appends, so output arriving in several calls would still join up in order.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}
}  // namespace

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Sizes below 1 are raised to 1, so a texture has at least one pixel: 0x5 becomes 1x5.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextTextureId++) {
    const Color32 c = Color32::From(fill);
    // Widening to size_t first keeps the product from overflowing int for large pictures.
    pixels_.resize(size_t(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

std::shared_ptr<Texture> Texture::LoadFromFile(const std::string& path) { return Adopt(IMG_Load(path.c_str()), path); }

std::shared_ptr<Texture> Texture::LoadFromMemory(const std::vector<uint8_t>& bytes, const std::string& nameForLog) {
    // The stream reads the caller's bytes in place without copying them, which works because
    // decoding ends before this method returns. The 1 below makes IMG_Load_RW close the stream,
    // also when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    return Adopt(rw ? IMG_Load_RW(rw, 1) : nullptr, nameForLog);
}

// Reading outside the picture gives a clear colour, and SetPixel ignores writes there, so callers
// may run over the edges.
Color Texture::GetPixel(int x, int y) const {
    if (!Inside(x, y)) return Color::clear();
    const uint8_t* p = &pixels_[Offset(x, y)];
    return Color32{p[0], p[1], p[2], p[3]}.ToColor();
}

void Texture::SetPixel(int x, int y, Color c) {
    if (!Inside(x, y)) return;
    const Color32 v = Color32::From(c);
    uint8_t* p = &pixels_[Offset(x, y)];
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = v.a;
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = &pixels_[Offset(x, y)];
            out.push_back({p[0], p[1], p[2], p[3]});
        }
    return out;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
    // Checked before anything is written, so a list of the wrong length leaves the picture
    // unchanged.
    if (pixels.size() != size_t(width_) * height_) {
        Log::Error("SetPixels32 needs {} pixels for a {}x{} texture, got {}", size_t(width_) * height_, width_,
                   height_, pixels.size());
        return false;
    }
    // Uses the same order as GetPixels32, x fastest: in a texture 4 wide, pixel (1, 2) is element
    // 9.
    size_t i = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x, ++i) {
            uint8_t* p = &pixels_[Offset(x, y)];
            p[0] = pixels[i].r;
            p[1] = pixels[i].g;
            p[2] = pixels[i].b;
            p[3] = pixels[i].a;
        }
    return true;
}

void Texture::ReadPixels(const Texture& source, RectInt from, int destX, int destY) {
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x) {
            const int sx = from.x + x, sy = from.y + y, dx = destX + x, dy = destY + y;
            // Each pixel is tested at both ends, so a rectangle reaching outside either picture
            // copies just the part they share and leaves the rest of the target as it was.
            if (!source.Inside(sx, sy) || !Inside(dx, dy)) continue;
            std::copy_n(&source.pixels_[source.Offset(sx, sy)], 4, &pixels_[Offset(dx, dy)]);
        }
}

// The old picture is dropped and the new one is fully transparent. The id stays, so the raised
// version is what marks the change.
void Texture::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    ++version_;
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, pixels_.data(), width_ * 4)) {
        Log::Error("Encoding a {}x{} texture as PNG failed", width_, height_);
        // An empty result is the sign of failure that SavePNG tests for, so partial output must
        // not remain.
        out.clear();
    }
    return out;
}

bool Texture::SavePNG(const std::string& path) const {
    const std::vector<uint8_t> bytes = EncodeToPNG();
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the one test after it catches a failed open, write or flush.
    file.close();
    if (!file) {
        Log::Error("Cannot write picture '{}'", path);
        return false;
    }
    return true;
}

}  // namespace engine
