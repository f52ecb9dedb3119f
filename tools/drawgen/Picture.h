#pragma once
// One drawing picture as its author writes it (tools/drawgen/pictures/*.json):
//   {"name": "bdrawgame1", "subject": "apple", "size": [600, 540],
//    "dotColour": "#3AB483", "spacing": 30, "maxStretch": 7,
//    "picture": [shapes],   the finished picture in colour
//    "details": [shapes],   lines of the outline picture that are not traced
//    "outlines": [outline shapes, traced in this order]}
// Shapes are the engine's vector shapes (engine/render/VectorShape.h) or
// drawgen's curves (ShapeFlattener.h), outlines those of Outline.h; all in
// canvas units, centred on the picture.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/drawgen/DotPlacer.h"
#include "tools/drawgen/Outline.h"

namespace drawgen {

struct Picture {
    std::string name;
    std::string subject;
    Vector2 size{600, 540};
    nlohmann::ordered_json dotColour;
    DotSpacing spacing;
    nlohmann::ordered_json picture;
    nlohmann::ordered_json details;
    std::vector<Outline> outlines;

    // Throws std::runtime_error naming the file when it is malformed.
    static Picture Load(const std::string& path);
    static Picture FromJson(const nlohmann::ordered_json& j, const std::string& where);
};

}  // namespace drawgen
