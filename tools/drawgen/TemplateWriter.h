#pragma once
// Turns a picture into the template the drawing screen loads, as prefab JSON:
//   <name>            the picture, a UI rectangle of the picture's size
//     showpic         child 0: the finished picture in colour
//     drawpic         child 1: the outline picture, grey outlines and details
//       colourhint    its child 0: a faint colour preview, hidden
//     pointlist       child 2: the point list of the tracing engine
//       line<k>       one outline per child, in tracing order
//         point<j>    its dots in tracing order, each a picture and a DrawPoint
// Anchors are 30 units wide; path dots alternate 7.2 (even index) and 11
// (odd), as the drawing screen sizes them.
#include <nlohmann/json.hpp>

#include "tools/drawgen/Picture.h"

namespace drawgen {

class TemplateWriter {
public:
    static constexpr float kAnchorSize = 30;
    static constexpr float kOddDotSize = 11;
    static constexpr float kEvenDotSize = 7.2f;
    static constexpr float kOutlineWidth = 7;

    // Throws std::runtime_error when an outline's dots cannot meet the engine's rules.
    static nlohmann::ordered_json Build(const Picture& picture);

private:
    static nlohmann::ordered_json ShowPicture(const Picture& picture);
    static nlohmann::ordered_json OutlinePicture(const Picture& picture);
    static nlohmann::ordered_json PointList(const Picture& picture);
    static nlohmann::ordered_json OutlineDots(const std::vector<Dot>& dots, const nlohmann::ordered_json& colour, int outline);
};

}  // namespace drawgen
