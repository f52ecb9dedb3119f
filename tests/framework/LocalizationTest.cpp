/*
 * Checks how the language is found and how localized text and images are stored, looked up and
 * loaded. Locale names map to a Language, and the system language comes from the first environment
 * variable that yields one. LocalizationManager holds separate maps for text and images, and hands
 * loaded files to a parser function that fills them. The fixture installs a small line parser and
 * records load events as strings, so load tests write an asset, request it, step the engine and
 * compare.
 */
#include <gtest/gtest.h>

#include "framework/localization/LocalizationEvents.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/SystemLanguage.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/ScopedEnvironment.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using engine::LogLevel;
using framework_test::LogCapture;
using framework_test::ScopedEnvironment;

namespace {

TEST(Language, LocaleNamesAndCodesMapToLanguages) {
    // Encoding, modifier and letter case make no difference: "fr_CA.UTF-8@euro" is French and
    // "EN_gb" English. For Chinese a script tag outweighs the region, so "zh-Hans-HK" is
    // simplified and "zh-Hant-CN" traditional. Without a script the region decides, and a bare
    // "zh" is simplified. "C" and "POSIX" name no language.
    const std::vector<std::pair<const char*, Language>> cases = {
        {"zh_CN.UTF-8", Language::ChineseSimplified}, {"zh_CN", Language::ChineseSimplified},
        {"zh-CN", Language::ChineseSimplified},       {"zh", Language::ChineseSimplified},
        {"zh_SG.GB2312", Language::ChineseSimplified}, {"zh-Hans", Language::ChineseSimplified},
        {"zh-Hans-HK", Language::ChineseSimplified},  {"zh_TW", Language::ChineseTraditional},
        {"zh_HK.UTF-8", Language::ChineseTraditional}, {"zh-TW", Language::ChineseTraditional},
        {"zh_MO", Language::ChineseTraditional},      {"zh-Hant", Language::ChineseTraditional},
        {"zh-Hant-CN", Language::ChineseTraditional}, {"en_US.UTF-8", Language::English},
        {"en-US", Language::English},                 {"en", Language::English},
        {"EN_gb", Language::English},                 {"fr", Language::French},
        {"fr_CA.UTF-8@euro", Language::French},       {"de_DE", Language::German},
        {"ja_JP.UTF-8", Language::Japanese},          {"C", Language::Unspecified},
        {"C.UTF-8", Language::Unspecified},           {"POSIX", Language::Unspecified},
        {"", Language::Unspecified},                  {"xx_YY", Language::Unspecified},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(LanguageFromLocale(locale), expected) << locale << " gave " << LanguageName(LanguageFromLocale(locale));
    }
}

TEST(SystemLanguage, TheFirstVariableThatNamesALanguageWins) {
    using Env = std::optional<std::string>;
    // An empty optional is kept apart from an empty string; neither names a language.
    struct Case {
        Env lcAll, lcMessages, lang, language;
        Language expected;
    };
    // A variable that is present but names no language is passed over: LC_ALL "C" with LANG
    // "zh_HK" gives traditional Chinese. LANGUAGE may hold a list split by colons, and "de:en"
    // gives its first entry, German.
    const std::vector<Case> cases = {
        {Env(), Env(), "zh_CN.UTF-8", Env(), Language::ChineseSimplified},
        {Env(), Env(), "zh_TW.UTF-8", Env(), Language::ChineseTraditional},
        {"en_US.UTF-8", Env(), "zh_CN.UTF-8", Env(), Language::English},
        {Env(), "fr_FR", "zh_CN.UTF-8", Env(), Language::French},
        {"C", Env(), "zh_HK", Env(), Language::ChineseTraditional},
        {Env(), Env(), "C.UTF-8", "de:en", Language::German},
        {Env(), Env(), Env(), Env(), Language::Unspecified},
        {"", "", "POSIX", "", Language::Unspecified},
    };
    for (const auto& c : cases) {
        // Names all four variables in every case, so that the result depends on the row and not on
        // the settings of the machine running the test.
        ScopedEnvironment env({{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}, {"LANGUAGE", c.language}});
        EXPECT_EQ(SystemLanguage::FromEnvironment(), c.expected)
            << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " " << c.lang.value_or("-") << " "
            << c.language.value_or("-");
    }
}

// A stand-in for the game's dictionary reader: one "kind|key|value" a line.
bool ParseLines(LocalizationManager& l, const std::string& text, const std::any&) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a line end is still read: find gives npos, and start moves to the
        // end of the text, which stops the loop.
        start = end == std::string::npos ? text.size() : end + 1;
        // With no bar at all, a is npos and a + 1 wraps round to 0. That is harmless, since the
        // check on a below rejects the line, as it does an empty one.
        size_t a = line.find('|'), b = line.find('|', a + 1);
        if (a == std::string::npos || b == std::string::npos) return false;
        // The value is everything after the second bar, including any further bars.
        std::string kind = line.substr(0, a), key = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
        bool added = kind == "Image" ? l.AddImage(key, value) : l.AddRawString(key, value);
        // A refused key, empty or already present, fails the whole parse, though entries from
        // earlier lines are in the maps by then.
        if (!added) return false;
    }
    return true;
}

