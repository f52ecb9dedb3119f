#pragma once
// The size of the game's screen in pixels, as `--size WxH` gives it, so that a
// 4:3 tablet or a 21:9 phone can be tried on the desktop and in scripts.
#include <optional>
#include <string_view>

namespace automation {

struct ScreenSize {
    int width = 1280;
    int height = 720;

    // "2048x1536" (an "X" too); nothing for anything else or a side below one pixel.
    static std::optional<ScreenSize> Parse(std::string_view text);
};

}  // namespace automation
