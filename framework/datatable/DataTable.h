#pragma once
// One loaded table: its rows in file order, found by id. A table is read
// whole or not at all: a row that can not be read or an id that is already
// in the table fails the whole text.
#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/datatable/DataRow.h"
#include "framework/datatable/DataTableBase.h"
#include "framework/datatable/TabSeparatedReader.h"

namespace framework {

template <DataRow T>
class DataTable : public DataTableBase {
public:
    explicit DataTable(std::string name) : DataTableBase(std::move(name), std::type_index(typeid(T))) {}

    int Count() const override { return static_cast<int>(rows_.size()); }
    bool HasDataRow(int id) const { return indexOfId_.count(id) > 0; }
    // Null when the table has no row with that id.
    const T* GetDataRow(int id) const {
        auto it = indexOfId_.find(id);
        return it == indexOfId_.end() ? nullptr : &rows_[it->second];
    }
    const std::vector<T>& GetAllDataRows() const { return rows_; }

    bool ParseText(const std::string& text, std::string& error) override {
        std::vector<T> rows;
        std::unordered_map<int, size_t> indexOfId;
        for (TabSeparatedRow& fields : TabSeparatedReader::ReadRows(text)) {
            DataRowFields reader(std::move(fields));
            T row;
            if (!row.ParseDataRow(reader)) {
                error = reader.error().empty() ? fmt::format("line {} could not be read", reader.line()) : reader.error();
                return false;
            }
            int id = row.Id;
            if (!indexOfId.emplace(id, rows.size()).second) {
                error = fmt::format("Already exist '{}' in data table '{}'.", id, name());
                return false;
            }
            rows.push_back(std::move(row));
        }
        rows_ = std::move(rows);
        indexOfId_ = std::move(indexOfId);
        return true;
    }

private:
    std::vector<T> rows_;
    std::unordered_map<int, size_t> indexOfId_;
};

}  // namespace framework
