// A settings file whose checksum holds but some of whose entries can not be
// read: every good entry is kept, the bad ones alone are let go, and the file
// as it was is kept aside before it is written again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/settings/SettingsFile.h"
#include "framework/settings/SettingsStore.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/SignedSettingsFile.h"
#include "tests/framework/TempFolder.h"

using namespace framework;
using engine::LogLevel;
using framework_test::LogCapture;
using framework_test::ReadFile;
using framework_test::SettingEntry;
using framework_test::SignedSettingsFile;
using framework_test::TempFolder;
using framework_test::WriteFile;
using nlohmann::json;

namespace {

// The good entries that must come through unharmed whatever else a file holds. 45.0 and 10.0 have
// exact float forms, so the tests can compare them with EXPECT_EQ. The size checks below count on
// exactly three entries here.
json ParentsValues() {
    return {{"ParentSets_playtimes", SettingEntry("float", 45.0)},
            {"ParentSets_resttiems", SettingEntry("float", 10.0)},
            {"gamenums", SettingEntry("int", 3)}};
}

struct BadEntry {
    const char* what;
    json entry;
};

// Each entry breaks one rule of the format. The out-of-range numbers are ones a careless cast
// would let through: 2^64 - 1 narrowed to a signed int becomes -1, -(2^33) has 32 zero low bits
// and would become 0, and 1e39 lies above the largest float, about 3.4e38.
const BadEntry kBadEntries[] = {
    {"an int of 2^40", SettingEntry("int", 1ll << 40)},
    {"an int of 2^64 - 1", SettingEntry("int", 18446744073709551615ull)},
    {"an int below the 32-bit range", SettingEntry("int", -(1ll << 33))},
    {"a float of 1e39", SettingEntry("float", 1e39)},
    {"an unknown type tag", SettingEntry("date", "2020-01-01")},
    {"a type tag that is not text", json{{"type", 7}, {"value", 1}}},
    {"a bool given as text", SettingEntry("bool", "true")},
    {"an int given as text", SettingEntry("int", "12")},
    {"no value", json{{"type", "int"}}},
    {"not an object", json::array({1, 2})},
};

TEST(SettingsSalvage, EachBadEntryIsSetAsideAloneAndTheChecksumStillCoversTheValues) {
    for (const BadEntry& bad : kBadEntries) {
        SCOPED_TRACE(bad.what);
        json values = ParentsValues();
        values["odd"] = bad.entry;
        // The length and checksum are worked out with the bad entry already in place, so the file
        // passes as a whole and the entry itself is all that can be rejected.
        const SettingsDecodeResult decoded = SettingsFile::Decode(SignedSettingsFile(values));
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.values.size(), 3u);
        EXPECT_EQ(std::get<float>(decoded.values.at("ParentSets_playtimes")), 45.0f);
        ASSERT_EQ(decoded.setAside.size(), 1u);
        EXPECT_EQ(decoded.setAside[0].key, "odd");
        EXPECT_FALSE(decoded.setAside[0].why.empty());

        // Here a good value changes after signing. "45.0" and "46.0" have the same number of
        // characters, so the stored length still fits and the checksum alone can reveal the edit.
        json edited = json::parse(SignedSettingsFile(values));
        edited["values"]["ParentSets_playtimes"] = SettingEntry("float", 46.0);
        EXPECT_FALSE(SettingsFile::Decode(edited.dump()).ok) << "the checksum must cover the values";
    }
}

TEST(SettingsSalvage, TheStoreKeepsTheParentsValuesAndACopyOfTheFileAsItWas) {
    TempFolder folder;
    json values = ParentsValues();
    values["big"] = SettingEntry("int", 1ll << 40);
    values["tag"] = SettingEntry("colour", "red");
    const std::string original = SignedSettingsFile(values);
    WriteFile(folder.path() / "settings.json", original);
    {
        // The capture starts before the store is built, so that warnings logged while the file is
        // being opened are caught too.
        LogCapture log;
        SettingsStore store(folder.path());
        EXPECT_EQ(store.GetFloat("ParentSets_playtimes"), 45.0f);
        EXPECT_EQ(store.GetFloat("ParentSets_resttiems"), 10.0f);
        EXPECT_EQ(store.GetInt("gamenums"), 3);
        EXPECT_FALSE(store.HasSetting("big"));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "'big' (an int too large)"));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "'tag' (an unknown type)"));
        const auto aside = folder.FilesStartingWith("settings.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(folder.path() / aside[0]), original);
        // The store has changes pending although no setter was called. Closing it at the end of
        // this block therefore rewrites settings.json, which the second half of the test relies
        // on.
        EXPECT_TRUE(store.hasUnsavedChanges()) << "the file is written again without the bad entries";
    }
    LogCapture log;
    SettingsStore reopened(folder.path());
    // The rewritten file holds the three good entries and nothing to complain about, so opening it
    // again logs no warning and adds no second copy.
    EXPECT_EQ(reopened.Count(), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(folder.FilesStartingWith("settings.json.damaged-").size(), 1u);
}

// A number stored as the other kind reads as itself when nothing is lost;
// a value that can not be read so gives the default, and the file is kept
// aside first, so that the write of the default loses nothing.
TEST(SettingsSalvage, WronglyTypedValuesAreConvertedWhenExactElseKeptAside) {
    // Each type tag here agrees with its own value, so the file decodes cleanly. The mismatch
    // arises later, when a getter asks for another type than the stored one.
    TempFolder folder;
    const json values = {{"ParentSets_playtimes", SettingEntry("int", 45)},
                         {"gamenums", SettingEntry("float", 3.0)},
                         {"half", SettingEntry("float", 2.5)},
                         {"storyastate", SettingEntry("string", "1")}};
    const std::string original = SignedSettingsFile(values);
    WriteFile(folder.path() / "settings.json", original);
    SettingsStore store(folder.path());
    LogCapture log;
    EXPECT_EQ(store.GetFloat("ParentSets_playtimes"), 45.0f);
    EXPECT_EQ(store.GetInt("gamenums"), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Exact conversions, int 45 to 45.0f and float 3.0 to 3, count as ordinary reads: they neither
    // warn nor cause a copy to be made.
    EXPECT_TRUE(folder.FilesStartingWith("settings.json.damaged-").empty());

    // 2.5 has no exact int form, so the caller's default comes back. The default 7 differs from
    // both 2 and 3, so truncating or rounding would show. The string "1" is not parsed as a number
    // either.
    EXPECT_EQ(store.GetInt("half", 7), 7);
    EXPECT_EQ(store.GetInt("storyastate", 0), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Setting 'storyastate' holds a string value, not a int value"));
    const auto aside = folder.FilesStartingWith("settings.json.damaged-");
    ASSERT_EQ(aside.size(), 1u) << "one copy however many values read wrongly";
    // The copy can match the original byte for byte because nothing has been saved since the file
    // was opened.
    EXPECT_EQ(ReadFile(folder.path() / aside[0]), original);
}

}  // namespace
