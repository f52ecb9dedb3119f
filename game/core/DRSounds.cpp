#include "game/core/DRSounds.h"

namespace Game {

bool DRSounds::ParseDataRow(framework::DataRowFields& f) {
    // Field 0 is left empty in the files; the id is field 1.
    return f.Require(4) && f.ReadInt(1, Id) && f.ReadText(2, AssetName) && f.ReadText(3, Desc);
}

}  // namespace Game
