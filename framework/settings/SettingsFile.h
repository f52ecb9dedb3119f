#pragma once
// The on-disk form of the settings store: one JSON document per file.
//
//   {
//     "format": "story-settings",
//     "version": 1,
//     "length": 57,
//     "checksum": "fnv1a64:8c2f0b1e44d7a9c3",
//     "values": {
//       "gamenums":             { "type": "int",    "value": 3 },
//       "ParentSets_playtimes": { "type": "float",  "value": 30.0 },
//       "lastgametime":         { "type": "string", "value": "2024-05-01 09:12:30 " }
//     }
//   }
//
// "values" maps every key to its type ("int", "float", "bool", "string") and
// value. "length" and "checksum" are the byte count and the 64-bit FNV-1a hash
// of "values" written compactly (no spaces, keys in sorted order), so a file
// that was cut short, half overwritten or edited by hand is recognised as
// damaged even when it still happens to be valid JSON.
//
// Within a whole file, an entry that can not be read (an unknown type, a
// number its type can not hold, a value of another kind than its type) is
// set aside on its own: every other entry is still read.
#include <string>
#include <vector>

#include "framework/settings/SettingValue.h"

namespace framework {

struct SetAsideEntry {
    std::string key;
    std::string why;
};

struct SettingsDecodeResult {
    bool ok = false;
    SettingsMap values;                   // every entry that reads well
    std::vector<SetAsideEntry> setAside;  // the entries that do not, in key order
    std::string error;                    // why the text is not a whole settings file
};

class SettingsFile {
public:
    static constexpr int kVersion = 1;

    static std::string Encode(const SettingsMap& values);
    static SettingsDecodeResult Decode(const std::string& text);
    // The "checksum" field for the compact text of "values".
    static std::string Checksum(const std::string& compactValues);
};

}  // namespace framework
