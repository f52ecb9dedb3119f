/*
 * Turns mesh pieces into cached textures and says where on the target to copy them. Get finds the
 * mesh's Picture, rules out what is out of view, hands back flat rectangles, then lets Find choose
 * a kept Raster or Make produce one through Fill and Upload. Fill and Upload share the buffer
 * pixels_, so they must run as a pair. The frame counter drives resting, ageing and eviction, and
 * the fill budget is reset with it, so all of these depend on EndFrame being called after each
 * frame's Get calls.
 */
#include "engine/render/ShapeCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/MeshRasterizer.h"

namespace engine {

namespace {
// Transparent pixels round every texture, so edges blend off and sampling never reaches past them.
constexpr float kPad = 1;

// Applies m first and p second. Only the x and y rows and the x, y and translation columns of m
// are read, so a mesh point's z has no effect.
CameraView::Affine Compose(const CameraView::Affine& p, const Matrix4x4& m) {
    const float m00 = m.at(0, 0), m01 = m.at(0, 1), m03 = m.at(0, 3);
    const float m10 = m.at(1, 0), m11 = m.at(1, 1), m13 = m.at(1, 3);
    return {p.a * m00 + p.b * m10, p.a * m01 + p.b * m11, p.a * m03 + p.b * m13 + p.c,
            p.d * m00 + p.e * m10, p.d * m01 + p.e * m11, p.d * m03 + p.e * m13 + p.f};
}

// The alpha bytes of two texels side by side, read at once.
constexpr uint64_t kPairAlphas = std::endian::native == std::endian::little ? 0xFF000000FF000000u : 0x000000FF000000FFu;
uint64_t PairAlphas(const uint8_t* row, int x) {
    uint64_t pair;
    // memcpy allows an address that is not aligned to eight bytes. Both texels are read, so x + 1
    // must still lie in the row.
    std::memcpy(&pair, row + size_t(x) * 4, 8);
    return pair & kPairAlphas;
}

// Tests the half-open range from..to in pairs, then an odd last texel alone: for 5..10 it reads
// 5-6, 7-8 and then 9.
bool AllOpaque(const uint8_t* row, int from, int to) {
    int x = from;
    for (; x + 2 <= to; x += 2)
        if (PairAlphas(row, x) != kPairAlphas) return false;
    return x == to || row[size_t(x) * 4 + 3] == 255;
}

// The rectangle of texels that holds everything drawn, when every texel in it
// is opaque (a background); empty otherwise.
SDL_Rect OpaqueBox(const std::vector<uint8_t>& pixels, int w, int h) {
    int left = w, top = h, right = -1, bottom = -1;
    size_t drawn = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * size_t(w) * 4;
        auto alpha = [&](int x) { return row[size_t(x) * 4 + 3]; };
        int first = 0, end = w;
        while (first + 2 <= w && PairAlphas(row, first) == 0) first += 2;
        while (first < w && alpha(first) == 0) ++first;
        // Past this check the texel at `first` has some alpha, which is what stops the backward
        // scans below.
        if (first == w) continue;
        while (end - 2 > first && PairAlphas(row, end - 2) == 0) end -= 2;
        while (alpha(end - 1) == 0) --end;
        // A see-through texel between the row's first and last drawn ones leaves no opaque box.
        if (!AllOpaque(row, first, end)) return {};
        drawn += size_t(end - first);
        left = std::min(left, first), right = std::max(right, end - 1);
        top = std::min(top, y), bottom = y;
    }
    // Each row is solid by now, but rows may differ in length or be missing. Comparing the count
    // with the box's area catches that: rows of 10 and 8 texels in a 10 x 2 box give 18, not 20,
    // so there is no opaque box.
    if (drawn == 0 || drawn != size_t(right - left + 1) * size_t(bottom - top + 1)) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Close enough that the texture is copied pixel for pixel.
constexpr float kSameShare = 1e-4f;
bool Same(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b)); }
bool WithinStep(float kept, float wanted) {
    // The product test rejects a mirrored or zero scale before the division. From a kept scale of
    // 1, wanted scales up to 1.03125 pass.
    return kept * wanted > 0 && std::fabs(wanted / kept - 1) <= ShapeCache::kScaleStep;
}

