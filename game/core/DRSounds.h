#pragma once
// A row of the Sounds table: a sound effect or music track by id, named by
// its file without folder or extension.
#include <string>

#include "framework/datatable/DataRowFields.h"

namespace Game {

struct DRSounds {
    int Id = 0;
    std::string AssetName;
    std::string Desc;

    bool ParseDataRow(framework::DataRowFields& fields);
};

}  // namespace Game
