#pragma once
// Where the program keeps what the user's play leaves behind (the settings
// file): a folder named after the program in the user's data folder.
#include <filesystem>
#include <string>

namespace framework {

class DataFolder {
public:
    // The environment variable that moves the folder (tests, a second profile).
    static constexpr const char* kOverrideVariable = "STORY_DATA_DIR";

    // `explicitFolder` (a command-line option) wins when not empty; then
    // $STORY_DATA_DIR; then $XDG_DATA_HOME/<appName>; then
    // ~/.local/share/<appName>; the current folder when there is no home.
    static std::filesystem::path Resolve(const std::string& appName, const std::filesystem::path& explicitFolder = {});
};

}  // namespace framework
