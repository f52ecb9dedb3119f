#pragma once
// Loads the game's tables by name and looks rows up. A table name is a row
// type's name without its "DR" ("Scenes" is read as DRScenes), optionally
// followed by one "_" and a variant name, so one row type can fill several tables.
#include <any>
#include <string>
#include <string_view>

#include "framework/datatable/DataTableManager.h"
#include "game/core/GameEntry.h"

namespace Game {

class DataTableExtension {
public:
    static constexpr int kLoadPriority = 100;

    // A name that breaks the rule, or names no row type, is refused with a
    // warning and never loaded (no load event follows).
    static void LoadDataTable(framework::DataTableManager& dataTables, const std::string& dataTableName,
                              std::any userData);

    // The row of the loaded table of row type T, or null.
    template <framework::DataRow T>
    static const T* GetDataRow(int id) {
        framework::DataTableManager* tables = GameEntry::DataTable();
        framework::DataTable<T>* table = tables ? tables->GetDataTable<T>() : nullptr;
        return table ? table->GetDataRow(id) : nullptr;
    }

    // "DR" + the part before the underscore, or empty when the name breaks the rule.
    static std::string RowTypeName(std::string_view dataTableName);
};

}  // namespace Game