float Fraction(float v) { return v - std::floor(v); }
bool SamePhase(Vector2 a, Vector2 b) {
    // Phases wrap round, so 0.9999 and 0.0001 must count as near: their difference plus a half is
    // 1.4998, its fraction 0.4998, which is 0.0002 from a half.
    auto near = [](float p, float q) { return std::fabs(Fraction(p - q + 0.5f) - 0.5f) < 1e-3f; };
    return near(a.x, b.x) && near(a.y, b.y);
}

// Undoes texel = scale * local + origin for an unturned picture; neither scale may be zero.
Vector2 Local(Vector2 texel, float sx, float sy, Vector2 origin) {
    return {(texel.x - origin.x) / sx, (texel.y - origin.y) / sy};
}

// The whole pixels of an unturned picture (scale, origin) that `view` shows,
// seen through `a`, within the picture's own w x h.
SDL_Rect Shown(float scaleX, float scaleY, Vector2 origin, int w, int h, const CameraView::Affine& a,
               const SDL_Rect& view) {
    // Takes a target coordinate back to local units through the current transform, then on to the
    // picture's texels. A mirrored scale swaps the two ends, hence the min and max.
    auto across = [](float from, float to, float scale, float shift, float at, float ownScale) {
        const float p = scale * (from - shift) / ownScale + at, q = scale * (to - shift) / ownScale + at;
        return std::pair{std::min(p, q), std::max(p, q)};
    };
    const auto [x0, x1] = across(float(view.x), float(view.x + view.w), scaleX, a.c, origin.x, a.a);
    const auto [y0, y1] = across(float(view.y), float(view.y + view.h), scaleY, a.f, origin.y, a.e);
    // Rounding outwards keeps partly shown pixels, and clamping gives a zero size when the view
    // lies wholly to one side of the picture.
    const int left = std::clamp(int(std::floor(x0)), 0, w), right = std::clamp(int(std::ceil(x1)), 0, w);
    const int top = std::clamp(int(std::floor(y0)), 0, h), bottom = std::clamp(int(std::ceil(y1)), 0, h);
    return {left, top, right - left, bottom - top};
}
}  // namespace

// The shown part is worked out at the kept texture's scale and origin, so it can be compared
// directly with left and top. Reading only a and e is enough, since Make never windows a turned
// picture.
bool ShapeCache::Covers(const Raster& r, const Wanted& wanted) {
    if (!r.windowed) return true;
    const SDL_Rect shown =
        Shown(r.linear.a, r.linear.e, r.origin, r.wholeWidth, r.wholeHeight, wanted.toPixels, wanted.view);
    return shown.x >= r.left && shown.y >= r.top && shown.x + shown.w <= r.left + r.width &&
           shown.y + shown.h <= r.top + r.height;
}

float ShapeCache::Linear::norm() const { return std::max(std::hypot(a, d), std::hypot(b, e)); }

Vector2 ShapeCache::Linear::Inverse(Vector2 p) const {
    const float det = a * e - b * d;
    return {(e * p.x - b * p.y) / det, (a * p.y - d * p.x) / det};
}

float ShapeCache::Linear::Distance(const Linear& o) const {
    const float n = norm();
    // A zero matrix has no scale to measure against, so it counts as far from everything and the
    // division is avoided.
    if (n <= 0) return 1e30f;
    return std::max({std::fabs(a - o.a), std::fabs(b - o.b), std::fabs(d - o.d), std::fabs(e - o.e)}) / n;
}

// With a zero norm only an identical matrix passes. A new Picture starts with a zero matrix, so
// its first request counts as a change and starts its resting time.
bool ShapeCache::Linear::Near(const Linear& o, float share) const {
    const float limit = share * norm();
    return std::fabs(a - o.a) <= limit && std::fabs(b - o.b) <= limit && std::fabs(d - o.d) <= limit &&
           std::fabs(e - o.e) <= limit;
}

ShapeCache::ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // Fill passes this on to the rasteriser, so that a cached picture covers the same pixels as
    // its triangles would. A null renderer or a failed query leaves it false.
    wholePixelCorners_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

