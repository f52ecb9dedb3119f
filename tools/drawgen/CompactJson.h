#pragma once
// JSON text for people to read in reviews: whatever fits on a line of
// `width` characters stays on one line; larger objects and lists open up,
// one member a line. The same value always gives the same text.
#include <nlohmann/json.hpp>
#include <string>

namespace drawgen {

std::string CompactJson(const nlohmann::ordered_json& j, int width = 120);

}  // namespace drawgen
