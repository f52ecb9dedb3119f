#pragma once
// Loads a dictionary of the game by name from the current language's folder.
#include <any>
#include <string>

namespace framework {
class LocalizationManager;
}

namespace Game {

class LocalizationExtension {
public:
    static constexpr int kLoadPriority = 100;

    // An empty name is refused with a warning and never loaded (no load event follows).
    static void LoadDictionary(framework::LocalizationManager& localization, const std::string& dictionaryName,
                               bool fromBytes, std::any userData);
};

}  // namespace Game
