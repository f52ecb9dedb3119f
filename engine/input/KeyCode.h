#pragma once
// Keys the game asks about. Escape doubles as the Android Back key and Home as
// the device's Home key. A key's value is its ASCII code where it has one,
// letters and digits each in one run, so a key is found from its character by
// offset and a key without a name logs as a number that can be looked up.
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
    Home = 278,
};

// "Escape", "Home", "Space", "Return", "A".."Z", "Alpha0".."Alpha9" (or "0".."9"),
// case-insensitive; KeyCode::None for any other name.
KeyCode KeyCodeFromName(std::string_view name);
std::string KeyCodeName(KeyCode key);

}  // namespace engine
