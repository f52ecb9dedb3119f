/*
 * Maps the variant's index to a name; kNames must keep SettingValue's order.
 */
#include "framework/settings/SettingValue.h"

namespace framework {

const char* SettingTypeName(const SettingValue& value) {
    static const char* const kNames[] = {"int", "float", "bool", "string"};
    return kNames[value.index()];
}

}  // namespace framework
