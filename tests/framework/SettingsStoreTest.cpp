/*
 * Checks the settings store against real files in a fresh temporary folder, from single typed
 * values up to the write made at the end of a frame. Many tests fill one store, let it close, and
 * open another on the same folder, so that what they read has been through the disk. The damage
 * tests write the file's bytes directly and then look at what opening a store leaves in the
 * folder. Warnings are read through a LogCapture, which has to exist before the call that is
 * expected to log. The last test runs the store inside a whole engine, where stepping a frame
 * triggers the write.
 */
#include "framework/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "framework/settings/AtomicFile.h"
#include "framework/settings/SettingsFile.h"
#include "framework/Framework.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/TempFolder.h"

using namespace framework;
using framework_test::LogCapture;
using framework_test::ReadFile;
using framework_test::TempFolder;
using framework_test::WriteFile;
using engine::LogLevel;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder.path() / SettingsStore::kDefaultFileName; }
    // Built by the encoder itself, so length and checksum are right; the damage tests start from
    // this text and spoil one thing at a time.
    std::string ValidFileWithGamenums(int n) {
        SettingsMap values{{"gamenums", n}};
        return SettingsFile::Encode(values);
    }
    TempFolder folder;
};

TEST_F(SettingsStoreTest, TypedValuesSurviveReopening) {
    {
        SettingsStore store(folder.path());
        store.SetInt("gamenums", 3);
        store.SetInt("lowest", INT_MIN);
        // 0.1f has no exact binary form, so the file must carry enough digits to give back the
        // very same float. The strings below do likewise for a trailing space, quotes, control
        // characters and text outside ASCII.
        store.SetFloat("ParentSets_playtimes", 0.1f);
        store.SetBool("muted", true);
        store.SetString("lastgametime", "2024-05-01 09:12:30 ");
        store.SetString("name", "小熊 \"bao\"\n\ttab");
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(folder.path());
    EXPECT_EQ(store.Count(), 6);
    EXPECT_EQ(store.GetInt("gamenums"), 3);
    EXPECT_EQ(store.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(store.GetFloat("ParentSets_playtimes"), 0.1f);
    EXPECT_TRUE(store.GetBool("muted"));
    EXPECT_EQ(store.GetString("lastgametime"), "2024-05-01 09:12:30 ");
    EXPECT_EQ(store.GetString("name"), "小熊 \"bao\"\n\ttab");
}

TEST_F(SettingsStoreTest, MissingKeysReadTheDefaultAndRemovedKeysStayRemoved) {
    {
        SettingsStore store(folder.path());
        EXPECT_FALSE(store.HasSetting("gamenums"));
        EXPECT_EQ(store.GetInt("gamenums"), 0);
        EXPECT_EQ(store.GetString("lastgametime", "2020-01-01"), "2020-01-01");
        EXPECT_EQ(store.GetFloat("x", 2.5f), 2.5f);
        store.SetInt("gamenums", 1);
        store.SetInt("other", 2);
        store.RemoveSetting("other");
        EXPECT_TRUE(store.HasSetting("gamenums"));
        EXPECT_FALSE(store.HasSetting("other"));
    }
    // No Save was called above: the file comes from the first store closing. A removed key must be
    // missing from it, not merely hidden in memory.
    SettingsStore store(folder.path());
    EXPECT_EQ(store.GetAllSettingNames(), std::vector<std::string>{"gamenums"});
}

TEST_F(SettingsStoreTest, ReadingAsTheWrongTypeGivesTheDefaultWithAWarning) {
    SettingsStore store(folder.path());
    store.SetString("gamenums", "three");
    LogCapture log;
    EXPECT_EQ(store.GetInt("gamenums", 7), 7);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Setting 'gamenums' holds a string value, not a int value"));
    // Getters respect the stored type, setters do not: after this the key holds an int and reads
    // without falling back to the default.
    store.SetInt("gamenums", 4);  // a write of another type replaces the value
    EXPECT_EQ(store.GetInt("gamenums"), 4);
}

TEST_F(SettingsStoreTest, EmptyKeysAndNonFiniteFloatsAreRefused) {
    SettingsStore store(folder.path());
    store.SetFloat("playtimes", 30);
    LogCapture log;
    store.SetInt("", 1);
    store.SetFloat("playtimes", NAN);
    store.SetFloat("playtimes", INFINITY);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Setting name is invalid."));
    // One warning for the empty name and one each for NAN and INFINITY. The refused writes leave
    // the earlier 30 in place instead of clearing it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.GetFloat("playtimes"), 30);
    // JSON has no notation for NaN or infinity, so letting one in could make the file unreadable.
    // Decoding the saved bytes shows that the file stayed whole.
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(SettingsFile::Decode(ReadFile(file())).ok);
}

TEST_F(SettingsStoreTest, UnsavedValuesAreWrittenWhenTheStoreCloses) {
    { SettingsStore(folder.path()).SetInt("gamenums", 9); }
    // The temporary store above is destroyed at the end of its statement, and that is when the 9
    // reaches the file this second store reads.
    EXPECT_EQ(SettingsStore(folder.path()).GetInt("gamenums"), 9);
}

TEST_F(SettingsStoreTest, WritingTheSameValueAgainChangesNothing) {
    SettingsStore store(folder.path());
    store.SetInt("gamenums", 1);
    ASSERT_TRUE(store.Save());
    // A setter compares with the stored value before it marks the store as changed, so code that
    // sets the same value repeatedly causes no writes. Removing a key that is not there is
    // likewise no change.
    store.SetInt("gamenums", 1);
    EXPECT_FALSE(store.hasUnsavedChanges());
    store.RemoveSetting("never-written");
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST_F(SettingsStoreTest, ALeftoverTemporaryFileFromACrashIsIgnoredAndRemoved) {
    WriteFile(file(), ValidFileWithGamenums(5));
    // Stands for a write cut off before the temporary file could replace the real one. The
    // complete settings.json must win, and the fragment must be gone once the store is open.
    WriteFile(AtomicFile::TemporaryPath(file()), "{\"format\":\"story-set");
    SettingsStore store(folder.path());
    EXPECT_EQ(store.GetInt("gamenums"), 5);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(file())));
}

// Every kind of damage: the file is kept aside under a dated name with its
// bytes untouched, reported, and the store starts empty and writes a new file.
TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideReportedAndReadAsEmpty) {
    std::string good = ValidFileWithGamenums(5);
    std::string edited = good;
    // The replaced text is 10 characters long and so is its replacement, so the file keeps its
    // length and the checksum has to catch the edit. The search depends on the encoder's spacing;
    // if that changed, find would return npos and replace would throw.
    edited.replace(edited.find("\"value\": 5"), 10, "\"value\": 6");
    std::string newerVersion = good;
    newerVersion.replace(newerVersion.find("\"version\": 1"), 12, "\"version\": 2");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x01\x02 not json at all"},
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"value edited, checksum not", edited},
        {"length field removed", std::regex_replace(good, std::regex("\"length\": [0-9]+,"), "")},
        {"other JSON", "{\"gamenums\": 5}"},
        {"JSON array", "[1, 2, 3]"},
        {"newer version", newerVersion},
    };
    // Eight digits, a dash and six digits, then an optional counter for when that name is already
    // taken.
    const std::regex asideName(R"(settings\.json\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TempFolder dir;
        WriteFile(dir.path() / "settings.json", bytes);
        LogCapture log;
        SettingsStore store(dir.path());
        EXPECT_EQ(store.Count(), 0);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "is damaged"));
        auto aside = dir.FilesStartingWith("settings.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0], asideName)) << aside[0];
        EXPECT_EQ(ReadFile(dir.path() / aside[0]), bytes);
        // The damaged file is moved away, not copied, so no settings.json exists until the store
        // saves again.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json"));

        store.SetInt("gamenums", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(dir.path()).GetInt("gamenums"), 1);
    }
}

