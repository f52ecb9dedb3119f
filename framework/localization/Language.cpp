/*
 * Maps locale names to the Language enum and enum values to their names. LanguageFromLocale cuts
 * the text into a lower-case language code and the rest, then matches the code exactly. Only
 * Chinese looks at the rest, because script or region decides between its two forms.
 */
#include "framework/localization/Language.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace framework {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// "zh_TW.UTF-8@variant" -> language "zh", the rest "tw"; "zh-Hant-HK" -> "zh", "hant-hk".
void SplitLocale(std::string_view locale, std::string& language, std::string& rest) {
    // Without a dot or at sign the search gives npos, and substr then keeps the whole text.
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t separator = locale.find_first_of("_-");
    language = Lower(locale.substr(0, separator));
    rest = separator == std::string_view::npos ? std::string() : Lower(locale.substr(separator + 1));
}

Language ChineseOf(const std::string& rest) {
    // Script first ("Hant"/"Hans"), then the regions that write traditional characters.
    if (rest.rfind("hant", 0) == 0) return Language::ChineseTraditional;
    // Tested before the regions so that a named script wins: "zh-Hans-HK" leaves "hans-hk" and is
    // simplified.
    if (rest.rfind("hans", 0) == 0) return Language::ChineseSimplified;
    if (rest == "tw" || rest == "hk" || rest == "mo") return Language::ChineseTraditional;
    // Also the answer for a bare "zh", whose rest is empty, and for "cn".
    return Language::ChineseSimplified;
}

}  // namespace

const char* LanguageName(Language language) {
    switch (language) {
        case Language::Unspecified: return "Unspecified";
        case Language::ChineseSimplified: return "ChineseSimplified";
        case Language::ChineseTraditional: return "ChineseTraditional";
        case Language::English: return "English";
        case Language::French: return "French";
        case Language::German: return "German";
        case Language::Italian: return "Italian";
        case Language::Japanese: return "Japanese";
        case Language::Korean: return "Korean";
        case Language::Portuguese: return "Portuguese";
        case Language::Russian: return "Russian";
        case Language::Spanish: return "Spanish";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "Unspecified";
}

Language LanguageFromLocale(std::string_view locale) {
    std::string language, rest;
    SplitLocale(locale, language, rest);
    if (language == "zh") return ChineseOf(rest);
    static const std::pair<const char*, Language> kCodes[] = {
        {"en", Language::English},    {"fr", Language::French},     {"de", Language::German},
        {"it", Language::Italian},    {"ja", Language::Japanese},   {"ko", Language::Korean},
        {"pt", Language::Portuguese}, {"ru", Language::Russian},    {"es", Language::Spanish},
    };
    // The region plays no part here: "pt_BR" is split into "pt" and "br" and gives Portuguese.
    for (const auto& [code, value] : kCodes) {
        if (language == code) return value;
    }
    return Language::Unspecified;
}

}  // namespace framework
