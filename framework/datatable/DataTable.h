#pragma once
// One loaded table: its rows in file order, found by id. ParseText reads a
// text whole or not at all: a row that can not be read or an id that is
// already in the table fails the whole text. ParseGoodRows keeps every row
// that reads well and says which ones it passed over, so that one damaged
// line does not cost the game the whole table.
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
        return Read(text, [&error](std::string problem) {
            error = std::move(problem);
            return false;
        });
    }

    std::vector<std::string> ParseGoodRows(const std::string& text) override {
        std::vector<std::string> skipped;
        Read(text, [&skipped](std::string problem) {
            skipped.push_back(std::move(problem));
            return true;
        });
        return skipped;
    }

private:
    // Reads every row of `text`; a bad row goes to `badRow`, which says whether
    // to go on without it. The rows replace the table's only when the reading
    // went to the end.
    template <class BadRow>
    bool Read(const std::string& text, BadRow badRow) {
        std::vector<T> rows;
        std::unordered_map<int, size_t> indexOfId;
        for (TabSeparatedRow& fields : TabSeparatedReader::ReadRows(text)) {
            DataRowFields reader(std::move(fields));
            T row;
            if (!row.ParseDataRow(reader)) {
                if (!badRow(reader.error().empty() ? fmt::format("line {} could not be read", reader.line())
                                                   : reader.error()))
                    return false;
                continue;
            }
            if (!indexOfId.emplace(row.Id, rows.size()).second) {
                if (!badRow(fmt::format("line {}: Already exist '{}' in data table '{}'.", reader.line(), row.Id,
                                        name())))
                    return false;
                continue;
            }
            rows.push_back(std::move(row));
        }
        rows_ = std::move(rows);
        indexOfId_ = std::move(indexOfId);
        return true;
    }

    std::vector<T> rows_;
    std::unordered_map<int, size_t> indexOfId_;
};

}  // namespace framework
