#pragma once
// The SDL textures one renderer holds for the game's textures: uploaded when
// first drawn and again after Apply, a grey copy for grey materials, and the
// targets that cameras draw into. Entries nobody drew for a while are freed,
// so textures that are gone take their uploads with them.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture as SDL draws it; null (logged) when it cannot be made.
    SDL_Texture* Get(const Texture& texture, bool gray);
    // Every texel of the texture as last uploaded is opaque, so it may be copied unblended.
    bool Opaque(const Texture& texture, bool gray) const;
    // A render target of the texture's size for a camera to draw into.
    SDL_Texture* Target(const Texture& texture);
    // Frees entries unused for `keepFrames` frames; call once a frame.
    void EndFrame(int keepFrames = 600);
    void Clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* sdl = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
        bool opaque = false;
    };
    enum class Kind : uint64_t { Picture = 0, Gray = 1, Target = 2 };
    static uint64_t Key(const Texture& t, Kind kind);
    Entry& Fresh(const Texture& t, Kind kind, int access);
    void Upload(const Texture& t, Entry& e, bool gray);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
    int64_t frame_ = 0;
};

}  // namespace engine
