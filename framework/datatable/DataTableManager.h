#pragma once
// The data table service: loads the game's text tables through the resource
// loader, reads them with the row type the game names, and keeps them by
// table name for lookups by id for the rest of the run. Every load ends in
// exactly one LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs,
// fired in the framework update in which the text arrived. A row that can
// not be read is logged with its file and line and passed over; a table left
// with no rows at all fails.
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/datatable/DataTable.h"

namespace framework {

class EventBus;
class ResourceLoader;

class DataTableManager {
public:
    DataTableManager(ResourceLoader& resources, EventBus& events);
    DataTableManager(const DataTableManager&) = delete;
    DataTableManager& operator=(const DataTableManager&) = delete;

    // An empty name, or one already loaded or loading, fails at once.
    template <DataRow T>
    void LoadDataTable(std::string name, std::string assetPath, int priority = 0, std::any userData = {}) {
        if (!CanLoad(name, assetPath, userData)) return;
        LoadText(std::make_unique<DataTable<T>>(name), std::move(assetPath), priority, std::move(userData));
    }

    // Null (and a warning when the name exists with another row type).
    template <DataRow T>
    DataTable<T>* GetDataTable(std::string_view name) const {
        return static_cast<DataTable<T>*>(Find(name, std::type_index(typeid(T))));
    }
    // The table of row type T when exactly one is loaded, else null.
    template <DataRow T>
    DataTable<T>* GetDataTable() const {
        return static_cast<DataTable<T>*>(FindOnly(std::type_index(typeid(T))));
    }

    bool HasDataTable(std::string_view name) const { return tables_.find(name) != tables_.end(); }
    bool IsLoadingDataTable(std::string_view name) const { return loading_.find(name) != loading_.end(); }
    bool DestroyDataTable(std::string_view name);
    int Count() const { return static_cast<int>(tables_.size()); }

private:
    bool CanLoad(const std::string& name, const std::string& assetPath, const std::any& userData);
    void LoadText(std::unique_ptr<DataTableBase> table, std::string assetPath, int priority, std::any userData);
    void Finish(std::unique_ptr<DataTableBase>& table, const std::string& assetPath, const std::string& text,
                const std::any& userData);
    // Fires the failure event; the caller has logged why.
    void Fail(const std::string& name, const std::string& assetPath, const std::string& error, const std::any& userData);
    DataTableBase* Find(std::string_view name, std::type_index rowType) const;
    DataTableBase* FindOnly(std::type_index rowType) const;

    ResourceLoader& resources_;
    EventBus& events_;
    std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>> tables_;
    std::set<std::string, std::less<>> loading_;
};

}  // namespace framework
