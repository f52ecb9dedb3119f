/*
 * Scans a command line once from left to right, skipping blanks and copying each plain or quoted
 * word into a string of its own, so the words outlive the line.
 */
#include "app/automation/CommandWords.h"

namespace automation {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // A quote counts only at the start of a word and has no escape: x"a b" splits into x"a and
        // b", while "" gives one empty word.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quoted word is not closed";
                return std::nullopt;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace automation
