/*
 * Rewrites curved shapes as plain point lists: Flatten picks a line or a polygon, takes the points
 * from an Outline, and has ShapePoints thin and round them before the style keys are copied over.
 * Shapes of other kinds are returned as they came. FlattenShapes does this for a list, keeping its
 * order and adding the index to the location used in errors.
 */
#include "tools/drawgen/ShapeFlattener.h"

#include <cmath>
#include <stdexcept>

namespace drawgen {

using json = nlohmann::ordered_json;

namespace {

constexpr float kMinGap = 4;  // canvas units between kept points of a flattened curve
constexpr const char* kStyleKeys[] = {"fill", "outline", "outlineWidth", "gradient"};

Polyline ClosedPathOf(const json& shape, const std::vector<Outline>& outlines, const std::string& where) {
    if (shape["kind"] != "outline") return Outline::FromJson(shape, where).Path();
    // A missing index becomes -1 and so fails the range check.
    const int index = shape.value("index", -1);
    if (index < 0 || index >= int(outlines.size()))
        throw std::runtime_error(where + ": no outline " + std::to_string(index) + " in this picture");
    return outlines[size_t(index)].Path();
}

json Flatten(const json& shape, const std::vector<Outline>& outlines, const std::string& where) {
    const std::string kind = shape.value("kind", "");
    if (kind != "outline" && kind != "path" && kind != "flower") return shape;
    json out;
    // Tested before "stroke", so an open path stays open even when it has both.
    if (shape.value("open", false)) {
        out = {{"kind", "line"}, {"points", ShapePoints(Outline::OpenPath(shape, where), false)}, {"width", shape.value("width", 6.0)}};
    } else if (shape.contains("stroke")) {
        out = {{"kind", "line"}, {"points", ShapePoints(ClosedPathOf(shape, outlines, where), true)}, {"width", shape["stroke"]}};
    } else {
        out = {{"kind", "polygon"}, {"points", ShapePoints(ClosedPathOf(shape, outlines, where), false)}};
    }
    for (const char* key : kStyleKeys)
        if (shape.contains(key)) out[key] = shape[key];
    return out;
}

}  // namespace

json ShapePoints(const Polyline& line, bool close) {
    json points = json::array();
    // Far from any sensible canvas point, so the first point is kept.
    Vector2 last{1e9f, 1e9f};
    for (const Vector2& p : line) {
        // Measured from the last kept point, so small steps add up: of points 1 unit apart on a
        // straight line, every fourth is kept.
        if (Vector2::Distance(p, last) < kMinGap) continue;
        points.push_back({std::round(double(p.x) * 10) / 10, std::round(double(p.y) * 10) / 10});
        last = p;
    }
    if (close && !points.empty()) points.push_back(points.front());
    return points;
}

json FlattenShapes(const json& shapes, const std::vector<Outline>& outlines, const std::string& where) {
    json out = json::array();
    for (size_t i = 0; i < shapes.size(); ++i) out.push_back(Flatten(shapes[i], outlines, where + " shape " + std::to_string(i)));
    return out;
}

}  // namespace drawgen
