/*
 * Builds a tree of JSON objects from a picture: Build makes the root and joins its three children,
 * each made by its own method, with small helpers for the repeated parts such as rectangles,
 * sprites and images. PointList is where the dots are computed, with one DotPlacer::Place call per
 * outline, so an outline that cannot be spaced stops the whole build with an exception.
 */
#include "tools/drawgen/TemplateWriter.h"

#include <cmath>

#include "tools/drawgen/ShapeFlattener.h"

namespace drawgen {

using json = nlohmann::ordered_json;

namespace {

constexpr const char* kOutlineColour = "#B9C2CF";
constexpr float kHintAlpha = 0.3f;

// Tenths of a canvas unit are finer than any screen shows, and keep the files short.
double Tenth(float v) { return std::round(double(v) * 10) / 10; }
json Pair(Vector2 v) { return json::array({Tenth(v.x), Tenth(v.y)}); }

// Bounds are x, y, width and height, centred on the origin: a 600 by 540 picture gives [-300,
// -270, 600, 540].
json Sprite(const json& shapes, Vector2 size) {
    return {{"shapes", shapes}, {"bounds", {Tenth(-size.x / 2), Tenth(-size.y / 2), Tenth(size.x), Tenth(size.y)}}};
}

// A position of exactly zero is left out, so an object at the origin has no anchoredPosition.
json RectObject(const std::string& name, Vector2 size, Vector2 at = {}) {
    json transform = {{"sizeDelta", Pair(size)}};
    if (at.x != 0 || at.y != 0) transform["anchoredPosition"] = Pair(at);
    return {{"name", name}, {"rect", true}, {"transform", transform}};
}

// The colour is passed as JSON so that it can be a hex string or, as for the hint, a list of four
// numbers.
json ImageComponent(const json& sprite, const json& colour = "#FFFFFF") {
    return {{"type", "Image"}, {"fields", {{"sprite", sprite}, {"color", colour}, {"raycastTarget", false}}}};
}

// A round dot, tinted by the dot's colour; an anchor has a darker rim.
json DotSprite(bool anchor) {
    json circle = {{"kind", "circle"}, {"radius", 0.5}};
    if (anchor) {
        circle["outline"] = "#8A8A8A";
        circle["outlineWidth"] = 0.14;
    }
    // json::array says outright that this is a list; plain braces round a single json value can be
    // taken as a copy of it.
    return {{"shapes", json::array({circle})}};
}

// Outline::Path leaves the closing point out, so ShapePoints is told to repeat the first one;
// otherwise the line would stop short of its start.
json Stroke(const Polyline& closedPath) {
    return {{"kind", "line"},
            {"points", ShapePoints(closedPath, true)},
            {"width", TemplateWriter::kOutlineWidth},
            {"fill", kOutlineColour}};
}

}  // namespace

json TemplateWriter::Build(const Picture& picture) {
    json root = RectObject(picture.name, picture.size);
    // Keep this order: the template's layout counts these children by position.
    root["children"] = json::array({ShowPicture(picture), OutlinePicture(picture), PointList(picture)});
    return root;
}

json TemplateWriter::ShowPicture(const Picture& picture) {
    json show = RectObject("showpic", picture.size);
    show["components"] = json::array({ImageComponent(Sprite(picture.picture, picture.size))});
    return show;
}

json TemplateWriter::OutlinePicture(const Picture& picture) {
    json shapes = json::array();
    for (const Outline& o : picture.outlines) shapes.push_back(Stroke(o.Path()));
    // The details were already flattened when the picture was read, so they go in as they are.
    for (const json& d : picture.details) shapes.push_back(d);
    json hint = RectObject("colourhint", picture.size);
    hint["active"] = false;
    // The same shapes as showpic, with the alpha lowered to 0.3.
    hint["components"] = json::array({ImageComponent(Sprite(picture.picture, picture.size), json::array({1, 1, 1, kHintAlpha}))});
    json draw = RectObject("drawpic", picture.size);
    draw["components"] = json::array({ImageComponent(Sprite(shapes, picture.size))});
    draw["children"] = json::array({hint});
    return draw;
}

json TemplateWriter::PointList(const Picture& picture) {
    json list = RectObject("pointlist", picture.size);
    list["children"] = json::array();
    for (size_t k = 0; k < picture.outlines.size(); ++k) {
        // Place puts this text in front of its error, so the message tells which outline failed.
        const std::string where = picture.name + " outline " + std::to_string(k);
        const std::vector<Dot> dots = DotPlacer::Place(picture.outlines[k], picture.spacing, where);
        list["children"].push_back(OutlineDots(dots, picture.dotColour, int(k)));
    }
    return list;
}

json TemplateWriter::OutlineDots(const std::vector<Dot>& dots, const json& colour, int outline) {
    json line = RectObject("line" + std::to_string(outline), {0, 0});
    line["children"] = json::array();
    for (size_t j = 0; j < dots.size(); ++j) {
        // Parity follows the index in the whole outline, anchors included: with anchors at 0 and
        // 5, dots 1 to 4 get types 1, 2, 1, 2 and dot 6 gets 2.
        const bool odd = j % 2 == 1;
        const float side = dots[j].anchor ? kAnchorSize : odd ? kOddDotSize : kEvenDotSize;
        const int type = dots[j].anchor ? 0 : odd ? 1 : 2;  // Big, Small, MinSmall
        json dot = RectObject("point" + std::to_string(j), {side, side}, dots[j].at);
        dot["components"] = json::array({ImageComponent(DotSprite(dots[j].anchor), colour),
                                         {{"type", "DrawPoint"}, {"fields", {{"m_type", type}}}}});
        line["children"].push_back(dot);
    }
    return line;
}

}  // namespace drawgen
