/*
 * Turns a settings map into checked JSON text and back, working on strings alone. Encode wraps the
 * typed entries in a document that carries their length and checksum. Decode first proves the
 * document whole, then reads entry by entry, so damage to the whole gives an error while a bad
 * entry only lands in setAside. Both sides measure the text made by CompactDump; a change to that
 * function or to the hash makes existing files fail the check.
 */
#include "framework/settings/SettingsFile.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace framework {
namespace {

using nlohmann::json;

constexpr const char* kFormatName = "story-settings";

uint64_t Fnv1a64(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, so that a byte of 0x80 or more is not sign-extended before the XOR.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Invalid UTF-8 in a stored text becomes U+FFFD rather than failing the write.
std::string CompactDump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

json EncodeValue(const SettingValue& value) {
    json entry;
    entry["type"] = SettingTypeName(value);
    // The visit hands JSON the held type itself, so an int stays an integer and a bool stays a
    // boolean, as DecodeValue expects.
    std::visit([&](const auto& v) { entry["value"] = v; }, value);
    return entry;
}

// Empty when the entry reads well, else why it does not.
std::string DecodeValue(const json& entry, SettingValue& out) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return "not a typed entry";
    const json& type = entry["type"];
    const json& value = entry["value"];
    if (type == "int" && value.is_number_integer()) {
        // Checked before the signed read: 18446744073709551615 would turn into -1 there and pass
        // the range test below.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) {
            return "an int too large";
        }
        auto n = value.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return "an int too large";
        out = static_cast<int>(n);
    } else if (type == "float" && value.is_number()) {
        double d = value.get<double>();
        // Written as a negated <= so that a NaN would fail too. 1e39 is a valid double but is
        // refused here, since a float ends near 3.4e38.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return "a float too large";
        out = static_cast<float>(d);
    } else if (type == "bool" && value.is_boolean()) {
        out = value.get<bool>();
    } else if (type == "string" && value.is_string()) {
        out = value.get<std::string>();
    } else if (type.is_string() && (type == "int" || type == "float" || type == "bool" || type == "string")) {
        return fmt::format("a {} type holding {}", type.get<std::string>(), value.type_name());
    } else {
        return "an unknown type";
    }
    return {};
}

std::string StringField(const json& doc, const char* name) {
    auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

SettingsDecodeResult Fail(std::string why) {
    SettingsDecodeResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

std::string SettingsFile::Encode(const SettingsMap& values) {
    // Starts as an object so that an empty map is written as {} and not null, which Decode would
    // refuse.
    json body = json::object();
    for (const auto& [key, value] : values) body[key] = EncodeValue(value);
    std::string compact = CompactDump(body);

    json doc;
    doc["format"] = kFormatName;
    doc["version"] = kVersion;
    doc["length"] = compact.size();
    doc["checksum"] = SettingsFile::Checksum(compact);
    doc["values"] = std::move(body);
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string SettingsFile::Checksum(const std::string& compactValues) {
    // Padded to 16 hex digits, because Decode compares the whole text and not the number.
    return fmt::format("fnv1a64:{:016x}", Fnv1a64(compactValues));
}

SettingsDecodeResult SettingsFile::Decode(const std::string& text) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail("not a JSON object");
    if (StringField(doc, "format") != kFormatName) return Fail("not a settings file");
    if (!doc.contains("version") || doc["version"] != kVersion) return Fail("unknown version");
    if (!doc.contains("values") || !doc["values"].is_object()) return Fail("no values");

    // The values are written compactly again rather than cut from the text, so the indentation of
    // the file does not affect the length or the checksum.
    std::string compact = CompactDump(doc["values"]);
    if (!doc.contains("length") || doc["length"] != compact.size()) return Fail("length does not match");
    if (StringField(doc, "checksum") != SettingsFile::Checksum(compact)) return Fail("checksum does not match");

    SettingsDecodeResult result;
    for (const auto& [key, entry] : doc["values"].items()) {
        SettingValue value;
        std::string why = key.empty() ? "an empty name" : DecodeValue(entry, value);
        if (why.empty()) {
            result.values.emplace(key, std::move(value));
        } else {
            result.setAside.push_back({key, std::move(why)});
        }
    }
    result.ok = true;
    return result;
}

}  // namespace framework
