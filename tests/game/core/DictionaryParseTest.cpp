// The dictionary file format: [kind, key, value] triples in one JSON array.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "framework/localization/LocalizationEvents.h"
#include "game/core/JsonLocalizationHelper.h"
#include "game/core/LocalizationExtension.h"
#include "tests/framework/FrameworkFixture.h"

using engine::LogLevel;
using Game::JsonLocalizationHelper;

namespace {

// Parse wraps the text in std::any and calls the parser directly, so most cases need no asset
// file. Only the last test goes through files and the localization service.
class DictionaryParseTest : public framework_test::FrameworkFixture {
protected:
    bool Parse(const std::string& text) {
        return JsonLocalizationHelper::ParseDictionary(fw().localization(), std::any(text), {});
    }
};

// Five entries go in: two texts, two images and one of another kind. That last one is passed over
// and does not make the parse fail.
TEST_F(DictionaryParseTest, TextsAndImagesFillTheirOwnMapsAndOtherKindsAreSkipped) {
    EXPECT_TRUE(Parse(R"([["Text", "开始", "Start"], ["Sound", "x", "y"], ["Image", "Drawui.mxigemaozi",
                         "Assets/Game/Res/images/en/hat.png"], ["Image", "bare"], ["Text", "Hello", "Hi"]])"));
    auto& l = fw().localization();
    EXPECT_EQ(l.GetString("开始"), "Start");
    EXPECT_EQ(l.GetString("Hello"), "Hi");
    // The entry of the skipped kind left no text behind, so the lookup answers with the key itself
    // behind the "<NoKey>" mark.
    EXPECT_EQ(l.GetString("x"), "<NoKey>x");
    EXPECT_EQ(l.GetImage("Drawui.mxigemaozi"), "Assets/Game/Res/images/en/hat.png");
    // An image entry may leave out its path. Its key is still stored, which HasImage shows, and
    // the path reads as empty.
    EXPECT_TRUE(l.HasImage("bare"));
    EXPECT_EQ(l.GetImage("bare"), "");
    EXPECT_FALSE(l.HasRawString("Drawui.mxigemaozi"));
    // Counts "开始" and "Hello". The two images lie in a map of their own and do not raise it.
    EXPECT_EQ(l.dictionaryCount(), 2);
}

// A bad entry costs only itself, with its warning; the good ones around it are kept.
TEST_F(DictionaryParseTest, BadEntriesAreSkippedWithTheirWarning) {
    struct Case {
        const char* what;
        const char* text;
        const char* warning;
    };
    // Entry numbers in the warnings count from 1, so the 7 behind one good text is entry 2. Of two
    // entries with one key the second is the one refused. In the cut text the first entry is
    // complete and is kept.
    const Case cases[] = {
        {"two texts with one key", R"([["Text", "a", "1"], ["Text", "a", "2"], ["Text", "ok", "yes"]])",
         "Can not add raw string with key 'a' which may be invalid or duplicate."},
        {"two images with one key", R"([["Image", "b", "p1"], ["Image", "b", "p2"], ["Text", "ok", "yes"]])",
         "Can not add raw string with key 'b' which may be invalid or duplicate."},
        {"an empty text key", R"([["Text", "", "1"], ["Text", "ok", "yes"]])",
         "Can not add raw string with key '' which may be invalid or duplicate."},
        {"a key that is no text", R"([["Text", 5, "1"], ["Text", "ok", "yes"]])", "Dictionary entry 1 is skipped: "},
        {"an entry that is no array", R"([["Text", "ok", "yes"], 7])", "Dictionary entry 2 is skipped: "},
        {"cut short", R"([["Text", "ok", "yes"], ["Text", "lost)",
         "The dictionary is damaged after its entry 1; the entries before it are kept."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one localization object. Without this the "ok" of the case before would
        // still be there, so the new one would be a duplicate and the last check could pass on the
        // old text.
        fw().localization().RemoveAll();
        EXPECT_TRUE(Parse(c.text));
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
        EXPECT_EQ(fw().localization().GetString("ok"), "yes");
    }
}

// One kept entry is what makes a parse succeed. Well-formed JSON with only bad entries therefore
// fails, and so does a text cut inside its first entry, while the text cut inside its second entry
// in the test above succeeds.
TEST_F(DictionaryParseTest, AFileWithNoGoodEntryFails) {
    const std::pair<const char*, const char*> cases[] = {
        {"not an array", R"({"Text": "a"})"},
        {"no JSON at all", "\x93\xff garbage"},
        {"cut before the first entry", R"([["Text", "a)"},
        {"only bad entries", R"([["Text", 5, "1"], 3])"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        fw().localization().RemoveAll();
        EXPECT_FALSE(Parse(text));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Can not parse dictionary data with exception '"));
    }
}

// The std::any holds an int here, so the data is refused for its type, with a warning that differs
// from the one for unreadable text.
TEST_F(DictionaryParseTest, DataThatIsNoTextIsRefused) {
    EXPECT_FALSE(JsonLocalizationHelper::ParseDictionary(fw().localization(), std::any(42), {}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Can not parse dictionary data which type '"));
}

// The helper is installed and both handlers are subscribed before the first load, so that no
// result is missed.
TEST_F(DictionaryParseTest, LoadedThroughTheLocalizationServiceOrRefusedByName) {
    JsonLocalizationHelper::Install(fw().localization());
    std::vector<std::string> events;
    fw().events().Subscribe<framework::LoadDictionarySuccessEventArgs>(
        [&](const void*, const framework::LoadDictionarySuccessEventArgs& e) { events.push_back("ok " + e.dictionaryName); });
    fw().events().Subscribe<framework::LoadDictionaryFailureEventArgs>(
        [&](const void*, const framework::LoadDictionaryFailureEventArgs& e) { events.push_back("failed " + e.dictionaryName); });
    WriteAsset("Game/Res/Localization/English/Dictionaries/Default.json", R"([["Text", "k", "v"]])");
    WriteAsset("Game/Res/Localization/English/Dictionaries/Broken.json", R"({"Text": "k"})");
    Game::LocalizationExtension::LoadDictionary(fw().localization(), "Default", false, {});
    Game::LocalizationExtension::LoadDictionary(fw().localization(), "Broken", false, {});
    // An empty name is turned away with a warning and raises neither event, which is why three
    // requests leave only two entries in the list.
    Game::LocalizationExtension::LoadDictionary(fw().localization(), "", false, {});
    engine().StepFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"ok Default", "failed Broken"}));
    EXPECT_EQ(fw().localization().GetString("k"), "v");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Dictionary name is invalid."));
}

}  // namespace
