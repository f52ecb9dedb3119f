/*
 * Turns a dictionary's name into its asset path and hands the load to the localization service at
 * the game's fixed priority.
 */
#include "game/core/LocalizationExtension.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"
#include "game/core/AssetUtility.h"

namespace Game {

void LocalizationExtension::LoadDictionary(framework::LocalizationManager& localization,
                                           const std::string& dictionaryName, bool fromBytes, std::any userData) {
    // An empty name is refused here, before a path is built from it; the caller gets only the
    // warning.
    if (dictionaryName.empty()) {
        engine::Log::Warning("Dictionary name is invalid.");
        return;
    }
    localization.LoadDictionary(dictionaryName, AssetUtility::GetDictionaryAsset(dictionaryName, fromBytes),
                                kLoadPriority, std::move(userData));
}

}  // namespace Game
