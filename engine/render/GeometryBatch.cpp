/*
 * Turns meshes and texture parts into SDL draw calls in the order they arrive. Add and AddTexture
 * make pixel-space vertices, drop what is out of view and try the rectangle paths first; what
 * those refuse is queued as triangles. The queue holds one run that shares a texture and an
 * opacity flag. A change of either, or a rectangle about to be drawn directly, flushes it first,
 * so that the painting order holds. The last run stays queued until the caller flushes it.
 */
#include "engine/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Serves pixel positions and texture coordinates alike; for the latter, 0.001 is about one texel
// of a texture 1000 wide.
constexpr float kPixelEpsilon = 1e-3f;

// Rounds to the nearest step: 0.5 gives 127.5 and so 128, where a bare cast would cut it to 127.
// Clamping first keeps the result within a byte.
Uint8 Byte(float v) { return Uint8(std::lround(Mathf::Clamp01(v) * 255.0f)); }
SDL_Color Bytes(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Near(float a, float b) { return std::fabs(a - b) <= kPixelEpsilon; }

bool IsQuad(const MeshData& m) {
    // This form of std::equal compares lengths too, so a mesh with more or fewer than six indices
    // is no quad.
    return m.vertices.size() == 4 && std::equal(m.indices.begin(), m.indices.end(), kQuadIndices, kQuadIndices + 6);
}

// Its sides run along the pixel rows and columns.
bool Upright(const std::array<SDL_Vertex, 4>& v) {
    auto x = [&](int i) { return v[size_t(i)].position.x; };
    auto y = [&](int i) { return v[size_t(i)].position.y; };
    // The corners go round the edge, so side 0-1 either lies level (first case) or, after a
    // quarter turn, stands upright (second case). Mirrored quads pass as well.
    return (Near(y(0), y(1)) && Near(x(1), x(2)) && Near(y(2), y(3)) && Near(x(3), x(0))) ||
           (Near(x(0), x(1)) && Near(y(1), y(2)) && Near(x(2), x(3)) && Near(y(3), y(0)));
}

// The texture runs along the same rows and columns, unturned.
bool TextureUpright(const std::array<SDL_Vertex, 4>& v) {
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j) {
            // Corners in one pixel column must share u, and corners in one row must share v. A
            // picture given a quarter turn fails, since its u changes down a column; a mirrored
            // one passes and is flipped in CopyRect.
            if (Near(v[i].position.x, v[j].position.x) && !Near(v[i].tex_coord.x, v[j].tex_coord.x)) return false;
            if (Near(v[i].position.y, v[j].position.y) && !Near(v[i].tex_coord.y, v[j].tex_coord.y)) return false;
        }
    return true;
}

// The rectangle of whole pixels a drawn rectangle covers (pixel centres inside).
SDL_Rect Snapped(const SDL_FRect& r) {
    // Rounds both edges and not the size, so that rectangles sharing an edge meet without a gap or
    // an overlap: x 0.4 with width 1.2 covers pixels 0 and 1, and a neighbour that starts at 1.6
    // begins at pixel 2.
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    return {x0, y0, int(std::lround(r.x + r.w)) - x0, int(std::lround(r.y + r.h)) - y0};
}

// Keeps sampling half a texel inside the texture.
void InsetTexture(SDL_Texture* texture, SDL_Vertex* vertices, size_t count) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // For a texture 64 wide the margin is 0.5 / 64, about 0.0078, the centre of the outermost
    // texel. At a width of 1 both limits are 0.5, so the bounds given to clamp do not cross.
    const float du = 0.5f / float(w), dv = 0.5f / float(h);
    for (size_t i = 0; i < count; ++i) {
        vertices[i].tex_coord.x = std::clamp(vertices[i].tex_coord.x, du, 1 - du);
        vertices[i].tex_coord.y = std::clamp(vertices[i].tex_coord.y, dv, 1 - dv);
    }
}
}  // namespace

