/*
 * Samples a turned textured quad into an upright SDL texture on the CPU and hands back that
 * texture with the rectangle to copy it to. Get builds a key from the source's id and version and
 * the quad's shape, and calls Make only when no kept picture has that key. Both stamp the picture
 * with the current frame, and EndFrame destroys those not asked for lately. A false result leaves
 * `out` untouched, and the caller has to draw the quad another way.
 */
#include "engine/render/TurnedTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr float kParallelSlack = 0.01f;  // pixels, and texture coordinates in thousandths of it

// In a parallelogram corner 2 equals corner 1 + corner 3 - corner 0. With corners (0,0), (10,2)
// and (-2,10) it must lie at (8,12). The texture coordinates must fit the same way, because Make
// derives everything from corners 0, 1 and 3.
bool Parallelogram(const std::array<SDL_Vertex, 4>& q) {
    auto near = [](float a, float b, float slack) { return std::fabs(a - b) <= slack; };
    const SDL_FPoint p0 = q[0].position, p1 = q[1].position, p2 = q[2].position, p3 = q[3].position;
    const SDL_FPoint t0 = q[0].tex_coord, t1 = q[1].tex_coord, t2 = q[2].tex_coord, t3 = q[3].tex_coord;
    return near(p2.x, p1.x + p3.x - p0.x, kParallelSlack) && near(p2.y, p1.y + p3.y - p0.y, kParallelSlack) &&
           near(t2.x, t1.x + t3.x - t0.x, kParallelSlack / 1000) && near(t2.y, t1.y + t3.y - t0.y, kParallelSlack / 1000);
}

// R, G, B, A bytes to the window's ARGB order.
uint32_t Argb(const uint8_t* rgba) {
    return uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]);
}
}  // namespace

bool TurnedTextures::Get(const Texture& source, const std::array<SDL_Vertex, 4>& quad, Upright& out) {
    if (!Parallelogram(quad)) return false;
    // Only the offset from a whole pixel enters the key, so a quad moved by whole pixels finds the
    // same picture: x = 100.25 and x = 107.25 both give 0.25.
    const SDL_Point base{int(std::floor(quad[0].position.x)), int(std::floor(quad[0].position.y))};
    Key key{source.id(), source.version(), {}};
    for (size_t i = 0; i < 4; ++i) {
        key.shape[i * 4 + 0] = quad[i].position.x - float(base.x);
        key.shape[i * 4 + 1] = quad[i].position.y - float(base.y);
        key.shape[i * 4 + 2] = quad[i].tex_coord.x;
        key.shape[i * 4 + 3] = quad[i].tex_coord.y;
    }
    auto it = kept_.find(key);
    if (it == kept_.end()) {
        Kept made;
        // A failure is not stored, so the next call with this quad tries again.
        if (!Make(source, quad, base, made)) return false;
        it = kept_.emplace(key, made).first;
    }
    it->second.lastUsed = frame_;
    const SDL_Rect& box = it->second.box;
    out = {it->second.texture, {base.x + box.x, base.y + box.y, box.w, box.h}};
    return true;
}

bool TurnedTextures::Make(const Texture& source, const std::array<SDL_Vertex, 4>& quad, const SDL_Point& base,
                          Kept& out) {
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (const SDL_Vertex& v : quad) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    const int w = int(std::ceil(right)) - x0, h = int(std::ceil(bottom)) - y0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    // A pixel centre p = corner 0 + s * across + t * down, for s and t in [0, 1).
    const SDL_FPoint o = quad[0].position;
    const float ax = quad[1].position.x - o.x, ay = quad[1].position.y - o.y;
    const float dx = quad[3].position.x - o.x, dy = quad[3].position.y - o.y;
    const float det = ax * dy - ay * dx;
    // Without area the two edges do not span the plane, and the divisions by det below would have
    // no usable result.
    if (std::fabs(det) < 1e-6f) return false;
    const SDL_FPoint uv0 = quad[0].tex_coord;
    const float uAcross = quad[1].tex_coord.x - uv0.x, vAcross = quad[1].tex_coord.y - uv0.y;
    const float uDown = quad[3].tex_coord.x - uv0.x, vDown = quad[3].tex_coord.y - uv0.y;
    const int tw = source.width(), th = source.height();
    const uint8_t* texels = source.rowsTopFirst();
    // The buffer is reused between calls; filling it with 0 makes the pixels outside the quad
    // transparent and clears the previous picture.
    pixels_.assign(size_t(w) * size_t(h), 0);
    // s and t, and with them the texel, move by the same steps from pixel to pixel along a row.
    const float sStep = dy / det, tStep = -ay / det;
    const float uStep = (sStep * uAcross + tStep * uDown) * float(tw), vStep = (sStep * vAcross + tStep * vDown) * float(th);
    for (int y = 0; y < h; ++y) {
        // The 0.5 samples at the pixel's centre. Each row starts from a fresh calculation, so
        // rounding from the added steps does not build up down the picture.
        const float px = float(x0) + 0.5f - o.x, py = float(y0 + y) + 0.5f - o.y;
        float s = (px * dy - py * dx) / det, t = (ax * py - ay * px) / det;
        float u = (uv0.x + s * uAcross + t * uDown) * float(tw), v = (uv0.y + s * vAcross + t * vDown) * float(th);
        uint32_t* row = pixels_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, s += sStep, t += tStep, u += uStep, v += vStep) {
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            // Rounding or texture coordinates outside 0 to 1 can put u or v past the edge;
            // clamping keeps the read inside the source.
            const int tx = std::clamp(int(u), 0, tw - 1), ty = std::clamp(int(v), 0, th - 1);
            row[x] = Argb(texels + (size_t(ty) * size_t(tw) + size_t(tx)) * 4);
        }
    }
    out.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!out.texture) {
        Log::Error("Cannot keep a turned {}x{} texture: {}", w, h, SDL_GetError());
        return false;
    }
    SDL_UpdateTexture(out.texture, nullptr, pixels_.data(), w * 4);
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    // The box is stored relative to base, so Get can add the base of a later quad that shares the
    // key.
    out.box = {x0 - base.x, y0 - base.y, w, h};
    out.lastUsed = frame_;
    return true;
}

void TurnedTextures::EndFrame() {
    ++frame_;
    for (auto it = kept_.begin(); it != kept_.end();) {
        // With kKeepFrames 2, a picture last used in frame 5 survives frames 6 and 7 and is
        // destroyed when frame_ becomes 8.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
}

void TurnedTextures::Clear() {
    for (auto& [key, kept] : kept_) SDL_DestroyTexture(kept.texture);
    kept_.clear();
}

}  // namespace engine
