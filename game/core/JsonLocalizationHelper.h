#pragma once
// Reads the game's dictionary files: one JSON array of [kind, key, value]
// triples; kind "Text" adds a text, "Image" the asset path of a picture, any
// other kind is skipped. An entry that can not be added (a duplicate or empty
// key, an item that is no text) is logged and passed over, and a file cut
// short keeps the entries before the cut; a file that is no JSON array, or
// that gives not one entry, fails.
#include <any>

namespace framework {
class LocalizationManager;
}

namespace Game {

class JsonLocalizationHelper {
public:
    // `data` must hold the file's text (a std::string).
    static bool ParseDictionary(framework::LocalizationManager& localization, const std::any& data,
                                const std::any& userData);
    // Makes this the parser the localization service reads dictionaries with.
    static void Install(framework::LocalizationManager& localization);
};

}  // namespace Game
