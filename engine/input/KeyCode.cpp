/*
 * Converts keys to names and names to keys. A small table holds the keys with word names, while
 * letters and digits are computed by offset from the first of their run. What KeyCodeName gives
 * reads back as the same key, except the numbered form for a key without a name, which reads back
 * as None.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, KeyCode>, 11> kNamedKeys{{
    {"None", KeyCode::None},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Home", KeyCode::Home},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values other than EOF, and a
    // plain char may be negative.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

KeyCode Offset(KeyCode first, int by) { return KeyCode(int(first) + by); }

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const std::string n = Lower(name);
    for (const auto& [keyName, key] : kNamedKeys)
        if (n == Lower(keyName)) return key;
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return Offset(KeyCode::A, n[0] - 'a');
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return Offset(KeyCode::Alpha0, n[0] - '0');
    // "Alpha7" arrives here as "alpha7", six characters long, and gives 48 + 7 = 55, the same key
    // as plain "7".
    if (n.size() == 6 && n.starts_with("alpha") && n[5] >= '0' && n[5] <= '9')
        return Offset(KeyCode::Alpha0, n[5] - '0');
    return KeyCode::None;
}

std::string KeyCodeName(KeyCode key) {
    const int k = int(key);
    if (k >= int(KeyCode::A) && k <= int(KeyCode::Z)) return std::string(1, char('A' + k - int(KeyCode::A)));
    if (k >= int(KeyCode::Alpha0) && k <= int(KeyCode::Alpha9)) return "Alpha" + std::to_string(k - int(KeyCode::Alpha0));
    for (const auto& [keyName, named] : kNamedKeys)
        if (named == key) return std::string(keyName);
    return "Key" + std::to_string(k);
}

}  // namespace engine
