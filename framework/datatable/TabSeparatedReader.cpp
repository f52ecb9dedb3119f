/*
 * Cuts a text into lines and the lines into fields. ReadRows drops a byte order mark and passes
 * each line it keeps to SplitFields, which runs every piece through StripQuotes. The fields are
 * copied into strings, so the rows outlive the text.
 */
#include "framework/datatable/TabSeparatedReader.h"

namespace framework {
namespace {

// Editors on some systems begin a UTF-8 file with a byte order mark; it
// would otherwise hide the "#" of a first header line.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

}  // namespace

std::vector<TabSeparatedRow> TabSeparatedReader::ReadRows(std::string_view text) {
    text = WithoutByteOrderMark(text);
    std::vector<TabSeparatedRow> rows;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before the skip below, so messages give the line's true place in the file.
        ++lineNumber;
        if (!line.empty() && line.front() != '#') rows.push_back({lineNumber, SplitFields(line)});
        // Steps over the LF of a CR LF pair; otherwise it would count as an empty line and shift
        // later numbers.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return rows;
}

std::vector<std::string> TabSeparatedReader::SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Neighbouring tabs give an empty field, so columns keep their index: "a", two tabs and
        // "b" make three fields.
        fields.emplace_back(StripQuotes(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::string_view TabSeparatedReader::StripQuotes(std::string_view field) {
    size_t first = field.find_first_not_of('"');
    // Covers empty fields and those made only of quotes, for which substr would throw.
    if (first == std::string_view::npos) return {};
    size_t last = field.find_last_not_of('"');
    return field.substr(first, last - first + 1);
}

}  // namespace framework