size_t ShapeCache::textures() const {
    size_t n = 0;
    for (const auto& [mesh, picture] : pictures_) n += picture.rasters.size();
    return n;
}

ShapeCache::Picture& ShapeCache::PictureOf(const MeshPiece& piece) {
    // A new entry has an empty owner, which cannot match because Get has already turned away
    // pieces without one, so the branch below also sets up new entries. While the owner stays the
    // same, bounds and flat are not worked out again: a mesh must not change under its owner.
    Picture& p = pictures_[piece.mesh];
    // The same address may now hold another mesh: the one it held went with its owner.
    if (p.owner.owner_before(piece.owner) || piece.owner.owner_before(p.owner) || p.owner.expired()) {
        for (Raster& r : p.rasters) Drop(r);
        p.rasters.clear();
        p.owner = piece.owner;
        p.bounds = piece.mesh->Bounds();
        p.flat = GeometryBatch::AsFlatQuad(*piece.mesh, p.quad);
    }
    return p;
}

// Compares with the stored request and replaces it only on a real change, so a slow drift adds up
// until it counts as movement. A picture that last changed in frame 10 rests from frame 18.
bool ShapeCache::Resting(Picture& p, const Wanted& wanted) {
    const bool same = p.linear.Near(wanted.linear, kSameShare) && Same(p.opacity, wanted.opacity) &&
                      SamePhase(p.phase, wanted.phase);
    if (!same) {
        p.linear = wanted.linear, p.opacity = wanted.opacity, p.phase = wanted.phase;
        p.restingSince = frame_;
    }
    return frame_ - p.restingSince >= kRestFrames;
}

ShapeCache::Raster* ShapeCache::Find(Picture& picture, const Wanted& wanted, Raster*& standIn) {
    // This runs before the search because it records the request, which must happen even when an
    // exact texture is found.
    const bool resting = Resting(picture, wanted);
    Raster* near = nullptr;
    Raster* shifted = nullptr;  // the same but for where it falls between pixels
    standIn = nullptr;
    float standInDistance = 0;
    for (Raster& r : picture.rasters) {
        // Corners stretches unturned textures but copies turned ones at their own size, so one
        // kind cannot stand in for the other.
        if (r.linear.turned() != wanted.linear.turned() || !Covers(r, wanted)) continue;
        const float distance = r.linear.Distance(wanted.linear);
        // A stand-in is drawn at the wanted fade through its tint, which can lower its opacity but not raise it.
        const bool mayStandIn =
            r.opacity + 1e-3f >= wanted.opacity &&
            (r.linear.turned() ? distance <= kStandInTurnShare
                               : r.linear.a * wanted.linear.a > 0 && r.linear.e * wanted.linear.e > 0);
        if (mayStandIn && (!standIn || distance < standInDistance)) standIn = &r, standInDistance = distance;
        const bool sameSize = r.linear.Near(wanted.linear, kSameShare);
        if (sameSize && Same(r.opacity, wanted.opacity)) {
            // Scale, opacity and pixel phase all match, so nothing better can be found and the
            // search ends.
            if (SamePhase(r.phase, wanted.phase)) return &r;
            shifted = &r;
        }
        const bool nearSize =
            sameSize || (r.linear.turned() ? r.linear.Near(wanted.linear, kTurnStep)
                                           : WithinStep(r.linear.a, wanted.linear.a) &&
                                                 WithinStep(r.linear.e, wanted.linear.e));
        // Among textures within a step, the one filled last wins.
        if (nearSize && WithinStep(r.opacity, wanted.opacity) && (!near || r.made > near->made)) near = &r;
    }
    // A scale or fade on the move keeps the near texture; one at rest gets its
    // own, except that a large picture only shifted by part of a pixel is not
    // worth filling again.
    if (shifted && size_t(shifted->width) * size_t(shifted->height) > kRefillShiftedPixels) return shifted;
    return resting ? nullptr : near;
}

