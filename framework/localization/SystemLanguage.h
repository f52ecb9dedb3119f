#pragma once
// The language the user's desktop is set to, read from the environment the
// way programs on it read their messages' language: LC_ALL, then
// LC_MESSAGES, then LANG, then the first entry of LANGUAGE; the first that
// names a known language wins ("C" and "POSIX" name none).
#include "framework/localization/Language.h"

namespace framework {

class SystemLanguage {
public:
    static Language FromEnvironment();
};

}  // namespace framework
