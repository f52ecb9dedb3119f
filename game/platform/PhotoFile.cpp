/*
 * Chooses where a photo goes and writes its bytes without replacing an existing file. Folder takes
 * a device's shared storage or, through DesktopPictures, the first desktop setting that is not
 * empty. NameAt builds the name from the time, and Write tries that name and then its suffixed
 * forms until one can be created.
 */
#include "game/platform/PhotoFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace Game {
namespace {

constexpr int kMostSuffixes = 1000;

// An unset variable and an empty one look the same to the callers, which fall through to their
// next choice for both.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs, with $HOME put in; empty when there is none.
std::filesystem::path XdgPicturesDir(const std::string& home) {
    if (std::string direct = Env("XDG_PICTURES_DIR"); !direct.empty()) return direct;
    const std::string config = Env("XDG_CONFIG_HOME").empty() ? home + "/.config" : Env("XDG_CONFIG_HOME");
    // A file that cannot be opened gives no lines, so the loop is skipped and the result is empty.
    std::ifstream dirs(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With a home of "/home/a", the value "$HOME/Bilder" loses its first 5 characters and
        // becomes "/home/a/Bilder".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return {};
}

std::filesystem::path DesktopPictures() {
    if (std::string moved = Env(PhotoFile::kOverrideVariable); !moved.empty()) return moved;
    const std::string home = Env("HOME");
    if (std::filesystem::path xdg = XdgPicturesDir(home); !xdg.empty()) return xdg;
    return home.empty() ? std::filesystem::path("Pictures") : std::filesystem::path(home) / "Pictures";
}

// For "a.png", 1 gives "a.png" and 2 gives "a_2.png", so the extension stays last.
std::string WithSuffix(const std::string& name, int n) {
    if (n == 1) return name;
    const std::filesystem::path path(name);
    return fmt::format("{}_{}{}", path.stem().string(), n, path.extension().string());
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::filesystem::path PhotoFile::Folder(const std::filesystem::path& dataPath, const std::string& gameFolder) {
    const std::string data = dataPath.string();
    const size_t android = data.find("Android");
    // "/sdcard/Android/data" gives "/sdcard//Pictures/Screenshots"; the doubled slash names the
    // same folder. gameFolder plays no part here.
    if (android != std::string::npos) return data.substr(0, android) + "/Pictures/Screenshots";
    return DesktopPictures() / gameFolder;
}

std::string PhotoFile::NameAt(const std::tm& local, int hundredths) {
    return fmt::format("{:%Y%m%d%H%M%S}{:02}.png", local, hundredths);
}

std::filesystem::path PhotoFile::Write(const std::filesystem::path& folder, const std::string& name,
                                       const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("The photo was not saved: the folder '{}' cannot be made ({})", folder.string(),
                           error.message());
        return {};
    }
    for (int n = 1; n <= kMostSuffixes; ++n) {
        const std::filesystem::path path = folder / WithSuffix(name, n);
        // "x": made here or not at all, so an older photo of that name is never written over.
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
        // Only a name already taken leads to the next suffix; another failure would most likely
        // meet every suffix, so it ends the search.
        if (!file && errno == EEXIST) continue;
        if (!file) {
            engine::Log::Error("The photo was not saved: '{}' cannot be written ({})", path.string(),
                               std::strerror(errno));
            return {};
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        // Buffered bytes may reach the disk only at the close, so its result counts too. It is
        // tested first so that the file is closed even after a short write.
        if (std::fclose(file.release()) == 0 && written) return path;
        engine::Log::Error("The photo was not saved: writing '{}' failed ({})", path.string(), std::strerror(errno));
        std::filesystem::remove(path, error);
        return {};
    }
    engine::Log::Error("The photo was not saved: '{}' has {} photos named '{}' already", folder.string(),
                       kMostSuffixes, name);
    return {};
}

}  // namespace Game
