#pragma once
// Reads the colour and bold tags that the game's texts carry
// ("<color=#FF8800>three</color> apples", "<b>Go!</b>"). Tags nest; anything
// that is not one of these tags is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    bool bold = false;
};

// The text split into runs of one style; with `rich` false, one run as written.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich);

}  // namespace engine
