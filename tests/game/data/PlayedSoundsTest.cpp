// Every sound the game's code plays has its row and its file. What the code
// plays is the registry in game/core/SoundIds.h: GameSound takes nothing else,
// so a sound written into a scene is checked here as soon as it builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DRPlotSounds.h"
#include "game/core/DRSounds.h"
#include "game/core/SoundExtension.h"
#include "game/core/SoundIds.h"
#include "tests/game/data/GameData.h"

namespace {

// Why the file would not play, or empty when it would.
std::string MissingFile(const std::string& path) {
    const auto found = game_test::GameAssetRoots().Resolve(path);
    return found.file.empty() ? found.error : std::string();
}

}  // namespace

TEST(PlayedSounds, EveryListedSoundHasItsRowAndItsFile) {
    const auto sounds = game_test::LoadGameTable<Game::DRSounds>("Sounds");
    for (int id : Game::SoundRegistry::kSounds) {
        const Game::DRSounds* row = sounds->GetDataRow(id);
        ASSERT_NE(row, nullptr) << "sound " << id << " has no row in Sounds";
        EXPECT_EQ(MissingFile(game_test::SoundAssetPath(*row)), "") << "sound " << id;
    }
}

TEST(PlayedSounds, EveryListedVoiceLineHasItsRowAndItsFileInEachLanguage) {
    const auto plotSounds = game_test::LoadGameTable<Game::DRPlotSounds>("PlotSounds");
    for (int id : Game::SoundRegistry::kPlotSounds) {
        const Game::DRPlotSounds* row = plotSounds->GetDataRow(id);
        ASSERT_NE(row, nullptr) << "voice line " << id << " has no row in PlotSounds";
        for (const std::string& path : game_test::PlotSoundAssetPaths(*row))
            EXPECT_EQ(MissingFile(path), "") << "voice line " << id;
    }
}

TEST(PlayedSounds, EveryListedFileIsInTheSoundsFolder) {
    for (std::string_view name : Game::SoundRegistry::kSoundFiles)
        EXPECT_EQ(MissingFile(Game::SoundExtension::SoundPath(name)), "") << "sound file " << name;
}

TEST(PlayedSounds, TheRegistryListsEachSoundOnce) {
    auto once = [](auto listed, const char* table) {
        std::vector<typename decltype(listed)::value_type> seen;
        for (auto value : listed) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), value), 0) << value << " twice in " << table;
            seen.push_back(value);
        }
    };
    once(std::span<const int>(Game::SoundRegistry::kSounds), "kSounds");
    once(std::span<const int>(Game::SoundRegistry::kPlotSounds), "kPlotSounds");
    once(std::span<const std::string_view>(Game::SoundRegistry::kSoundFiles), "kSoundFiles");
}
