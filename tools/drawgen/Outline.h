#pragma once
// One outline of a picture, read from its shape and laid out as the closed
// path the child traces: a chain of edges, each a dense polyline from one
// break to the next. Breaks are where dots must sit and anchors go: the start
// and every corner. Shapes (all in canvas units, centred on the picture):
//   {"kind": "ellipse", "x": 0, "y": 0, "width": 200, "height": 150, "start": 90}
//   {"kind": "polygon", "points": [[x, y], ...]}                 every point a corner
//   {"kind": "path", "start": [x, y], "segments": [
//        {"to": [x, y]},                                         a straight line
//        {"to": [x, y], "c1": [x, y], "c2": [x, y]},             a cubic curve
//        {"to": [x, y], ..., "smooth": true}]}                   its end is no corner
//   {"kind": "flower", "x": 0, "y": 0, "radius": 150, "petals": 8, "depth": 0.2, "start": 90}
//                                                                the notches between petals are corners;
//                                                                "start" is the angle of the first notch
// Angles are degrees counter-clockwise from +x; ellipses and flowers run
// clockwise from their start. A path closes itself with a straight line.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace drawgen {

using engine::Vector2;
using Polyline = std::vector<Vector2>;

class Outline {
public:
    // Throws std::runtime_error naming `where` when the shape is malformed.
    static Outline FromJson(const nlohmann::ordered_json& j, const std::string& where);
    // The segments of a "path" shape as one open line, not closed back to its start.
    static Polyline OpenPath(const nlohmann::ordered_json& j, const std::string& where);

    // From the start round to the start again; each edge ends where the next begins.
    const std::vector<Polyline>& edges() const { return edges_; }
    // The whole closed path, each point once.
    Polyline Path() const;

private:
    static Outline Ellipse(const nlohmann::ordered_json& j, const std::string& where);
    static Outline Polygon(const nlohmann::ordered_json& j, const std::string& where);
    static Outline PathOf(const nlohmann::ordered_json& j, const std::string& where);
    static Outline Flower(const nlohmann::ordered_json& j, const std::string& where);

    std::vector<Polyline> edges_;
};

// The length of a polyline, and the point `distance` along it.
float Length(const Polyline& line);
Vector2 PointAlong(const Polyline& line, float distance);

}  // namespace drawgen
