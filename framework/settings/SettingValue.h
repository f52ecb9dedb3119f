#pragma once
// One stored value: the settings store keeps ints, floats, bools and texts
// under text keys, and remembers which of the four each key holds.
#include <map>
#include <string>
#include <variant>

namespace framework {

using SettingValue = std::variant<int, float, bool, std::string>;
using SettingsMap = std::map<std::string, SettingValue>;

// "int", "float", "bool" or "string": the type names used in the file.
const char* SettingTypeName(const SettingValue& value);

}  // namespace framework
