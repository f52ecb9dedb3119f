#pragma once
// Rows of buttons named "Button1", "Button2" ... tell their handler which one
// was tapped by the number in the name.
#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Game {

// The number after "Button" in the object's name; 0 when the name carries none.
inline int ButtonNumber(const engine::GameObject* button) {
    constexpr std::string_view kPrefix = "Button";
    if (!button) return 0;
    std::string_view name = button->name();
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

}  // namespace Game
