// Photos the tests save go to a pictures folder of their own, made for this
// test program and removed when it ends, never into the user's pictures.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/platform/PhotoFile.h"

namespace {

class TestPictures {
public:
    TestPictures() {
        std::string pattern = (std::filesystem::temp_directory_path() / "storygame-pictures-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        else folder_ = std::filesystem::temp_directory_path() / "storygame-pictures";
        setenv(Game::PhotoFile::kOverrideVariable, folder_.c_str(), 1);
    }
    ~TestPictures() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

private:
    std::filesystem::path folder_;
};

const TestPictures kTestPictures;

}  // namespace
