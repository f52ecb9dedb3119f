// Every row of the Sounds and PlotSounds tables plays a real file: the path
// the game builds from the row (spaces dropped, the language's folder for
// spoken lines) names an Ogg Vorbis file in the asset folders that decodes
// to its end.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <string>

#include "engine/audio/OggInfo.h"
#include "game/core/DRPlotSounds.h"
#include "game/core/DRSounds.h"
#include "tests/game/data/GameData.h"

namespace {

// Why the file at `assetPath` would not play, or empty when it decodes whole.
std::string PlayableProblem(const std::string& assetPath) {
    const auto found = game_test::GameAssetRoots().Resolve(assetPath);
    if (found.file.empty()) return found.error;
    std::string error;
    const auto info = engine::ReadOggInfo(found.file.string(), error);
    if (!info) return error;
    OggVorbis_File file;
    if (ov_fopen(found.file.c_str(), &file) != 0) return "does not open for decoding";
    long long frames = 0;
    int section = 0;
    float** pcm = nullptr;
    long n = 0;
    while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0) frames += n;
    ov_clear(&file);
    if (n < 0) return "a damaged stream after " + std::to_string(frames) + " samples";
    if (frames != info->frames) return "decodes " + std::to_string(frames) + " of " + std::to_string(info->frames) + " samples";
    return {};
}

}  // namespace

TEST(SoundFiles, EverySoundRowPlaysAFileThatDecodes) {
    const auto sounds = game_test::LoadGameTable<Game::DRSounds>("Sounds");
    for (const Game::DRSounds& row : sounds->GetAllDataRows())
        EXPECT_EQ(PlayableProblem(game_test::SoundAssetPath(row)), "") << "sound " << row.Id << " " << row.AssetName;
}

TEST(SoundFiles, EveryPlotSoundRowPlaysAFileInBothLanguagesThatDecodes) {
    const auto plotSounds = game_test::LoadGameTable<Game::DRPlotSounds>("PlotSounds");
    for (const Game::DRPlotSounds& row : plotSounds->GetAllDataRows())
        for (const std::string& path : game_test::PlotSoundAssetPaths(row))
            EXPECT_EQ(PlayableProblem(path), "") << "plot sound " << row.Id << " " << path;
}
