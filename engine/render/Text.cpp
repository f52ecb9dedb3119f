/*
 * Draws a text as one textured quad inside its rectangle. The fields are in canvas units; StyleFor
 * turns them into pixels, TextLayout makes the picture at that size, and the results are divided
 * by the same scale to come back to canvas units. BuildUIMesh keeps the picture between calls, so
 * moving the rectangle costs only a new quad.
 */
#include "engine/render/Text.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Alpha is left out on purpose: the picture is drawn with an opaque base colour and BuildUIMesh
// puts the alpha on the quad, so fading a text reuses its picture. A style field that changes the
// picture must be compared here.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.richText == b.richText && a.lineSpacing == b.lineSpacing &&
           a.wrapWidth == b.wrapWidth && a.align == b.align;
}

// The anchors are declared row by row, three to a row: MiddleRight is 5, which gives column 2 and
// row 1. The order of the enum must stay so, and StyleFor also casts the column to
// HorizontalAlign.
int Column(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

float Text::PixelsPerUnit() { return float(Screen::height()) / Canvas::kReferenceHeight; }

TextStyle Text::StyleFor(float wrapWidthUnits) const {
    const float scale = PixelsPerUnit();
    TextStyle s;
    // A 28 unit font at scale 1.5 becomes 42 pixels; very small results are held at 1.
    s.pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    s.bold = bold;
    s.color = color_;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.wrapWidth = wrapWidthUnits > 0 ? wrapWidthUnits * scale : 0;
    s.align = HorizontalAlign(Column(alignment));
    return s;
}

float Text::preferredWidth() { return TextLayout(text, StyleFor(0)).width() / PixelsPerUnit(); }

float Text::preferredHeight() {
    const RectTransform* rt = rectTransform();
    const float wrapAt = wrap && rt ? rt->rect().width : 0;
    return TextLayout(text, StyleFor(wrapAt)).height() / PixelsPerUnit();
}

bool Text::BuildUIMesh(MeshData& out, const Texture*& texture) {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return false;
    const Rect r = rt->rect();
    const TextStyle style = StyleFor(wrap ? r.width : 0);
    // An absent picture also counts as out of date, so a text that gave none is tried again at the
    // next call.
    if (!cache_.texture || cache_.text != text || !SameStyle(cache_.style, style))
        cache_ = {text, style, TextLayout(text, style).Rasterize()};
    if (!cache_.texture) return false;
    const float scale = PixelsPerUnit();
    const float w = float(cache_.texture->width()) / scale, h = float(cache_.texture->height()) / scale;
    const int col = Column(alignment), row = Row(alignment);
    const float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
    // Here y grows upward, so an upper text hangs its full height below yMax and a lower one
    // stands on yMin.
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.yMin();
    out.Clear();
    // White leaves the colours already painted into the picture unchanged; only the alpha is still
    // to be applied.
    out.AddQuad({x, y, w, h}, {1, 1, 1, color_.a});
    texture = cache_.texture.get();
    return true;
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("bold", bold);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
    v.Field("wrap", wrap);
    v.Field("lineSpacing", lineSpacing);
}

STORY_REGISTER_COMPONENT(Text);

}  // namespace engine
