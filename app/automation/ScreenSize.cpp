/*
 * Splits the text at its first "x" and accepts it only when both sides are whole numbers of at
 * least 1, so "10x20x30" gives nothing.
 */
#include "app/automation/ScreenSize.h"

#include <charconv>

namespace automation {

namespace {

std::optional<int> Side(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end is compared to
    // refuse "720p". An empty side or one too big for an int comes back as an error.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ScreenSize> ScreenSize::Parse(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = Side(text.substr(0, x));
    const std::optional<int> height = Side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return ScreenSize{*width, *height};
}

}  // namespace automation