TEST_F(SettingsStoreTest, DamagedFilesSetAsideInTheSameSecondKeepSeparateNames) {
    for (int i = 0; i < 3; ++i) {
        WriteFile(file(), "damaged " + std::to_string(i));
        // Each round opens a store on newly damaged bytes and closes it again. The rounds normally
        // fall within one second, so the time alone can not tell the names apart.
        SettingsStore(folder.path()).Count();
    }
    auto aside = folder.FilesStartingWith("settings.json.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (const auto& name : aside) contents.insert(ReadFile(folder.path() / name));
    // Comparing contents as well as counting files shows that no earlier copy was overwritten by a
    // later one.
    EXPECT_EQ(contents, (std::set<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

// However many values a frame changes, the file is written once, at the end
// of that frame, and not at all in frames that change nothing.
TEST_F(SettingsStoreTest, WritesAreCoalescedToOnePerFrame) {
    engine::Engine e(std::make_unique<engine::HeadlessBackend>(1.0 / 60));
    auto* fw = e.AddSystem<framework::Framework>(framework::FrameworkConfig{nullptr, folder.path()});
    SettingsStore& store = fw->settings();

    for (int i = 0; i < 50; ++i) store.SetInt("k" + std::to_string(i), i);
    // Setting values touches memory only; the file first appears when the frame is stepped.
    EXPECT_FALSE(std::filesystem::exists(file()));
    e.Step();
    EXPECT_EQ(store.writeCount(), 1);
    // A separate store reads the file from disk, which proves that the single write carried all 50
    // values.
    EXPECT_EQ(SettingsStore(folder.path(), "settings.json").Count(), 50);

    e.StepFrames(10);
    EXPECT_EQ(store.writeCount(), 1);
    store.SetInt("k0", 100);
    store.SetInt("k1", 101);
    e.Step();
    // Ten idle frames left the count at 1, and two changes in one frame raise it by one, not two.
    EXPECT_EQ(store.writeCount(), 2);
}

}  // namespace
