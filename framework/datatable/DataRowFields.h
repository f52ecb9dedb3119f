#pragma once
// The fields of one table row as a row type's parser reads them: by column,
// converted to the types the tables use. The first failed read keeps a
// message naming the line and column, for the table's load failure.
#include <string>
#include <vector>

#include "framework/datatable/TabSeparatedReader.h"

namespace framework {

class DataRowFields {
public:
    explicit DataRowFields(TabSeparatedRow row) : row_(std::move(row)) {}

    size_t size() const { return row_.fields.size(); }
    int line() const { return row_.line; }
    const std::vector<std::string>& fields() const { return row_.fields; }

    // False when the row has fewer than `count` fields.
    bool Require(size_t count);
    // A decimal 32-bit integer, nothing before or after it.
    bool ReadInt(size_t column, int& out);
    bool ReadText(size_t column, std::string& out);

    // Why the row could not be read; empty while every read succeeded.
    const std::string& error() const { return error_; }
    void Fail(std::string message);

private:
    bool Has(size_t column);

    TabSeparatedRow row_;
    std::string error_;
};

}  // namespace framework
