#pragma once
// Textures shown turned (the start screen's swaying title words, a tilted
// photo), kept as upright textures of the turned picture and copied: SDL's
// software renderer walks a turned textured triangle pixel by pixel many times
// slower than it copies a rectangle. The turned picture is sampled at the
// nearest texel, as SDL's triangles are. A texture that keeps turning is
// sampled again each frame it moves; one at rest is kept.
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Texture;

class TurnedTextures {
public:
    // Larger turned pictures are left to the triangles.
    static constexpr int kMaxSide = 2048;
    // Frames a turned picture is kept after it was last drawn.
    static constexpr int64_t kKeepFrames = 2;

    explicit TurnedTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TurnedTextures() { Clear(); }
    TurnedTextures(const TurnedTextures&) = delete;
    TurnedTextures& operator=(const TurnedTextures&) = delete;

    struct Upright {
        SDL_Texture* texture = nullptr;
        SDL_Rect at{};  // target pixels
    };
    // `quad`: the texture's corners in target pixels with their texture
    // coordinates (SDL's rows), in the order top left, top right, bottom
    // right, bottom left of the texture. False when the quad is not a
    // parallelogram or too large; then it is drawn as triangles.
    bool Get(const Texture& source, const std::array<SDL_Vertex, 4>& quad, Upright& out);

    // Call once a frame.
    void EndFrame();
    void Clear();
    size_t textures() const { return kept_.size(); }

private:
    struct Key {
        uint64_t id, version;
        // Each corner's position from the first corner's whole pixel, and its texture coordinates.
        std::array<float, 16> shape;
        bool operator<(const Key& o) const {
            return id != o.id ? id < o.id : version != o.version ? version < o.version : shape < o.shape;
        }
    };
    struct Kept {
        SDL_Texture* texture = nullptr;
        SDL_Rect box{};  // from the first corner's whole pixel
        int64_t lastUsed = 0;
    };
    bool Make(const Texture& source, const std::array<SDL_Vertex, 4>& quad, const SDL_Point& base, Kept& out);

    SDL_Renderer* renderer_;
    std::map<Key, Kept> kept_;
    std::vector<uint32_t> pixels_;
    int64_t frame_ = 0;
};

}  // namespace engine
