#pragma once
// Splits one line of the automation protocol into its words: runs of
// characters between blanks, or a text in double quotes, so that objects
// whose names hold spaces ("Image (1)") can be named.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

// None, with `error` set, for a quote that is never closed.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line, std::string& error);

}  // namespace automation
