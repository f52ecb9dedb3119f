// A child's photo is never lost: its name tells the hour, a name already
// taken gets a suffix, the folder is the device's screenshots or the
// desktop's pictures, and a write that cannot be made says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/base/ReadWholeFile.h"
#include "game/platform/PhotoFile.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/TempFolder.h"

using Game::PhotoFile;

namespace {

// Checks photo naming, writing and folder choice with real files and real environment variables.
// At builds a fixed time so that names can be compared letter by letter, Bytes and Contents turn
// text into a photo's data and back, and ScopedEnv sets up the surroundings in which the folder is
// chosen. The environment belongs to the whole process, so the folder test must not share it with
// another thread that reads or sets the same variables.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// Sets an environment variable for one test, and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into old_ before Set runs, because setenv may invalidate the pointer
    // that getenv returned. An empty optional means the variable is absent, which is not the same
    // as set to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    // A variable that was absent before leaves old_ empty, so Set removes it again.
    ~ScopedEnv() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) setenv(name_, value->c_str(), 1);
        else unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<uint8_t> Bytes(std::string text) { return {text.begin(), text.end()}; }

std::string Contents(const std::filesystem::path& file) {
    std::string text;
    framework::ReadWholeFile(file, text);
    return text;
}

TEST(PhotoFileName, TheHourIsInTheNameSoPhotosAnHourApartDiffer) {
    // Each part is padded to two digits: month 5, hour 9 and hundredth 4 appear as 05, 09 and 04.
    EXPECT_EQ(PhotoFile::NameAt(At(2024, 5, 15, 9, 7, 3), 4), "2024051509070304.png");
    EXPECT_EQ(PhotoFile::NameAt(At(2024, 12, 31, 23, 59, 59), 99), "2024123123595999.png");
    std::set<std::string> names;
    // Hours 1 and 13 are the telling pair: on a twelve-hour clock both would read 01 and the set
    // would hold fewer than four names.
    for (int hour : {0, 1, 13, 23}) names.insert(PhotoFile::NameAt(At(2024, 5, 15, hour, 30, 30), 50));
    EXPECT_EQ(names.size(), 4u) << "the same minute and second of four hours";
}

TEST(PhotoFileWrite, TwoPhotosOfTheSameHundredthBothSurvive) {
    framework_test::TempFolder temp;
    // Neither level exists yet, so Write has to make the parent as well.
    const std::filesystem::path folder = temp.path() / "made" / "here";
    const std::string name = PhotoFile::NameAt(At(2024, 5, 15, 9, 7, 3), 4);
    const auto first = PhotoFile::Write(folder, name, Bytes("first"));
    const auto second = PhotoFile::Write(folder, name, Bytes("second"));
    const auto third = PhotoFile::Write(folder, name, Bytes("third"));
    ASSERT_FALSE(first.empty()) << "the folder is made when missing";
    EXPECT_EQ(first.filename(), name);
    // The count starts at 2 and goes before the extension, so the file still ends in .png.
    EXPECT_EQ(second.filename(), "2024051509070304_2.png");
    EXPECT_EQ(third.filename(), "2024051509070304_3.png");
    // Reading all three back after the last write shows that no later photo replaced an earlier
    // one.
    EXPECT_EQ(Contents(first), "first");
    EXPECT_EQ(Contents(second), "second");
    EXPECT_EQ(Contents(third), "third");
}

TEST(PhotoFileWrite, AFolderThatTakesNoFileIsLoggedAndNothingIsWritten) {
    framework_test::TempFolder temp;
    const std::filesystem::path notAFolder = temp.path() / "photo.png";
    std::ofstream(notAFolder) << "a file";
    const std::filesystem::path readOnly = temp.path() / "read-only";
    std::filesystem::create_directories(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The first folder cannot be made because its parent is a regular file; /proc exists but takes
    // no new files, even from root.
    std::vector<std::filesystem::path> folders{notAFolder / "inside", "/proc"};
    // Whoever may write anywhere (root) is not stopped by the folder's permissions.
    if (access(readOnly.c_str(), W_OK) != 0) folders.push_back(readOnly);
    for (const std::filesystem::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        framework_test::LogCapture log;
        EXPECT_TRUE(PhotoFile::Write(folder, "photo.png", Bytes("photo")).empty());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "The photo was not saved")) << "and why";
    }
    // Deleting anything inside a folder needs write permission on it, so it is given back before
    // temp goes.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST(PhotoFileFolder, ADeviceSavesToItsScreenshotsAndADesktopToItsPictures) {
    framework_test::TempFolder home;
    std::filesystem::create_directories(home.path() / ".config");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Folder looks for it.
    std::ofstream(home.path() / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const std::string h = home.path().string();
    struct Case {
        std::string dataPath;
        std::optional<std::string> moved, xdgConfig, homeDir;
        std::string folder;
    } cases[] = {
        {"/storage/emulated/0/Android/data/com.game/files", std::nullopt, std::nullopt, h,
         "/storage/emulated/0//Pictures/Screenshots"},
        {"/home/kid/.local/share/storygame", "/tmp/shots", std::nullopt, h, "/tmp/shots/storygame"},
        {"/home/kid/.local/share/storygame", std::nullopt, std::nullopt, h, h + "/Bilder/storygame"},
        {"/home/kid/.local/share/storygame", std::nullopt, h + "/nowhere", h, h + "/Pictures/storygame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // An empty optional unsets the variable. All four go back at the end of each round, so no
        // case sees the values of the one before.
        ScopedEnv moved(PhotoFile::kOverrideVariable, c.moved);
        ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
        ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
        ScopedEnv homeDir("HOME", c.homeDir);
        // Compared as strings because comparing paths would treat the double slash in the first
        // case as a single one.
        EXPECT_EQ(PhotoFile::Folder(c.dataPath, "storygame").string(), c.folder);
    }
}

}  // namespace
