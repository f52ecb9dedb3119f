#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. The self-playing player and the scenario tests
// play from a fresh install in one.
#include <filesystem>
#include <string>

namespace automation {

class TemporaryFolder {
public:
    // `prefix` starts the folder's name. An empty path (and an error line)
    // when the folder can not be made.
    explicit TemporaryFolder(const std::string& prefix = "storygame");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace automation
