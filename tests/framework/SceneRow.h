#pragma once
// A table row shaped like the game's scene rows, for the data table tests:
// field 0 unused, then the id, a text column and an int column.
#include <string>

#include "framework/datatable/DataRowFields.h"

namespace framework_test {

struct SceneRow {
    int Id = 0;
    std::string Procedure;
    int IsStory = 0;
    bool ParseDataRow(framework::DataRowFields& f) {
        return f.Require(4) && f.ReadInt(1, Id) && f.ReadText(2, Procedure) && f.ReadInt(3, IsStory);
    }
};

}  // namespace framework_test
