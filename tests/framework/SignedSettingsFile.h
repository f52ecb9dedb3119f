#pragma once
// A settings file as the store writes it, around any "values" a test makes
// up, with the length and checksum those values need: what a file edited by
// a tool that knows the format, or written by another build, looks like.
#include <nlohmann/json.hpp>
#include <string>

#include "framework/settings/SettingsFile.h"

namespace framework_test {

inline std::string SignedSettingsFile(const nlohmann::json& values) {
    using framework::SettingsFile;
    nlohmann::json doc = nlohmann::json::parse(SettingsFile::Encode({}));
    doc["values"] = values;
    const std::string compact = values.dump();
    doc["length"] = compact.size();
    doc["checksum"] = SettingsFile::Checksum(compact);
    return doc.dump(2);
}

inline nlohmann::json SettingEntry(const char* type, nlohmann::json value) {
    return {{"type", type}, {"value", std::move(value)}};
}

}  // namespace framework_test
