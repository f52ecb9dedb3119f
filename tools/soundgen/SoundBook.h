#pragma once
// A recipe file holds one sound (an object with "layers") or a book of them:
//   {"instruments": {"bell": {...timbre...}},
//    "sounds": {"click": {...recipe...}, "music/home_loop": {...}}}
// A sound's name is its output path below the output folder, without ".ogg".
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace soundgen {

struct NamedRecipe {
    std::string name;  // empty for a single-sound file
    nlohmann::json recipe;
};

struct SoundBook {
    nlohmann::json instruments = nlohmann::json::object();
    std::vector<NamedRecipe> sounds;
    bool single = false;

    // Throws std::runtime_error naming the file and the fault.
    static SoundBook Load(const std::filesystem::path& file);
    static SoundBook FromJson(const nlohmann::json& doc);
    // Where each sound is written: `output` itself for a single sound, else
    // `output`/name.ogg.
    std::vector<std::filesystem::path> OutputPaths(const std::filesystem::path& output) const;
    // Renders and writes every sound; throws naming the sound that failed.
    void Generate(const std::filesystem::path& output, float quality) const;
};

}  // namespace soundgen
