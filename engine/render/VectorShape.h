#pragma once
// A small picture element made of geometry rather than pixels: props, faces and
// skeleton attachments are drawn from these, so the game's pictures stay crisp
// at any size and live in reviewable JSON.
//
// JSON (all lengths in the local units of whoever draws it):
//   {"kind": "circle",    "x": 0, "y": 0, "radius": 1}
//   {"kind": "ellipse",   "x": 0, "y": 0, "width": 2, "height": 1}
//   {"kind": "rect",      "x": 0, "y": 0, "width": 2, "height": 1}       centred on x, y
//   {"kind": "roundrect", "x": 0, "y": 0, "width": 2, "height": 1, "radius": 0.2}
//   {"kind": "polygon",   "points": [[0,0], [1,0], [0,1]]}              any simple polygon
//   {"kind": "capsule",   "from": [0,0], "to": [1,0], "width": 0.2}     a bar with round ends
//   {"kind": "line",      "points": [[0,0], [1,1], [2,0]], "width": 0.1, "caps": "round"|"butt"}
//   {"kind": "arc",       "x": 0, "y": 0, "radius": 1, "start": 200, "end": 340, "width": 0.1}
//                          (degrees, counter-clockwise from +x; without "width" a filled wedge)
// Points of polygon, capsule and line are relative to "x", "y" (default 0).
// Every kind also takes "rotation" (degrees about x, y), "fill" (default white),
// "outline" with "outlineWidth" (default a twentieth of the shape's smaller size),
// and "gradient": {"top": colour, "bottom": colour} in place of the fill.
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace engine {

class VectorShape {
public:
    enum class Kind { Circle, Ellipse, Rect, RoundRect, Polygon, Capsule, Line, Arc };

    Kind kind = Kind::Circle;
    Vector2 center;                // the shape's position; point lists are relative to it
    Vector2 size{1, 1};            // width and height of ellipse, rect, roundrect
    float radius = 0.5f;           // circle, arc; corner radius of roundrect
    float rotation = 0;            // degrees about the centre
    std::vector<Vector2> points;   // polygon, line; capsule: its two end points
    float width = 0;               // capsule, line, arc stroke; 0 makes an arc a wedge
    bool roundCaps = true;         // ends of lines and stroked arcs
    float startAngle = 0, endAngle = 360;  // arc, degrees

    Color fill = Color::white();
    std::optional<Color> outline;
    float outlineWidth = 0;
    // Vertical two-colour gradient over the shape's height, in place of `fill`.
    std::optional<Color> gradientTop, gradientBottom;

    // Reads one shape; on failure returns nothing and sets `error` to a line
    // starting with `where` (the shape's place in its file).
    static std::optional<VectorShape> FromJson(const nlohmann::json& j, std::string_view where,
                                               std::string& error);

    // Appends the shape's triangles, in local units, to `out`. `tolerance` is
    // how far a curve may stray from its chords, in the same units; the number
    // of segments follows from it and the shape's size.
    void Tessellate(MeshData& out, float tolerance = kDefaultTolerance) const;

    // Suits shapes measured in world units (a character about two units high).
    static constexpr float kDefaultTolerance = 0.003f;
};

// Reads a colour as shapes and skeleton slots write it (see above).
bool ColorFromJson(const nlohmann::json& j, Color& out);

}  // namespace engine
