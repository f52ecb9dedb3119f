// The game's three tables as shipped: they load whole with the game's row
// types, the scene rows send every scene id to its procedure, and the sound
// rows name files that can exist (one file per row, ids in their ranges).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/core/DRPlotSounds.h"
#include "game/core/DRScenes.h"
#include "game/core/DRSounds.h"
#include "tests/game/data/GameData.h"

using Game::DRPlotSounds;
using Game::DRScenes;
using Game::DRSounds;

namespace {

struct SceneCase {
    int id;
    const char* procedure;
    int isStory;
    int isStoryGame;
};

// The sound rows' checks shared by both tables: ids within [low, high] (or
// one of `extraIds`), a description, a file-safe name, and no two rows on
// the same file once the spaces are gone.
template <class Row>
void ExpectSoundRows(const framework::DataTable<Row>& table, int low, int high, std::vector<int> extraIds) {
    std::map<std::string, int> fileOwners;
    for (const Row& row : table.GetAllDataRows()) {
        const bool extra = std::find(extraIds.begin(), extraIds.end(), row.Id) != extraIds.end();
        EXPECT_TRUE(extra || (row.Id >= low && row.Id <= high)) << table.name() << " id " << row.Id;
        EXPECT_FALSE(row.Desc.empty()) << table.name() << " " << row.Id;
        EXPECT_FALSE(row.AssetName.empty()) << table.name() << " " << row.Id;
        EXPECT_EQ(row.AssetName.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_ "),
                  std::string::npos)
            << table.name() << " " << row.Id << " '" << row.AssetName << "'";
        std::string file = row.AssetName;
        std::erase(file, ' ');
        const auto [owner, added] = fileOwners.emplace(file, row.Id);
        EXPECT_TRUE(added) << table.name() << ": " << row.Id << " and " << owner->second << " both play " << file;
    }
}

}  // namespace

TEST(GameTables, ScenesSendEverySceneIdToItsProcedure) {
    const SceneCase cases[] = {
        {1, "ProcedureStart", 0, 0},
        {2, "Procedure_Main", 0, 0},     {3, "Procedure_Main_C", 0, 0},
        {4, "Procedure_Story_A", 1, 0},  {5, "Procedure_Story_Agame", 1, 1},
        {6, "Procedure_Story_B", 1, 0},  {7, "Procedure_Story_Bgame", 1, 1},
        {8, "Procedure_Story_C", 1, 0},  {9, "Procedure_Story_Cgame", 1, 1},
        {10, "Procedure_Story_D", 1, 0}, {11, "Procedure_Story_Dgame", 1, 1},
        {12, "Procedure_Story_E", 1, 0}, {13, "Procedure_Story_Egame", 1, 1},
        {14, "Procedure_Story_F", 1, 0}, {15, "Procedure_Story_Fgame", 1, 1},
    };
    const auto scenes = game_test::LoadGameTable<DRScenes>("Scenes");
    EXPECT_EQ(scenes->Count(), int(std::size(cases))) << "only the start screen, the home rooms and the chapters are scenes";
    for (const SceneCase& c : cases) {
        const DRScenes* row = scenes->GetDataRow(c.id);
        ASSERT_NE(row, nullptr) << "scene " << c.id;
        EXPECT_EQ(row->Procedure, c.procedure) << "scene " << c.id;
        EXPECT_EQ(row->IsStory, c.isStory) << "scene " << c.id;
        EXPECT_EQ(row->IsStoryGame, c.isStoryGame) << "scene " << c.id;
    }
}

TEST(GameTables, SoundRowsNameOneFileEachWithinTheirIdRanges) {
    const auto sounds = game_test::LoadGameTable<DRSounds>("Sounds");
    const auto plotSounds = game_test::LoadGameTable<DRPlotSounds>("PlotSounds");
    EXPECT_GT(sounds->Count(), 0);
    EXPECT_GT(plotSounds->Count(), 0);
    // Chapter C's castanets carry the one five-digit id; chapter A's opening
    // narration begins at 1013.
    ExpectSoundRows(*sounds, 1002, 1181, {10611});
    ExpectSoundRows(*plotSounds, 1013, 1200, {});
}
