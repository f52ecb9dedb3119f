/*
 * Walks the locale variables until one maps to a known language.
 */
#include "framework/localization/SystemLanguage.h"

#include <cstdlib>
#include <string>

namespace framework {

Language SystemLanguage::FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        std::string first(value);
        // Without a colon find gives npos and the whole value is kept; "de:en" is cut to "de".
        first = first.substr(0, first.find(':'));  // LANGUAGE is a list by preference
        if (Language language = LanguageFromLocale(first); language != Language::Unspecified) return language;
    }
    return Language::Unspecified;
}

}  // namespace framework