// Sets the parser that loads depend on and collects outcomes as dictionary name plus user data. As
// the any_cast throws for other types, each load has to pass a std::string.
class LocalizationTest : public framework_test::FrameworkFixture {
protected:
    LocalizationTest() {
        localization.SetDictionaryParser(ParseLines);
        fw().events().Subscribe<LoadDictionarySuccessEventArgs>([this](const void*, const LoadDictionarySuccessEventArgs& e) {
            successes.push_back(e.dictionaryName + " " + std::any_cast<std::string>(e.userData));
        });
        fw().events().Subscribe<LoadDictionaryFailureEventArgs>([this](const void*, const LoadDictionaryFailureEventArgs& e) {
            failures.push_back(e.dictionaryName + " " + std::any_cast<std::string>(e.userData) + ": " + e.errorMessage);
        });
    }
    LocalizationManager localization{fw().resources(), fw().events()};
    std::vector<std::string> successes, failures;
};

TEST_F(LocalizationTest, MissingKeysShowTheKeyAndFormatArgumentsFillPlaceholders) {
    localization.AddRawString("Start", "开始");
    localization.AddRawString("Stars", "{0} got {1} stars");
    // Text with a broken placeholder, stored without complaint because it is looked at only when
    // arguments are filled in.
    localization.AddRawString("Broken", "{0 and {");
    EXPECT_EQ(localization.GetString("Start"), "开始");
    EXPECT_EQ(localization.GetString("Exit"), "<NoKey>Exit");
    EXPECT_EQ(localization.GetString("Stars", "bao", 3), "bao got 3 stars");
    // Arguments don't change the result for a missing key: the marked key comes back.
    EXPECT_EQ(localization.GetString("Exit", "bao"), "<NoKey>Exit");
    EXPECT_TRUE(localization.HasRawString("Start"));
    EXPECT_FALSE(localization.HasRawString("Exit"));
    // GetRawString gives an empty string for a missing key, where GetString shows the key itself.
    EXPECT_EQ(localization.GetRawString("Exit"), "");

    LogCapture log;
    // If formatting fails, the caller gets the raw text and a warning is logged.
    EXPECT_EQ(localization.GetString("Broken", 1), "{0 and {");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Can not format string with key 'Broken'"));
    EXPECT_EQ(localization.GetString(""), "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "Key is invalid."));
}

TEST_F(LocalizationTest, TextAndImageMapsRefuseEmptyAndDuplicateKeys) {
    EXPECT_TRUE(localization.AddRawString("a", "1"));
    EXPECT_FALSE(localization.AddRawString("a", "2"));
    EXPECT_FALSE(localization.AddRawString("", "x"));
    // The refused second add has not overwritten the first value.
    EXPECT_EQ(localization.GetString("a"), "1");
    EXPECT_TRUE(localization.AddImage("a", "Assets/Game/Res/images/a.png"));  // the maps are separate
    EXPECT_FALSE(localization.AddImage("a", "other.png"));
    EXPECT_EQ(localization.GetImage("a"), "Assets/Game/Res/images/a.png");
    EXPECT_EQ(localization.GetImage("b"), "");
    EXPECT_EQ(localization.GetImage(""), "");
    localization.RemoveAll();
    // One sum covers both maps: it is zero when neither has an entry left.
    EXPECT_EQ(localization.dictionaryCount() + localization.imageCount(), 0);
}

TEST_F(LocalizationTest, ADictionaryLoadsOnALaterFrameAndReportsItsName) {
    // The parser decides the format, so this .json file holds lines of kind, key and value.
    WriteAsset("Game/Res/Localization/English/Dictionaries/Default.json", "Text|Start|Start\nImage|logo|Assets/logo.png");
    localization.LoadDictionary("Default", "Assets/Game/Res/Localization/English/Dictionaries/Default.json", 100,
                                std::string("load"));
    EXPECT_TRUE(localization.IsLoadingDictionary("Default"));
    // Checked before the engine steps: the request alone must not add any entries.
    EXPECT_FALSE(localization.HasRawString("Start"));
    engine().StepFrames(2);
    EXPECT_EQ(successes, std::vector<std::string>{"Default load"});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(localization.GetString("Start"), "Start");
    EXPECT_EQ(localization.GetImage("logo"), "Assets/logo.png");
}

TEST_F(LocalizationTest, FailedLoadsReportTheDictionaryName) {
    // The second line repeats key "a", so AddRawString refuses it, the parser returns false and
    // the load fails.
    WriteAsset("Game/Res/Dup.json", "Text|a|1\nText|a|2");
    localization.LoadDictionary("Dup", "Assets/Game/Res/Dup.json", 0, std::string("parse"));
    localization.LoadDictionary("Gone", "Assets/Game/Res/Gone.json", 0, std::string("missing"));
    LogCapture log;
    localization.LoadDictionary("", "Assets/Game/Res/Dup.json", 0, std::string("empty"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Dictionary name is invalid."));
    engine().StepFrames(2);
    ASSERT_EQ(failures.size(), 3u);
    // The empty name was requested last but is reported first, because it is refused inside the
    // call while the other two fail during the frames.
    EXPECT_EQ(failures[0], " empty: Dictionary name is invalid.");
    EXPECT_EQ(failures[1], "Dup parse: Can not parse dictionary 'Dup'.");
    EXPECT_EQ(failures[2].rfind("Gone missing: ", 0), 0u) << failures[2];
    EXPECT_TRUE(successes.empty());

    // Without a parser the load is refused in the call itself, so the failure is there with no
    // further step.
    localization.SetDictionaryParser(nullptr);
    localization.LoadDictionary("Default", "Assets/Game/Res/Dup.json", 0, std::string("no parser"));
    EXPECT_EQ(failures.back(), "Default no parser: No dictionary parser is set to read 'Default'.");
}

TEST_F(LocalizationTest, TheSystemLanguageCanBeSetAndTheCurrentLanguageIsSeparate) {
    localization.set_systemLanguage(LanguageFromLocale("zh-TW"));
    EXPECT_EQ(localization.systemLanguage(), Language::ChineseTraditional);
    // Setting the system language leaves the current language alone; a caller has to set that one
    // itself.
    EXPECT_EQ(localization.language(), Language::Unspecified);
    localization.set_language(Language::English);
    EXPECT_EQ(localization.language(), Language::English);
    EXPECT_STREQ(LanguageName(localization.language()), "English");
}

}  // namespace