ShapeCache::Raster* ShapeCache::Make(const MeshPiece& piece, Picture& picture, const Wanted& wanted) {
    const Linear& linear = wanted.linear;
    const Rect b = picture.bounds;
    // All four corners are needed, since a turn or a mirrored scale can make any of them the
    // outermost.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{b.xMin(), b.yMin()}, Vector2{b.xMax(), b.yMin()}, Vector2{b.xMax(), b.yMax()},
                           Vector2{b.xMin(), b.yMax()}}) {
        const Vector2 p = linear.Apply(corner);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // The texture's corner falls on a whole pixel of the target.
    const Vector2 origin{kPad - x0 + Fraction(wanted.phase.x - (kPad - x0)),
                         kPad - y0 + Fraction(wanted.phase.y - (kPad - y0))};
    const int w = int(std::ceil(origin.x + x1 + kPad)), h = int(std::ceil(origin.y + y1 + kPad));
    SDL_Rect window{0, 0, w, h};
    const double viewPixels = double(wanted.view.w) * double(wanted.view.h);
    // The areas are compared as doubles because the product of two large sides could overflow an
    // int. For a 1280 x 720 view the limit is 1,843,200 pixels, so a 3000 x 700 picture is
    // windowed.
    if (w > kMaxSide || h > kMaxSide || double(w) * double(h) > kWindowedViews * viewPixels) {
        // Shown understands only scales and shifts, so a large turned picture gets no texture and
        // Get answers TooLarge.
        if (linear.turned()) return nullptr;
        const SDL_Rect shown = Shown(linear.a, linear.e, origin, w, h, wanted.toPixels, wanted.view);
        const int left = std::max(0, shown.x - kWindowMargin), top = std::max(0, shown.y - kWindowMargin);
        // The margin is cut off at the picture's edges. In a picture 3000 wide, a shown part from
        // 500 to 1780 gives a window from 244 to 2036, 1792 wide.
        window = {left, top, std::min(w, shown.x + shown.w + kWindowMargin) - left,
                  std::min(h, shown.y + shown.h + kWindowMargin) - top};
    }
    if (window.w <= 0 || window.h <= 0 || window.w > kMaxSide || window.h > kMaxSide) return nullptr;
    Raster r;
    r.windowed = window.w != w || window.h != h;
    r.wholeWidth = w;
    r.wholeHeight = h;
    r.left = window.x;
    r.top = window.y;
    r.linear = linear;
    r.opacity = wanted.opacity;
    r.origin = origin;
    r.phase = wanted.phase;
    r.width = window.w;
    r.height = window.h;
    r.made = r.lastUsed = frame_;
    // Making room erases rasters, so pointers that Find returned for this picture must not be used
    // from here on.
    MakeRoom(picture);
    filledThisFrame_ += size_t(r.width) * size_t(r.height);
    Fill(piece, r);
    return Upload(picture, r);
}

void ShapeCache::Fill(const MeshPiece& piece, const Raster& r) {
    // The buffer keeps its size between fills, so a fill clears only what it uses, and only once.
    const size_t bytes = size_t(r.width) * size_t(r.height) * 4;
    const bool zeroed = pixels_.size() < bytes;
    // Clearing before the resize makes every byte zero. A buffer that is already large enough
    // still holds the last picture, so the rasteriser is told to clear it instead.
    if (zeroed) {
        pixels_.clear();
        pixels_.resize(bytes);
    }
    // Subtracting left and top moves the window's first pixel to column and row 0 of the buffer.
    const CameraView::Affine place{r.linear.a, r.linear.b, r.origin.x - float(r.left),
                                   r.linear.d, r.linear.e, r.origin.y - float(r.top)};
    // Windows keep their pixels as ARGB; a texture in the same order is copied without reordering.
    RasterizeMesh(*piece.mesh, place, r.width, r.height, pixels_,
                  {.wholePixelCorners = wholePixelCorners_, .opacity = r.opacity, .blueFirst = true, .clear = !zeroed});
}

