#pragma once
// The languages the framework can name. The game runs in simplified Chinese or
// English; the others exist so that a device language outside those two is
// recognised as what it is rather than mistaken for one of them.
#include <string_view>

namespace framework {

enum class Language {
    Unspecified,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
};

// "ChineseSimplified", "English", ...: the names the game's folders use.
const char* LanguageName(Language language);

// The language of a locale name or language code: "zh_CN.UTF-8", "zh-CN",
// "zh", "zh-Hans" give ChineseSimplified; "zh_TW", "zh_HK", "zh_MO",
// "zh-Hant" give ChineseTraditional; "en_US", "en" give English; "fr" French.
// Unspecified for "C", "POSIX", an empty text and anything unknown.
Language LanguageFromLocale(std::string_view locale);

}  // namespace framework
