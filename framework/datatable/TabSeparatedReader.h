#pragma once
// Reads the game's tab-separated text tables into rows of fields. Lines end at
// CR, LF or CR LF; empty lines and lines beginning with "#" (the header lines
// that name the columns) are skipped; fields are separated by single TABs and
// lose every leading and trailing double quote, nothing else.
#include <string>
#include <string_view>
#include <vector>

namespace framework {

struct TabSeparatedRow {
    int line = 0;  // 1-based line in the text, for messages
    std::vector<std::string> fields;
};

class TabSeparatedReader {
public:
    static std::vector<TabSeparatedRow> ReadRows(std::string_view text);
    static std::vector<std::string> SplitFields(std::string_view line);
    static std::string_view StripQuotes(std::string_view field);
};

}  // namespace framework