// Compares the summed area of the triangles with that of their bounding box. `quad` is written
// only once every test has passed, so it keeps its old content when the answer is false.
bool GeometryBatch::AsFlatQuad(const MeshData& mesh, MeshData& quad) {
    if (mesh.vertices.empty() || mesh.indices.size() % 3 != 0) return false;
    const Color color = mesh.vertices[0].color;
    for (const Vertex& v : mesh.vertices)
        if (v.color != color) return false;
    const Rect box = mesh.Bounds();
    double area = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const int count = int(mesh.vertices.size());
        // The indices are used to read vertices just below, and this runs apart from Add, so it
        // needs a range check of its own.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) return false;
        const Vector2 p = mesh.vertices[size_t(a)].position, q = mesh.vertices[size_t(b)].position,
                      r = mesh.vertices[size_t(c)].position;
        // Half the cross product of two edges, made positive so that the winding does not matter.
        // A 10 by 4 rectangle cut in two gives 20 + 20 = 40, the area of its box.
        area += std::fabs(double(q.x - p.x) * double(r.y - p.y) - double(q.y - p.y) * double(r.x - p.x)) / 2;
    }
    const double boxArea = double(box.width) * double(box.height);
    // The slack is relative: a 100 by 50 box may be off by 0.5 out of 5000. A box without area is
    // refused, as there is nothing to compare with.
    if (boxArea <= 0 || std::fabs(area - boxArea) > 1e-4 * boxArea) return false;
    quad.Clear();
    for (Vector2 corner : {Vector2{box.xMin(), box.yMin()}, Vector2{box.xMax(), box.yMin()},
                           Vector2{box.xMax(), box.yMax()}, Vector2{box.xMin(), box.yMax()}})
        quad.vertices.push_back({corner, color, {}});
    quad.indices.assign(kQuadIndices, kQuadIndices + 6);
    return true;
}

// Tests the bounding box and not the shape, so a slanted quad near a corner of the view may pass
// though none of it shows. Boxes that only touch the view count as seen. Reads the first vertex
// unasked, so `count` must be at least 1.
bool GeometryBatch::Seen(const SDL_Vertex* vertices, size_t count) const {
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (size_t i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].position.x), right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y), bottom = std::max(bottom, vertices[i].position.y);
    }
    return right >= float(view_.x) && left <= float(view_.x + view_.w) && bottom >= float(view_.y) &&
           top <= float(view_.y + view_.h);
}

void GeometryBatch::Add(const MeshData& mesh, SDL_Texture* texture, const CameraView::Affine& toPixels,
                        bool opaqueTexture, const Texture* source) {
    if (mesh.indices.empty()) return;
    const int count = int(mesh.vertices.size());
    // One bad index drops the whole mesh. Passing this loop also proves that there is at least one
    // vertex, which Seen relies on.
    for (int i : mesh.indices)
        if (i < 0 || i >= count) {
            Log::Error("A mesh of {} vertices names vertex {}; it is not drawn", count, i);
            return;
        }
    scratch_.clear();
    // Starts from the texels (a mesh without a texture has none to ask about) and is then narrowed
    // by the alpha of each vertex.
    bool opaque = texture == nullptr || opaqueTexture;
    for (const Vertex& v : mesh.vertices) {
        const Vector2 p = toPixels.Apply(v.position);
        const SDL_Color c = Bytes(v.color);
        opaque = opaque && c.a == 255;
        // Mesh coordinates count v from the bottom, SDL's from the top row, hence 1 - v.
        scratch_.push_back({{p.x, p.y}, c, {v.uv.x, 1.0f - v.uv.y}});
    }
    if (!Seen(scratch_.data(), scratch_.size())) return;
    if (IsQuad(mesh)) {
        Quad q;
        // Set only for textured quads; FillRect judges a flat one by the alpha of its colour.
        q.opaque = texture && opaque;
        std::copy(scratch_.begin(), scratch_.end(), q.corners.begin());
        if (DrawUpright(q, texture)) return;
        // Tried only after the upright path has refused. If this fails too, scratch_ is still
        // untouched and the quad goes on as plain triangles.
        if (texture && source && DrawTurnedCopy(q, *source)) return;
    }
    if (texture) InsetTexture(texture, scratch_.data(), scratch_.size());
    // Only flat triangles are queued as opaque. For a textured run Flush leaves the texture's own
    // blend mode alone, so the flag would gain nothing and would split runs.
    Queue(scratch_.data(), scratch_.size(), mesh.indices.data(), mesh.indices.size(), texture, opaque && !texture);
}