ShapeCache::Raster* ShapeCache::Upload(Picture& picture, Raster r) {
    const int w = r.width, h = r.height;
    // An opaque picture is copied as its opaque part alone, unblended.
    const SDL_Rect opaque = OpaqueBox(pixels_, w, h);
    r.parts = opaque.w > 0 ? std::vector<CoveragePart>{{opaque, true}} : SplitByCoverage(pixels_.data(), w, h, kTile);
    r.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    // On failure nothing has been stored or counted yet, so returning null leaves the cache
    // consistent and Get falls back to triangles.
    if (!r.texture) {
        Log::Error("Cannot keep a {}x{} picture as a texture: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(r.texture, nullptr, pixels_.data(), w * 4);
    // Swapping with an empty vector gives the memory back, which clear() would not do. It has to
    // come after the pixels are copied into the texture.
    if (pixels_.capacity() > kKeptFillBytes) std::vector<uint8_t>().swap(pixels_);
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    // Only a picture on the move is copied scaled, and then only for a few
    // frames: SDL's software renderer scales at the nearest texel several times faster.
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeNearest);
    // Drop subtracts the same product, so width and height must not change while the raster is
    // kept.
    bytes_ += size_t(w) * size_t(h) * 4;
    picture.rasters.push_back(r);
    KeepWithinBound();
    // The address is taken after the trim, which may erase older rasters of this same picture and
    // shift the rest. The new one survives because it was last used in the current frame.
    return &picture.rasters.back();
}

ShapeCache::Outcome ShapeCache::Get(const MeshPiece& piece, float opacity, const CameraView::Affine& toPixels,
                                    const SDL_Rect& view, Drawn& out) {
    if (!piece.mesh || piece.mesh->indices.empty()) return Outcome::Unseen;
    if (!piece.owner) return Outcome::TooLarge;  // nothing says when it changes: drawn as triangles
    Picture& picture = PictureOf(piece);
    const CameraView::Affine a = Compose(toPixels, piece.transform);
    const Rect b = picture.bounds;
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    for (Vector2 c : {Vector2{b.xMin(), b.yMin()}, Vector2{b.xMax(), b.yMin()}, Vector2{b.xMax(), b.yMax()},
                      Vector2{b.xMin(), b.yMax()}}) {
        const Vector2 p = a.Apply(c);
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // The bounding box may touch the view's edge and still count as seen. Testing this before any
    // search or fill means pictures out of view cost no texture.
    if (right < float(view.x) || left > float(view.x + view.w) || bottom < float(view.y) ||
        top > float(view.y + view.h))
        return Outcome::Unseen;
    if (picture.flat) {
        // Points into the cache's own entry, so it holds only until that entry is erased or set up
        // again for another owner.
        out.rectangle = &picture.quad;
        return Outcome::Rectangle;
    }
    // The texture is filled through the transform's own scales and turn, and copied straight.
    const float along = std::fabs(a.a) + std::fabs(a.e);
    const bool turned = std::fabs(a.b) > 1e-4f * along || std::fabs(a.d) > 1e-4f * along;
    const Linear linear{a.a, turned ? a.b : 0, turned ? a.d : 0, a.e};
    // A picture squashed to a line has no area to show. Leaving here also keeps zero scales away
    // from the divisions in Shown and Local.
    if (std::fabs(linear.a * linear.e - linear.b * linear.d) < 1e-9f) return Outcome::Unseen;
    const Wanted wanted{linear, std::clamp(opacity, 0.0f, 1.0f), {Fraction(a.c), Fraction(a.f)}, a, view};
    Raster* standIn = nullptr;
    Raster* r = Find(picture, wanted, standIn);
    // The budget is checked before a fill and not against its size, so the last fill of a frame
    // may run past it.
    if (!r && standIn && filledThisFrame_ >= kFillBudgetPixels) r = standIn;
    if (!r) r = Make(piece, picture, wanted);
    // Reached both when the size limits rule a texture out and when SDL could not create one.
    if (!r) return Outcome::TooLarge;
    r->lastUsed = frame_;
    // The fade already in the texture may differ from the wanted one: a texture filled at 0.8 and
    // wanted at 0.5 leaves 0.5 / 0.8 = 0.625 for the caller to apply.
    out.opacity = r->opacity;
    out.texture = r->texture;
    out.parts.clear();
    for (const CoveragePart& part : r->parts) {
        const SDL_Rect& t = part.texels;
        // Texels become shares of the texture's size: a part at x 64, 64 wide, in a texture 256
        // wide gives 0.25 and 0.25.
        out.parts.push_back({{float(t.x) / float(r->width), float(t.y) / float(r->height), float(t.w) / float(r->width),
                              float(t.h) / float(r->height)},
                             part.opaque,
                             Corners(*r, picture, wanted, t)});
    }
    return Outcome::Drawn;
}

std::array<Vector2, 4> ShapeCache::Corners(const Raster& r, const Picture& picture, const Wanted& wanted,
                                           const SDL_Rect& part) {
    // Parts are counted from the texture's corner, while the origin belongs to the whole picture,
    // so the window's offset is added first.
    const float x0 = float(r.left + part.x), y0 = float(r.top + part.y);
    const float x1 = x0 + float(part.w), y1 = y0 + float(part.h);
    const std::array<Vector2, 4> texels{Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}};
    std::array<Vector2, 4> corners;
    if (!r.linear.turned()) {
        for (size_t i = 0; i < 4; ++i)
            corners[i] = wanted.toPixels.Apply(Local(texels[i], r.linear.a, r.linear.e, r.origin));
        return corners;
    }
    const Vector2 middle = picture.bounds.center();
    const Vector2 shownAt = wanted.toPixels.Apply(middle);
    const Vector2 keptAt = r.origin + r.linear.Apply(middle);
    // Only a shift is applied, so the texture stays upright and unscaled with its middle in the
    // right place. With the middle kept at texel (51, 41) and shown at (300, 200), texel (0, 0)
    // lands at (249, 159).
    for (size_t i = 0; i < 4; ++i) corners[i] = shownAt + (texels[i] - keptAt);
    return corners;
}

void ShapeCache::MakeRoom(Picture& picture) {
    while (picture.rasters.size() >= kRastersPerPicture) {
        auto oldest = std::min_element(picture.rasters.begin(), picture.rasters.end(),
                                       [](const Raster& x, const Raster& y) { return x.lastUsed < y.lastUsed; });
        Drop(*oldest);
        picture.rasters.erase(oldest);
    }
}

// The raster stays in its list, so the caller must erase it. Dropping it twice would subtract its
// bytes twice.
void ShapeCache::Drop(Raster& r) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    bytes_ -= size_t(r.width) * size_t(r.height) * 4;
    r.texture = nullptr;
}

