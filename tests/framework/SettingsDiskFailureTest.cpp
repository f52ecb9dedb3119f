// A full disk or a read-only folder must not cost the player anything already
// stored: the failed write is logged, the old file stays whole, the new values
// stay in memory, and a later write puts them on disk once it can.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "framework/settings/AtomicFile.h"
#include "framework/settings/SettingsStore.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/TempFolder.h"

using namespace framework;
using engine::LogLevel;
using framework_test::LogCapture;
using framework_test::ReadFile;
using framework_test::TempFolder;

namespace {

class SettingsDiskFailureTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (mounted_) ::umount2(disk().c_str(), MNT_DETACH);
        if (chmodded_) ::chmod(disk().c_str(), 0755);
    }

    std::filesystem::path disk() const { return folder_.path() / "disk"; }
    std::filesystem::path file() const { return disk() / SettingsStore::kDefaultFileName; }

    // A 16 KiB tmpfs: four pages, so a settings file and a filler fill it.
    bool MountSmallDisk() {
        std::filesystem::create_directory(disk());
        if (::mount("tmpfs", disk().c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
            reason_ = std::string("can not mount a tmpfs here: ") + std::strerror(errno);
            return false;
        }
        mounted_ = true;
        return true;
    }

    // Root writes through file modes, so a read-only folder needs a tmpfs
    // remounted read-only there; anyone else is stopped by the folder's mode.
    bool MakeReadOnly() {
        if (::geteuid() != 0) {
            chmodded_ = ::chmod(disk().c_str(), 0555) == 0;
            return chmodded_;
        }
        return ::mount(nullptr, disk().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=16k") == 0;
    }
    bool MakeWritable() {
        if (::geteuid() != 0) return ::chmod(disk().c_str(), 0755) == 0;
        return ::mount(nullptr, disk().c_str(), nullptr, MS_REMOUNT, "size=16k") == 0;
    }
    bool PrepareDisk() {
        if (::geteuid() != 0) return std::filesystem::create_directory(disk());
        return MountSmallDisk();
    }

    void FillDisk() {
        std::ofstream filler(disk() / "filler", std::ios::binary);
        std::string block(512, 'x');
        for (int i = 0; i < 1000 && filler.write(block.data(), block.size()); ++i) filler.flush();
    }

    static void WriteBurst(SettingsStore& store, int value) {
        for (int i = 0; i < 20; ++i) store.SetInt("k" + std::to_string(i), value);
        store.SetString("text", std::string(300 * value, 't'));
    }
    static void ExpectBurst(const SettingsStore& store, int value) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(store.GetInt("k" + std::to_string(i)), value);
        EXPECT_EQ(store.GetString("text"), std::string(300 * value, 't'));
    }

    // Flushes as the frame loop does at the end of `frames` frames.
    static void FlushFrames(SettingsStore& store, int frames) {
        for (int i = 0; i < frames; ++i) store.Flush();
    }

    TempFolder folder_;
    std::string reason_;
    bool mounted_ = false;
    bool chmodded_ = false;
};

TEST_F(SettingsDiskFailureTest, AFullDiskLosesNothingAlreadyStored) {
    if (::geteuid() != 0 || !MountSmallDisk()) GTEST_SKIP() << (reason_.empty() ? "needs root to mount a tmpfs" : reason_);
    SettingsStore store(disk());
    WriteBurst(store, 1);
    ASSERT_TRUE(store.Save());
    const std::string stored = ReadFile(file());
    FillDisk();

    WriteBurst(store, 2);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can not save the settings"));
    EXPECT_EQ(ReadFile(file()), stored);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(file())));
    ExpectBurst(store, 2);
    ExpectBurst(SettingsStore(disk()), 1);

    // The frame loop waits a while before it tries again, and fails again
    // while the disk stays full.
    FlushFrames(store, SettingsStore::kFlushesBetweenRetries);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    store.Flush();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(ReadFile(file()), stored);

    std::filesystem::remove(disk() / "filler");
    FlushFrames(store, SettingsStore::kFlushesBetweenRetries + 1);
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(log.Has(LogLevel::Info, "again"));
    ExpectBurst(SettingsStore(disk()), 2);
}

TEST_F(SettingsDiskFailureTest, AReadOnlyFolderLosesNothingAlreadyStored) {
    if (!PrepareDisk()) GTEST_SKIP() << reason_;
    SettingsStore store(disk());
    WriteBurst(store, 1);
    ASSERT_TRUE(store.Save());
    const std::string stored = ReadFile(file());
    if (!MakeReadOnly()) GTEST_SKIP() << "can not make the folder read-only: " << std::strerror(errno);

    WriteBurst(store, 2);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can not save the settings"));
    EXPECT_EQ(ReadFile(file()), stored);
    ExpectBurst(store, 2);
    ExpectBurst(SettingsStore(disk()), 1);

    ASSERT_TRUE(MakeWritable());
    EXPECT_TRUE(store.Save());
    ExpectBurst(SettingsStore(disk()), 2);
}

}  // namespace
