/*
 * Turns a table name known at run time into a load for a row type fixed at compile time. The name
 * is reduced to a row type name, that name picks a loader from a map, and the loader calls the
 * manager's template with the matching type.
 */
#include "game/core/DataTableExtension.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "game/core/AssetUtility.h"
#include "game/core/DRPlotSounds.h"
#include "game/core/DRScenes.h"
#include "game/core/DRSounds.h"

namespace Game {
namespace {

using TableLoader = std::function<void(framework::DataTableManager&, const std::string& name,
                                       const std::string& assetPath, std::any userData)>;

template <framework::DataRow T>
TableLoader LoaderOf() {
    return [](framework::DataTableManager& tables, const std::string& name, const std::string& assetPath,
              std::any userData) {
        tables.LoadDataTable<T>(name, assetPath, DataTableExtension::kLoadPriority, std::move(userData));
    };
}

// Built on the first call and then reused. A new row type must be registered here, or its tables
// are refused.
const std::map<std::string, TableLoader, std::less<>>& RowTypes() {
    static const std::map<std::string, TableLoader, std::less<>> types{
        {"DRScenes", LoaderOf<DRScenes>()},
        {"DRSounds", LoaderOf<DRSounds>()},
        {"DRPlotSounds", LoaderOf<DRPlotSounds>()},
    };
    return types;
}

}  // namespace

std::string DataTableExtension::RowTypeName(std::string_view dataTableName) {
    if (dataTableName.empty() || std::count(dataTableName.begin(), dataTableName.end(), '_') > 1) return {};
    // Without an underscore find returns npos, and substr takes the whole name. "Sounds_x" gives
    // "DRSounds"; "_x" gives just "DR", which the map lookup then rejects.
    return "DR" + std::string(dataTableName.substr(0, dataTableName.find('_')));
}

void DataTableExtension::LoadDataTable(framework::DataTableManager& dataTables, const std::string& dataTableName,
                                       std::any userData) {
    const std::string typeName = RowTypeName(dataTableName);
    if (typeName.empty()) {
        engine::Log::Warning("Data table name is invalid.");
        return;
    }
    auto type = RowTypes().find(typeName);
    if (type == RowTypes().end()) {
        engine::Log::Warning("Can not get data row type with class name '{}'.", "Game." + typeName);
        return;
    }
    // The full name goes on, variant included, so "Sounds_x" gets its own asset path while sharing
    // DRSounds.
    type->second(dataTables, dataTableName, AssetUtility::GetDataTableAsset(dataTableName, false),
                 std::move(userData));
}

}  // namespace Game