void ShapeCache::KeepWithinBound() {
    // A 1024 x 1024 texture takes 4 MiB, so ten of them just fit. Each round drops the least
    // recently used texture of any picture.
    while (bytes_ > kMemoryBound) {
        Picture* oldestPicture = nullptr;
        size_t oldest = 0;
        for (auto& [mesh, picture] : pictures_)
            for (size_t i = 0; i < picture.rasters.size(); ++i)
                if (!oldestPicture || picture.rasters[i].lastUsed < oldestPicture->rasters[oldest].lastUsed) {
                    oldestPicture = &picture;
                    oldest = i;
                }
        // What this frame draws stays, even over the bound.
        if (!oldestPicture || oldestPicture->rasters[oldest].lastUsed >= frame_) return;
        Drop(oldestPicture->rasters[oldest]);
        // Only the raster goes. A picture left without any stays in the map until EndFrame, so the
        // reference Get is holding remains valid.
        oldestPicture->rasters.erase(oldestPicture->rasters.begin() + long(oldest));
    }
}

void ShapeCache::EndFrame() {
    // Once the counter moves on, textures drawn in the frame just ended may be evicted by
    // KeepWithinBound.
    ++frame_;
    filledThisFrame_ = 0;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        auto& rasters = it->second.rasters;
        for (auto r = rasters.begin(); r != rasters.end();) {
            // A texture last drawn in frame 10 goes when the counter reaches 131.
            if (frame_ - r->lastUsed > kKeepFrames) {
                Drop(*r);
                r = rasters.erase(r);
            } else {
                ++r;
            }
        }
        // A rectangle keeps no texture, only what it is, while its owner lives.
        const bool gone = rasters.empty() && (!it->second.flat || it->second.owner.expired());
        it = gone ? pictures_.erase(it) : std::next(it);
    }
}

// The destructor calls this too, so the renderer must outlive the cache: SDL destroys a renderer's
// textures along with it.
void ShapeCache::Clear() {
    for (auto& [mesh, picture] : pictures_)
        for (Raster& r : picture.rasters) Drop(r);
    pictures_.clear();
    bytes_ = 0;
}

}  // namespace engine
