/*
 * Reads a picture's JSON into a Picture, checking the required parts and filling in defaults for
 * others. Load handles the file and its parse errors, then hands over to FromJson, which also
 * works on JSON already in memory. Outlines are parsed into geometry, while the coloured shapes
 * stay JSON with drawgen's curves flattened.
 */
#include "tools/drawgen/Picture.h"

#include "tools/drawgen/ShapeFlattener.h"

#include <fstream>
#include <stdexcept>

namespace drawgen {

namespace {
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// A missing list counts as empty; a value of another type is an error. The entries themselves are
// not looked at here.
nlohmann::ordered_json ShapeList(const nlohmann::ordered_json& j, const char* key, const std::string& where) {
    if (!j.contains(key)) return nlohmann::ordered_json::array();
    if (!j[key].is_array()) Fail(where, std::string("\"") + key + "\" must be a list of shapes");
    return j[key];
}
}  // namespace

Picture Picture::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail(path, "cannot be read");
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        Fail(path, e.what());
    }
    return FromJson(j, path);
}

Picture Picture::FromJson(const nlohmann::ordered_json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) Fail(where, "a picture needs a \"name\"");
    Picture p;
    p.name = j["name"];
    p.subject = j.value("subject", "");
    if (j.contains("size")) {
        const auto& s = j["size"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number())
            Fail(where, "\"size\" must be [width, height]");
        p.size = {s[0].get<float>(), s[1].get<float>()};
    }
    // Wrapping the fallback keeps the colour as whatever JSON the author wrote instead of forcing
    // it to a string.
    p.dotColour = j.value("dotColour", nlohmann::ordered_json("#FFFFFF"));
    // The defaults are those DotSpacing gives its own members; the range is checked later, in
    // DotPlacer::Place.
    p.spacing.spacing = j.value("spacing", p.spacing.spacing);
    p.spacing.maxStretch = j.value("maxStretch", p.spacing.maxStretch);
    if (!j.contains("outlines") || !j["outlines"].is_array() || j["outlines"].empty())
        Fail(where, "a picture needs at least one outline");
    for (size_t i = 0; i < j["outlines"].size(); ++i)
        p.outlines.push_back(Outline::FromJson(j["outlines"][i], where + " outline " + std::to_string(i)));
    // The outlines must be complete by now, since a shape of kind "outline" refers to one by
    // index.
    p.picture = FlattenShapes(ShapeList(j, "picture", where), p.outlines, where + " picture");
    p.details = FlattenShapes(ShapeList(j, "details", where), p.outlines, where + " details");
    return p;
}

}  // namespace drawgen
