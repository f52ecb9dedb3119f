/*
 * Turns a JSON value into indented text that stays compact, keeping the order of its keys. Write
 * puts a value on one line if it fits the width, hands lists of small items to WritePacked, and
 * otherwise breaks the value up and calls itself for each child, one space deeper.
 */
#include "tools/drawgen/CompactJson.h"

#include <algorithm>

namespace drawgen {

namespace {
// A plain number or string also passes, since iterating it yields only itself.
bool Flat(const nlohmann::ordered_json& j) {
    for (const auto& e : j)
        if ((e.is_object() || e.is_array()) && !e.empty()) return false;
    return true;
}

void Write(const nlohmann::ordered_json& j, int indent, int width, std::string& out);

// A list of small items (points, numbers) is packed, as many to a line as fit.
void WritePacked(const nlohmann::ordered_json& j, int indent, int width, std::string& out) {
    const std::string inner(size_t(indent + 1), ' ');
    std::string line = inner;
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string item = j[i].dump() + (i + 1 < j.size() ? "," : "");
        // An item too long for the width still gets a line of its own, because an empty line is
        // never flushed.
        if (line.size() > inner.size() && int(line.size() + item.size()) > width) {
            out += line + "\n";
            line = inner;
        }
        line += item;
    }
    out += line + "\n" + std::string(size_t(indent), ' ') + "]";
}

void Write(const nlohmann::ordered_json& j, int indent, int width, std::string& out) {
    const std::string flat = j.dump();
    const bool container = j.is_object() || j.is_array();
    if (!container || j.empty() || indent + int(flat.size()) <= width) {
        out += flat;
        return;
    }
    // [[1,2],[3,4]] can be packed, but [[[1]]] cannot, as its item holds a filled list.
    if (j.is_array() && std::all_of(j.begin(), j.end(), [](const auto& e) { return Flat(e) && e.dump().size() < 40; }))
        return WritePacked(j, indent, width, out);
    const std::string inner(size_t(indent + 1), ' ');
    out += j.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        // Dumping the key as JSON quotes and escapes it.
        if (j.is_object()) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        Write(*it, indent + 1, width, out);
    }
    out += "\n" + std::string(size_t(indent), ' ') + (j.is_object() ? "}" : "]");
}
}  // namespace

std::string CompactJson(const nlohmann::ordered_json& j, int width) {
    std::string out;
    Write(j, 0, width, out);
    return out + "\n";
}

}  // namespace drawgen
