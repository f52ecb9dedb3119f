/*
 * Renders tones to Ogg files in a temporary folder that lives as long as the object, so a path
 * from it is good only while its TestClips exists.
 */
#pragma once
// Ogg clips of exact lengths, generated for the audio tests in a fresh folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Recipe.h"

namespace engine {

class TestClips {
public:
    TestClips() : dir_(std::filesystem::temp_directory_path() / UniqueName()) {
        std::filesystem::create_directories(dir_);
    }
    ~TestClips() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TestClips(const TestClips&) = delete;
    TestClips& operator=(const TestClips&) = delete;

    // A tone of exactly `seconds`, written once per name.
    std::string Tone(const std::string& name, double seconds) {
        // The name alone decides: asking again with other seconds returns the first clip.
        const auto path = dir_ / (name + ".ogg");
        if (!std::filesystem::exists(path)) {
            const nlohmann::json recipe = {{"sampleRate", 22050},
                                           {"duration", seconds},
                                           {"layers", {{{"type", "tone"}, {"pitch", "A4"}, {"duration", seconds}}}}};
            soundgen::WriteOgg(path, soundgen::RenderRecipe(recipe));
        }
        return path.string();
    }
    std::filesystem::path dir() const { return dir_; }

private:
    static std::string UniqueName() {
        // The process id separates test programs running side by side, the counter the objects
        // within one.
        static int made = 0;
        return "story_audio_" + std::to_string(::getpid()) + "_" + std::to_string(made++);
    }

    std::filesystem::path dir_;
};

}  // namespace engine
