#pragma once
// Where a photo of the child is written, and under which name. A photo is
// never lost: its name has the hour as well as the hundredth of a second, and
// a name already taken gets a suffix instead of replacing the older photo.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace Game {

class PhotoFile {
public:
    // Moves the desktop's pictures folder (tests, automated runs).
    static constexpr const char* kOverrideVariable = "STORY_PICTURES_DIR";

    // On a device (a data path with "Android" in it) the shared storage's
    // "Pictures/Screenshots"; elsewhere the game's own folder in the user's
    // pictures folder: $STORY_PICTURES_DIR, the XDG pictures directory, or ~/Pictures.
    static std::filesystem::path Folder(const std::filesystem::path& dataPath, const std::string& gameFolder);

    // "yyyyMMddHHmmssff.png" for that local time and hundredth.
    static std::string NameAt(const std::tm& local, int hundredths);

    // Writes `bytes` into `folder` (made when missing) as `name`, or as
    // "name_2.png", "name_3.png"... when taken. The file written, or empty
    // with the reason logged.
    static std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name,
                                       const std::vector<uint8_t>& bytes);
};

}  // namespace Game