void GeometryBatch::AddTexture(SDL_Texture* texture, const SDL_FRect& part, const std::array<Vector2, 4>& corners,
                               Color tint, bool opaque) {
    const SDL_Color c = Bytes(tint);
    if (c.a == 0) return;
    const float u0 = part.x, v0 = part.y, u1 = part.x + part.w, v1 = part.y + part.h;
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad q;
    q.opaque = opaque && c.a == 255;
    for (size_t i = 0; i < 4; ++i) q.corners[i] = {{corners[i].x, corners[i].y}, c, {uv[i][0], uv[i][1]}};
    // An unseen quad stops at the first test, so DrawUpright, which draws as it answers, runs only
    // for one that may show.
    if (!Seen(q.corners.data(), 4) || DrawUpright(q, texture)) return;
    AddTurned(texture, q);
}

void GeometryBatch::AddTurned(SDL_Texture* texture, const Quad& quad) {
    // SDL's triangle drawer walks each triangle's bounding box and loses
    // precision over long edges: a grid of small cells covers the quad instead.
    const auto& c = quad.corners;
    auto length = [](const SDL_FPoint& a, const SDL_FPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // A top edge of 200 pixels gives ceil(200 / 96) = 3 cells. An edge of no length still gets
    // one, which keeps the divisions below from dividing by zero.
    const int across = std::max(1, int(std::ceil(length(c[0].position, c[1].position) / kTurnedCell)));
    const int down = std::max(1, int(std::ceil(length(c[0].position, c[3].position) / kTurnedCell)));
    // Blends the four corners: s runs from corner 0 to corner 1 and t from corner 0 to corner 3,
    // so at(1, 1) is corner 2.
    auto at = [&](float s, float t) {
        auto mix = [&](float v0, float v1, float v2, float v3) {
            return (1 - t) * ((1 - s) * v0 + s * v1) + t * ((1 - s) * v3 + s * v2);
        };
        // The colour is taken from corner 0 unmixed, which is right because AddTexture gives all
        // four corners the same tint.
        SDL_Vertex v = c[0];
        v.position = {mix(c[0].position.x, c[1].position.x, c[2].position.x, c[3].position.x),
                      mix(c[0].position.y, c[1].position.y, c[2].position.y, c[3].position.y)};
        v.tex_coord = {mix(c[0].tex_coord.x, c[1].tex_coord.x, c[2].tex_coord.x, c[3].tex_coord.x),
                       mix(c[0].tex_coord.y, c[1].tex_coord.y, c[2].tex_coord.y, c[3].tex_coord.y)};
        return v;
    };
    grid_.clear();
    for (int j = 0; j <= down; ++j)
        for (int i = 0; i <= across; ++i) grid_.push_back(at(float(i) / float(across), float(j) / float(down)));
    InsetTexture(texture, grid_.data(), grid_.size());
    gridIndices_.clear();
    const int row = across + 1;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            // Points lie row by row, across + 1 to a row, so a + row is the point one row further
            // down. With 3 cells across, j = 1 and i = 2 give a = 6 and the cell 6, 7, 11, 10.
            const int a = j * row + i;
            gridIndices_.insert(gridIndices_.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    Queue(grid_.data(), grid_.size(), gridIndices_.data(), gridIndices_.size(), texture, false);
}

// A refusal comes before anything is flushed or drawn, so the caller may try another way. True
// means dealt with, even when the rectangle rounds to no pixels at all.
bool GeometryBatch::DrawUpright(const Quad& quad, SDL_Texture* texture) {
    const auto& v = quad.corners;
    if (!Upright(v) || (texture && !TextureUpright(v))) return false;
    // A fill or a copy takes one colour for the whole rectangle, so a gradient has to go as
    // triangles.
    for (size_t i = 1; i < 4; ++i)
        if (!SameColor(v[i].color, v[0].color)) return false;
    float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
    for (const SDL_Vertex& c : v) {
        left = std::min(left, c.position.x), right = std::max(right, c.position.x);
        top = std::min(top, c.position.y), bottom = std::max(bottom, c.position.y);
    }
    const SDL_FRect r{left, top, right - left, bottom - top};
    Flush();  // what came before lies under it
    if (texture) CopyRect(texture, quad, r);
    else FillRect(r, v[0].color);
    return true;
}

bool GeometryBatch::DrawTurnedCopy(const Quad& quad, const Texture& source) {
    const SDL_Color c = quad.corners[0].color;
    for (const SDL_Vertex& v : quad.corners)
        if (!SameColor(v.color, c)) return false;
    TurnedTextures::Upright upright;
    if (!turned_.Get(source, quad.corners, upright)) return false;
    const SDL_FRect r{float(upright.at.x), float(upright.at.y), float(upright.at.w), float(upright.at.h)};
    // `opaque` keeps its default of false even when the original quad was opaque: a slanted quad
    // does not cover the whole of its upright box, so the copy must not be forced to overwrite
    // what lies beneath.
    Quad copy;
    // The kept picture is shown whole, with its corners in the same order as the rectangle's, so
    // CopyRect finds nothing to flip.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float xy[4][2] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (size_t i = 0; i < 4; ++i) copy.corners[i] = {{xy[i][0], xy[i][1]}, c, {uv[i][0], uv[i][1]}};
    Flush();  // what came before lies under it
    CopyRect(upright.texture, copy, r);
    return true;
}

void GeometryBatch::FillRect(const SDL_FRect& r, SDL_Color c) {
    const SDL_Rect pixels = Snapped(r);
    // A thin rectangle can round away: y 0.1 with height 0.3 has both edges at 0. It is neither
    // drawn nor counted.
    if (pixels.w <= 0 || pixels.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (SDL_RenderFillRect(renderer_, &pixels) != 0) Log::Error("Filling a rectangle failed: {}", SDL_GetError());
    ++drawCalls_;
}

void GeometryBatch::CopyRect(SDL_Texture* texture, const Quad& quad, const SDL_FRect& r) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
    // The texture coordinates at the rectangle's left and right, top and bottom.
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    // A corner near r.x is on the left, the others are on the right. Each value is written twice,
    // by two corners that agree on it.
    for (const SDL_Vertex& c : quad.corners) {
        (Near(c.position.x, r.x) ? uLeft : uRight) = c.tex_coord.x;
        (Near(c.position.y, r.y) ? vTop : vBottom) = c.tex_coord.y;
    }
    // Taking the smaller and the larger coordinate undoes mirroring: at a width of 256, uLeft 0.75
    // and uRight 0.25 give a source from 64 to 192, and the flip below turns it round.
    const int sx0 = int(std::lround(std::min(uLeft, uRight) * float(w)));
    const int sy0 = int(std::lround(std::min(vTop, vBottom) * float(h)));
    const SDL_Rect source{sx0, sy0, int(std::lround(std::max(uLeft, uRight) * float(w))) - sx0,
                          int(std::lround(std::max(vTop, vBottom) * float(h))) - sy0};
    const SDL_Rect target = Snapped(r);
    if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) return;
    const SDL_Color c = quad.corners[0].color;
    // Tint and blend mode are stored in the texture and outlast this call, so they are put back
    // after the copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (quad.opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
    const int failed = flip ? SDL_RenderCopyEx(renderer_, texture, &source, &target, 0, nullptr, SDL_RendererFlip(flip))
                            : SDL_RenderCopy(renderer_, texture, &source, &target);
    if (failed != 0) Log::Error("Copying a texture failed: {}", SDL_GetError());
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // A later copy with alpha does not set the blend mode itself; without this line it would
    // overwrite what is beneath it.
    if (quad.opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void GeometryBatch::Queue(const SDL_Vertex* vertices, size_t count, const int* indices, size_t indexCount,
                          SDL_Texture* texture, bool opaque) {
    // The flush has to come before the two assignments, because it draws the waiting run with the
    // old texture and flag.
    if (texture != texture_ || opaque != opaque_) Flush();
    texture_ = texture;
    opaque_ = opaque;
    const int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void GeometryBatch::Flush() {
    // An empty queue costs no draw call, so the rectangle paths can flush each time without
    // asking.
    if (indices_.empty()) return;
    // Flat triangles blend as the renderer's draw mode says; opaque ones need not blend at all.
    if (!texture_) SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A failed run is logged and then dropped like a drawn one; it still adds to the counts.
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size())) != 0)
        Log::Error("Drawing failed: {}", SDL_GetError());
    ++drawCalls_;
    const int drawn = int(indices_.size() / 3);
    triangles_ += drawn;
    // Textured runs are queued as not opaque, so they count as blended whatever their texels are.
    if (!opaque_) blendedTriangles_ += drawn;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
