#pragma once
// A picture in memory: RGBA pixels on the CPU, which the renderer uploads to
// each SDL renderer that draws it (again after Apply). Pixel coordinates follow
// the game's convention: (0,0) is the bottom-left pixel, y grows upwards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// A rectangle of whole pixels, (x, y) its bottom-left corner.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

class Texture {
public:
    Texture(int width, int height, Color fill = Color::clear());
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG or JPEG; null (and a logged error) when the file cannot be read.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    static std::shared_ptr<Texture> LoadFromMemory(const std::vector<uint8_t>& bytes, const std::string& nameForLog);

    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the program's run; the renderers key their uploads by it.
    uint64_t id() const { return id_; }
    // Grows with every Apply; the renderers upload again when it changes.
    uint64_t version() const { return version_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Bottom row first.
    std::vector<Color32> GetPixels32() const;
    // Needs width × height pixels, bottom row first; anything else is refused.
    bool SetPixels32(const std::vector<Color32>& pixels);
    // Copies `from` of `source` to (destX, destY) here; parts outside either are skipped.
    void ReadPixels(const Texture& source, RectInt from, int destX, int destY);
    // Makes the pixels written since the last Apply visible to the renderers.
    void Apply() { ++version_; }
    // Resizes and clears (an off-screen target that follows the screen).
    void Reinitialize(int width, int height);

    // The file bytes of a PNG of the texture; empty on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;

    // Top row first, four bytes a pixel in R, G, B, A order, as SDL takes them.
    const uint8_t* rowsTopFirst() const { return pixels_.data(); }
    uint8_t* mutableRowsTopFirst() { return pixels_.data(); }

private:
    size_t Offset(int x, int y) const { return (size_t(height_ - 1 - y) * width_ + x) * 4; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
