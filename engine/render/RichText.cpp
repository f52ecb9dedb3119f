/*
 * Splits a string into runs of one style by walking it once, either consuming a known tag or
 * appending one character. ReadTag changes the open bold count and colour stack, and Append
 * compares that state with the last run to decide whether a new one starts. A tag that changes
 * nothing visible therefore splits no run, and empty text gives no runs.
 */
#include "engine/render/RichText.h"

namespace engine {

namespace {
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<TextRun> Run() {
        for (size_t i = 0; i < text_.size();) {
            // Zero means the '<' is ordinary text: it is appended and the scan moves on one
            // character, so in "a < b <b>" the later "<b>" is still read.
            const size_t used = text_[i] == '<' ? ReadTag(i) : 0;
            if (used > 0) {
                i += used;
                continue;
            }
            Append(text_[i]);
            ++i;
        }
        // A member is not moved from implicitly; without std::move the runs would be copied.
        return std::move(runs_);
    }

private:
    // Returns the length of a known tag at `at`, applying it; 0 when there is none.
    size_t ReadTag(size_t at) {
        const size_t close = text_.find('>', at);
        if (close == std::string_view::npos) return 0;
        const std::string_view tag = text_.substr(at + 1, close - at - 1);
        // A closing tag with nothing open falls through to the last branch and is shown as
        // written.
        if (tag == "b") ++bold_;
        else if (tag == "/b" && bold_ > 0) --bold_;
        else if (tag == "/color" && !colors_.empty()) colors_.pop_back();
        else if (tag.starts_with("color=")) {
            std::string value(tag.substr(6));
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() > 1 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            Color c;
            if (!Color::FromHex(value.c_str(), c)) return 0;
            colors_.push_back(c);
        } else {
            return 0;
        }
        return close - at + 1;
    }

    void Append(char ch) {
        const std::optional<Color> color = colors_.empty() ? std::nullopt : std::optional<Color>(colors_.back());
        const bool bold = bold_ > 0;
        if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold) runs_.push_back({"", color, bold});
        runs_.back().text.push_back(ch);
    }

    std::string_view text_;
    std::vector<TextRun> runs_;
    std::vector<Color> colors_;
    int bold_ = 0;
};
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
    if (!rich) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{std::string(text), {}, false}};
    return Parser(text).Run();
}

}  // namespace engine
