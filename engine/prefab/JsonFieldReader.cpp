/*
 * Converts JSON values into fields of the type each one has. A component's Reflect names its
 * fields, each name found in the JSON is marked as taken, and the matching overload checks the
 * value's kind before storing it. Faults go to the shared error list and reading carries on, so
 * one pass can report several. Object references go to a shared list that the caller resolves once
 * the tree is complete.
 */
#include "engine/prefab/JsonFieldReader.h"

#include <climits>
#include <cmath>

namespace engine {

JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, std::string place, PrefabErrors& errors,
                                 std::vector<PendingReference>& references)
    : fields_(fields), place_(std::move(place)), errors_(errors), references_(references) {}

// Call it after Reflect: until then no key is marked as taken, and every one would be reported.
void JsonFieldReader::ReportUnknownFields() {
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (!taken_.count(it.key())) Fail(PrefabErrors::Join(place_, it.key()), "unknown field");
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, bool& v) {
    if (!j.is_boolean()) return Fail(place, "expected true or false");
    v = j.get<bool>();
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, int& v) {
    // NaN fails the comparison with its own floor, so the check below also refuses values that are
    // not numbers. 3.0 is accepted as 3, while 2.5 and values outside the range of int are faults.
    const double d = j.is_number() ? j.get<double>() : NAN;
    if (!(d == std::floor(d) && d >= INT_MIN && d <= INT_MAX)) return Fail(place, "expected a whole number");
    v = int(d);
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, float& v) {
    if (!j.is_number()) return Fail(place, "expected a number");
    v = j.get<float>();
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, std::string& v) {
    if (!j.is_string()) return Fail(place, "expected text");
    v = j.get<std::string>();
}

// Everything is checked before the first write, so on false `out` is untouched. The caller
// provides room for maxCount numbers; entries past the end of a shorter list keep what the caller
// put there.
bool JsonFieldReader::Numbers(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (auto& n : j)
        if (!n.is_number()) return false;
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    return true;
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, Vector2& v) {
    float xy[2];
    if (!Numbers(j, 2, 2, xy)) return Fail(place, "expected [x, y]");
    v = {xy[0], xy[1]};
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, Vector3& v) {
    float xyz[3] = {v.x, v.y, v.z};  // [x, y] keeps z, so a flat scale stays 1 deep
    if (!Numbers(j, 2, 3, xyz)) return Fail(place, "expected [x, y] or [x, y, z]");
    v = {xyz[0], xyz[1], xyz[2]};
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, Color& v) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get_ref<const std::string&>().c_str(), v))
            Fail(place, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    // Three numbers give an opaque colour: alpha starts at 1 here, not at the field's current
    // value.
    float rgba[4] = {1, 1, 1, 1};
    if (!Numbers(j, 3, 4, rgba)) return Fail(place, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
    v = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void JsonFieldReader::Value(const nlohmann::json& j, const std::string& place, WeakRef<GameObject>& v) {
    if (!j.is_string()) return Fail(place, "expected the path of an object from the prefab's root (\"\" for none)");
    v.reset();
    // The list keeps the field's address, so the field must not move or be destroyed before the
    // references are resolved.
    references_.push_back({&v, j.get<std::string>(), place});
}

}  // namespace engine
