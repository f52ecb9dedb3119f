// The settings file must survive the program being killed at any moment: a
// child process writes bursts of values as fast as it can and is killed
// (SIGKILL) at a random moment, hundreds of times; after every kill the file
// must read back whole, holding either the last burst the child finished or
// the one it was writing, never a mix and never damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "framework/settings/AtomicFile.h"
#include "framework/settings/SettingsFile.h"
#include "framework/settings/SettingsStore.h"
#include "tests/framework/TempFolder.h"

using namespace framework;
using framework_test::ReadFile;
using framework_test::TempFolder;

namespace {

constexpr int kKills = 300;
constexpr int kIntKeys = 20;

std::string IntKey(int i) { return "k" + std::to_string(i); }

// One burst: every value is derived from the generation, and the text grows
// and shrinks so that consecutive files differ in length.
void WriteGeneration(SettingsStore& store, int g) {
    store.SetInt("generation", g);
    for (int i = 0; i < kIntKeys; ++i) store.SetInt(IntKey(i), g * 31 + i);
    store.SetFloat("half", g * 0.5f);
    store.SetBool("odd", g % 2 == 1);
    store.SetString("text", std::string(1 + (g * 37) % 700, static_cast<char>('a' + g % 26)));
}

// Whether every value belongs to the same burst as "generation".
bool HoldsOneGeneration(const SettingsMap& values, int& generation) {
    auto get = [&](const std::string& key) -> const SettingValue* {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    };
    const SettingValue* gen = get("generation");
    if (!gen || !std::holds_alternative<int>(*gen)) return false;
    int g = std::get<int>(*gen);
    for (int i = 0; i < kIntKeys; ++i) {
        if (const SettingValue* v = get(IntKey(i)); !v || *v != SettingValue(g * 31 + i)) return false;
    }
    std::string text(1 + (g * 37) % 700, static_cast<char>('a' + g % 26));
    if (const SettingValue* v = get("half"); !v || *v != SettingValue(g * 0.5f)) return false;
    if (const SettingValue* v = get("odd"); !v || *v != SettingValue(g % 2 == 1)) return false;
    if (const SettingValue* v = get("text"); !v || *v != SettingValue(text)) return false;
    generation = g;
    return values.size() == static_cast<size_t>(kIntKeys + 4);
}

// The child: continues from what the file holds and reports every finished
// burst on the pipe. It never returns; the parent kills it.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int reportFd) {
    SettingsStore store(folder);
    for (int g = store.GetInt("generation") + 1;; ++g) {
        WriteGeneration(store, g);
        if (!store.Save()) _exit(3);
        if (::write(reportFd, &g, sizeof g) != sizeof g) _exit(4);
    }
}

// The last generation the child reported as saved, or `fallback`.
int LastReported(int fd, int fallback) {
    int g = 0, last = fallback;
    while (::read(fd, &g, sizeof g) == sizeof g) last = g;
    return last;
}

TEST(SettingsDurability, KilledWritersLeaveTheOldOrTheNewFileWhole) {
    TempFolder folder;
    const auto file = folder.path() / SettingsStore::kDefaultFileName;
    {
        SettingsStore seed(folder.path());
        WriteGeneration(seed, 0);
        ASSERT_TRUE(seed.Save());
    }
    engine::Random::Seed(20240501);
    int tried = 0, stored = 0, damaged = 0, lastFinished = 0, beingWritten = 0, cutMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(folder.path(), fds[1]);
        }
        ::close(fds[1]);
        // Once the writer has finished one burst it is killed at a random
        // moment of the bursts that follow.
        int first = 0;
        ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        ::usleep(static_cast<useconds_t>(engine::Random::Range(0, 4000)));
        ::kill(pid, SIGKILL);
        ++tried;
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        int reported = LastReported(fds[0], first);
        ::close(fds[0]);

        cutMidWrite += std::filesystem::exists(AtomicFile::TemporaryPath(file));
        SettingsDecodeResult read = SettingsFile::Decode(ReadFile(file));
        int generation = -1;
        if (!read.ok || !HoldsOneGeneration(read.values, generation)) {
            ++damaged;
            ADD_FAILURE() << "kill " << kill << " left a damaged or mixed file: " << read.error;
            break;
        }
        EXPECT_TRUE(generation == reported || generation == reported + 1)
            << "kill " << kill << ": file holds " << generation << ", writer had finished " << reported;
        (generation == reported ? lastFinished : beingWritten)++;
        stored = generation;
    }
    EXPECT_TRUE(folder.FilesStartingWith("settings.json.damaged-").empty());
    std::printf("[ settings durability ] kills tried: %d, killed mid-write: %d, files damaged: %d, "
                "file held the last finished burst: %d, the burst being written: %d, bursts in all: %d\n",
                tried, cutMidWrite, damaged, lastFinished, beingWritten, stored);
    RecordProperty("kills", tried);
    RecordProperty("damaged", damaged);
    EXPECT_EQ(damaged, 0);
    EXPECT_GE(stored, kKills) << "every writer finishes a burst before it is killed";
}

}  // namespace
