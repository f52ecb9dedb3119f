/*
 * Takes a table from load request to lookup. CanLoad refuses unusable names, LoadText marks the
 * name as loading and gives the loader two callbacks, and Finish parses the text and stores the
 * table. A name stays in loading_ until its callback runs and enters tables_ only once rows were
 * read; CanLoad checks both, which keeps names unique.
 */
#include "framework/datatable/DataTableManager.h"

#include "framework/datatable/DataTableEvents.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceLoader.h"

namespace framework {

DataTableManager::DataTableManager(ResourceLoader& resources, EventBus& events)
    : resources_(resources), events_(events) {}

bool DataTableManager::CanLoad(const std::string& name, const std::string& assetPath, const std::any& userData) {
    std::string refusal;
    if (name.empty()) refusal = "Data table name is invalid.";
    else if (HasDataTable(name)) refusal = fmt::format("Data table '{}' is already loaded.", name);
    else if (IsLoadingDataTable(name)) refusal = fmt::format("Data table '{}' is already loading.", name);
    if (refusal.empty()) return true;
    engine::Log::Warning("{}", refusal);
    // The failure event is fired before LoadDataTable returns, so a listener has to be subscribed
    // before the call.
    Fail(name, assetPath, refusal, userData);
    return false;
}

void DataTableManager::LoadText(std::unique_ptr<DataTableBase> table, std::string assetPath, int priority,
                                std::any userData) {
    // Marked before the loader is called, so the callbacks find the name to erase even if one runs
    // inside LoadAsset.
    loading_.insert(table->name());
    // Two callbacks can not both own a unique_ptr, so they share a holder, from which the success
    // path can still move the table out.
    auto shared = std::make_shared<std::unique_ptr<DataTableBase>>(std::move(table));
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, shared](const std::string& path, const Asset& asset, const std::any& data) {
        // Erased before an event is fired, so a failure listener can request the same name again
        // from its handler.
        loading_.erase((*shared)->name());
        const std::string* text = asset.text();
        if (!text) {
            engine::Log::Warning("Data table '{}': '{}' is not a text asset.", (*shared)->name(), path);
            return Fail((*shared)->name(), path, "the asset is not a text", data);
        }
        Finish(*shared, path, *text, data);
    };
    callbacks.failure = [this, shared](const std::string& path, const std::string& error, const std::any& data) {
        loading_.erase((*shared)->name());
        Fail((*shared)->name(), path, error, data);
    };
    resources_.LoadAsset(std::move(assetPath), AssetKind::Text, std::move(callbacks), std::move(userData), priority);
}

void DataTableManager::Finish(std::unique_ptr<DataTableBase>& table, const std::string& assetPath,
                              const std::string& text, const std::any& userData) {
    for (const std::string& skipped : table->ParseGoodRows(text))
        engine::Log::Warning("Data table '{}' in '{}' skips a row: {}", table->name(), assetPath, skipped);
    // Reached with no rows when the text has only header lines or every row was skipped; the table
    // is then not stored.
    if (table->Count() == 0) {
        const std::string error = fmt::format("Data table '{}' has no rows.", table->name());
        engine::Log::Warning("Can not read data table '{}' from '{}': {}", table->name(), assetPath, error);
        return Fail(table->name(), assetPath, error, userData);
    }
    // Copied because the move below leaves table null, and the event still needs the name.
    std::string name = table->name();
    // Stored before the event, so success listeners can already look the table up.
    tables_.emplace(name, std::move(table));
    events_.FireNow(this, LoadDataTableSuccessEventArgs(name, assetPath, userData));
}

void DataTableManager::Fail(const std::string& name, const std::string& assetPath, const std::string& error,
                            const std::any& userData) {
    events_.FireNow(this, LoadDataTableFailureEventArgs(name, assetPath, error, userData));
}

bool DataTableManager::DestroyDataTable(std::string_view name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) return false;
    // Pointers to the table or its rows obtained earlier dangle from here on.
    tables_.erase(it);
    return true;
}

DataTableBase* DataTableManager::Find(std::string_view name, std::type_index rowType) const {
    auto it = tables_.find(name);
    if (it == tables_.end()) return nullptr;
    // This comparison is what makes the static_cast in GetDataTable valid.
    if (it->second->rowType() == rowType) return it->second.get();
    engine::Log::Warning("Data table '{}' holds rows of another type than '{}'.", name, rowType.name());
    return nullptr;
}

DataTableBase* DataTableManager::FindOnly(std::type_index rowType) const {
    DataTableBase* found = nullptr;
    for (const auto& [name, table] : tables_) {
        if (table->rowType() != rowType) continue;
        // A second match makes the request ambiguous, so null is returned instead of the first by
        // name.
        if (found) return nullptr;
        found = table.get();
    }
    return found;
}

}  // namespace framework
