/*
 * Checks and converts a row's fields for its parser; a failed check returns false and leaves its
 * message through Fail.
 */
#include "framework/datatable/DataRowFields.h"

#include <fmt/format.h>

#include <charconv>

namespace framework {

void DataRowFields::Fail(std::string message) {
    // Later failures do not replace the first message, which is nearest the cause.
    if (error_.empty()) error_ = fmt::format("line {}: {}", row_.line, message);
}

bool DataRowFields::Require(size_t count) {
    if (size() >= count) return true;
    Fail(fmt::format("{} fields where the row needs {}", size(), count));
    return false;
}

bool DataRowFields::Has(size_t column) {
    if (column < size()) return true;
    Fail(fmt::format("no field {} (the row has {})", column, size()));
    return false;
}

bool DataRowFields::ReadInt(size_t column, int& out) {
    if (!Has(column)) return false;
    const std::string& text = row_.fields[column];
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus but no plus, so "+5" is read from the 5, while "+-5" keeps its
    // plus and fails.
    if (end - begin > 1 && begin[0] == '+' && begin[1] != '-') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, out);
    // "12a" is refused because stop falls short of the end, though out already holds 12.
    if (ec == std::errc() && stop == end && begin != end) return true;
    Fail(fmt::format("field {} '{}' is not a 32-bit integer", column, text));
    return false;
}

bool DataRowFields::ReadText(size_t column, std::string& out) {
    if (!Has(column)) return false;
    out = row_.fields[column];
    return true;
}

}  // namespace framework
