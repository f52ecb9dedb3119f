/*
 * Turns a recipe document into a list of named sounds and writes them as Ogg files. Load parses
 * the file and hands the JSON to FromJson, which fills the book; Generate then renders each sound
 * with the book's shared instruments and writes it to the path OutputPaths gives at the same
 * index. Errors gain a prefix on their way up, naming the file or the sound.
 */
#include "tools/soundgen/SoundBook.h"

#include <fstream>
#include <stdexcept>

#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Recipe.h"

namespace soundgen {

namespace {

void CheckName(const std::string& name) {
    // ".." is refused anywhere, so a name like "a..b" fails too.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos)
        throw std::runtime_error("sound name '" + name + "' must be a relative path without '..'");
}

}  // namespace

SoundBook SoundBook::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) throw std::runtime_error("a recipe file must hold a JSON object");
    SoundBook book;
    book.instruments = doc.value("instruments", nlohmann::json::object());
    // "layers" wins when both keys are present. The whole document becomes the one recipe, with no
    // name to check.
    if (doc.contains("layers")) {
        book.single = true;
        book.sounds.push_back({"", doc});
        return book;
    }
    if (!doc.contains("sounds") || !doc["sounds"].is_object())
        throw std::runtime_error("a recipe file needs \"layers\" (one sound) or \"sounds\" (a book)");
    for (const auto& [name, recipe] : doc["sounds"].items()) {
        CheckName(name);
        book.sounds.push_back({name, recipe});
    }
    return book;
}

SoundBook SoundBook::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        // The last two arguments make the parser throw on bad JSON and accept comments in it.
        return FromJson(nlohmann::json::parse(in, nullptr, true, true));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::vector<std::filesystem::path> SoundBook::OutputPaths(const std::filesystem::path& output) const {
    std::vector<std::filesystem::path> paths;
    for (const auto& s : sounds) paths.push_back(single ? output : output / (s.name + ".ogg"));
    return paths;
}

void SoundBook::Generate(const std::filesystem::path& output, float quality) const {
    const auto paths = OutputPaths(output);
    for (size_t i = 0; i < sounds.size(); ++i) {
        try {
            // A recipe's own "quality" overrides the caller's. Sounds written before a failure
            // stay on disk.
            WriteOgg(paths[i], RenderRecipe(sounds[i].recipe, instruments), sounds[i].recipe.value("quality", quality));
        } catch (const std::exception& e) {
            throw std::runtime_error((single ? std::string("sound") : "sound '" + sounds[i].name + "'") + ": " + e.what());
        }
    }
}

}  // namespace soundgen
