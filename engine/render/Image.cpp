/*
 * Builds a UI image's triangles in the local space of its rectangle. DrawRect settles the area,
 * the sprite's mesh is stretched onto it and tinted, and Fill then cuts away the hidden part with
 * half-planes; without a sprite a plain quad takes the mesh's place. BuildUIPieces serves unfilled
 * vector sprites in another way: it hands out the sprite's own mesh with a matrix and a colour,
 * leaving the vertices as they are.
 */
#include "engine/render/Image.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshClip.h"

namespace engine {

namespace {
// Maps `from` onto `to` point by point.
void Fit(MeshData& m, Rect from, Rect to) {
    // A side of no length gets scale 0, which gathers the points at the target's edge instead of
    // dividing by zero.
    const float sx = from.width != 0 ? to.width / from.width : 0;
    const float sy = from.height != 0 ? to.height / from.height : 0;
    for (auto& v : m.vertices)
        v.position = {to.x + (v.position.x - from.x) * sx, to.y + (v.position.y - from.y) * sy};
}

// Where a clock wipe starts, as a direction from the centre.
Vector2 WipeStart(int origin) {
    // Numbered as fillOrigin is, with y pointing up; any other value starts at the bottom, like 0.
    switch (origin) {
        case 1: return {1, 0};
        case 2: return {0, 1};
        case 3: return {-1, 0};
        default: return {0, -1};
    }
}

Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The half of the plane that a turn from the ray (from `c` along `dir`) reaches
// first: the left of the ray for a counter-clockwise turn (sign +1).
HalfPlane SideOf(Vector2 c, Vector2 dir, float sign) {
    const Vector2 n = Vector2{dir.y, -dir.x} * sign;  // points away from the kept side
    return {n, Vector2::Dot(n, c)};
}
}  // namespace

Rect Image::DrawRect(Rect r) const {
    const auto& s = sprite();
    if (!preserveAspect || !s || s->bounds().width <= 0 || s->bounds().height <= 0 || r.height <= 0) return r;
    const float spriteAspect = s->bounds().width / s->bounds().height;
    // The rectangle is wider than the sprite, so the height decides: a square sprite in 200 by 100
    // becomes 100 by 100, moved in by 50.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::Fill(MeshData& mesh, Rect r) const {
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount >= 1) return;
    std::vector<std::vector<HalfPlane>> parts;
    if (fillMethod == FillMethod::Horizontal) {
        // A half-plane keeps the points whose dot product with its normal is at most its limit.
        // For x from 0 to 200 and an amount of 0.25, origin 0 keeps x up to 50; origin 1 keeps -x
        // up to -150, that is x from 150.
        parts.push_back({fillOrigin == 1 ? HalfPlane{{-1, 0}, -(r.xMax() - amount * r.width)}
                                         : HalfPlane{{1, 0}, r.xMin() + amount * r.width}});
    } else if (fillMethod == FillMethod::Vertical) {
        parts.push_back({fillOrigin == 1 ? HalfPlane{{0, -1}, -(r.yMax() - amount * r.height)}
                                         : HalfPlane{{0, 1}, r.yMin() + amount * r.height}});
    } else {
        // A wipe of more than half a turn is the first half plus the rest.
        const Vector2 c = r.center();
        const float turn = fillClockwise ? -1.0f : 1.0f;  // counter-clockwise is positive
        const Vector2 start = WipeStart(fillOrigin);
        const Vector2 end = Rotate(start, turn * amount * 2 * kPi);
        const HalfPlane afterStart = SideOf(c, start, turn);
        const HalfPlane beforeEnd = SideOf(c, end, -turn);
        // Up to half a turn, the wedge is where two half-planes overlap. At 0.75 it is no longer
        // convex, so it takes two parts: the whole half after the start, and the quarter of the
        // other half that lies before the end.
        if (amount <= 0.5f) parts.push_back({afterStart, beforeEnd});
        else parts = {{afterStart}, {SideOf(c, start, -turn), beforeEnd}};
    }
    // Each part is cut from the whole mesh, so the results gather here and replace it only at the
    // end.
    MeshData clipped;
    for (const auto& planes : parts) AppendClipped(clipped, mesh, planes);
    mesh = std::move(clipped);
}

bool Image::BuildUIMesh(MeshData& out, const Texture*& texture) {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = DrawRect(rt->rect());
    const auto& s = sprite();
    out.Clear();
    texture = nullptr;
    if (s) {
        // Works on a copy, as the stretching and tinting below must not reach the sprite's own
        // mesh.
        out = s->mesh();
        texture = s->texture();
        Fit(out, s->bounds(), r);
        for (auto& v : out.vertices) v.color = v.color * color_;
    } else {
        out.AddQuad(r, color_);
    }
    if (type == Type::Filled) Fill(out, r);
    return !out.indices.empty();
}

bool Image::BuildUIPieces(std::vector<MeshPiece>& out) {
    const RectTransform* rt = rectTransform();
    const auto& s = sprite();
    if (!rt || !s || !s->isVector() || type != Type::Simple || s->mesh().indices.empty()) return false;
    const Rect from = s->bounds(), to = DrawRect(rt->rect());
    const float sx = from.width != 0 ? to.width / from.width : 0;
    const float sy = from.height != 0 ? to.height / from.height : 0;
    // The same mapping as Fit, written as a matrix. With from.x = -5, to.x = 100 and sx = 2 the
    // offset is 110, so -5 lands on -10 + 110 = 100.
    const Matrix4x4 fit = Matrix4x4::TRS({to.x - from.x * sx, to.y - from.y * sy, 0}, {}, {sx, sy, 1});
    out.push_back({&s->mesh(), s, fit, color_});
    return true;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite()) return;
    rt->sizeDelta = {sprite()->rect().width, sprite()->rect().height};
}

void Image::CopyUnreflected(const Component& original) {
    Graphic::CopyUnreflected(original);
    sprite_ = static_cast<const Image&>(original).sprite_;
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    sprite_.Reflect(v, "sprite");
    v.Field("preserveAspect", preserveAspect);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
}

STORY_REGISTER_COMPONENT(Image);

}  // namespace engine
