#pragma once
// Lets a picture's shapes use drawgen's curves: shapes of the kinds the engine
// draws pass through unchanged, and these become engine polygons or lines:
//   {"kind": "outline", "index": 0, "fill": ...}     the picture's own outline 0, filled
//   {"kind": "path", ...} / {"kind": "flower", ...}  as in Outline.h, filled
//   {"kind": "path", "open": true, "width": 6, ...}  an open curve drawn as a line
// Any of them takes "fill", "outline", "outlineWidth" and "gradient" as
// engine shapes do; "stroke": w draws a closed one as a line of width w.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/drawgen/Outline.h"

namespace drawgen {

// A polyline as the points of an engine shape, thinned and in tenths of a
// unit; `close` repeats the first point at the end.
nlohmann::ordered_json ShapePoints(const Polyline& line, bool close);

// Throws std::runtime_error naming `where` when a shape is malformed.
nlohmann::ordered_json FlattenShapes(const nlohmann::ordered_json& shapes, const std::vector<Outline>& outlines,
                             const std::string& where);

}  // namespace drawgen
