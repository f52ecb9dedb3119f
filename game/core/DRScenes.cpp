#include "game/core/DRScenes.h"

namespace Game {

bool DRScenes::ParseDataRow(framework::DataRowFields& f) {
    // Field 0 is left empty in the files; the id is field 1.
    return f.Require(9) && f.ReadInt(1, Id) && f.ReadText(2, Loadtype) && f.ReadText(3, SeceneCon) &&
           f.ReadText(4, Procedure) && f.ReadInt(5, IsStory) && f.ReadInt(6, IsStoryGame) &&
           f.ReadInt(7, StoryNums) && f.ReadText(8, AssetName);
}

}  // namespace Game
