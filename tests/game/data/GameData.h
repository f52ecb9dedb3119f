#pragma once
// The game's real data as the game itself finds it: the asset folders in the
// order the game searches them (the written assets, then the generated ones)
// and the three tables read with the game's row types.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/ReadWholeFile.h"
#include "framework/datatable/DataTable.h"
#include "framework/resource/AssetRoots.h"
#include "game/core/AssetUtility.h"
#include "game/core/DRPlotSounds.h"
#include "game/core/SoundExtension.h"

namespace game_test {

inline framework::AssetRoots GameAssetRoots() {
    framework::AssetRoots roots;
    roots.Add(STORY_SOURCE_ASSETS);
    roots.Add(STORY_GENERATED_ASSETS);
    return roots;
}

// The text of table `name` ("Sounds"); empty, with a failure, when it can not be read.
inline std::string GameTableText(const std::string& name) {
    const auto found = GameAssetRoots().Resolve(Game::AssetUtility::GetDataTableAsset(name, false));
    std::string text;
    if (found.file.empty() || !framework::ReadWholeFile(found.file, text)) ADD_FAILURE() << name << ": " << found.error;
    return text;
}

// Table `name` read with row type T; a failure says why when it does not load.
template <framework::DataRow T>
std::unique_ptr<framework::DataTable<T>> LoadGameTable(const std::string& name) {
    auto table = std::make_unique<framework::DataTable<T>>(name);
    std::string error;
    if (!table->ParseText(GameTableText(name), error)) ADD_FAILURE() << "table " << name << ": " << error;
    return table;
}

// The game's language for as long as the guard lives; plot sounds follow it.
class ScopedLang {
public:
    explicit ScopedLang(std::string lang) : saved_(Game::AssetUtility::Lang) { Game::AssetUtility::Lang = std::move(lang); }
    ~ScopedLang() { Game::AssetUtility::Lang = saved_; }
    ScopedLang(const ScopedLang&) = delete;
    ScopedLang& operator=(const ScopedLang&) = delete;

private:
    std::string saved_;
};

// The asset path the game plays for a Sounds row.
inline std::string SoundAssetPath(const Game::DRSounds& row) { return Game::SoundExtension::SoundPath(row.AssetName); }

// The asset paths the game plays for a PlotSounds row, Chinese and English.
inline std::vector<std::string> PlotSoundAssetPaths(const Game::DRPlotSounds& row) {
    std::vector<std::string> paths;
    for (const char* lang : {"zh", "en"}) {
        ScopedLang guard(lang);
        paths.push_back(Game::SoundExtension::PlotSoundPath(row.AssetName));
    }
    return paths;
}

}  // namespace game_test
