#pragma once
// A row of the Scenes table: which procedure runs a scene id, and whether the
// scene belongs to the story (it shows the story HUD) and is a mini-game.
#include <string>

#include "framework/datatable/DataRowFields.h"

namespace Game {

struct DRScenes {
    int Id = 0;
    std::string Loadtype;
    std::string SeceneCon;
    std::string Procedure;
    int IsStory = 0;
    int IsStoryGame = 0;
    int StoryNums = 0;
    std::string AssetName;

    bool ParseDataRow(framework::DataRowFields& fields);
};

}  // namespace Game
