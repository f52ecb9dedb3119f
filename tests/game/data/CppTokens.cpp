/*
 * Cuts C++ source text into tokens in a single pass from left to right. Lexer looks at the next
 * character or two, picks the routine for that kind of text, and the routine stores a token if one
 * is wanted and moves on. All movement goes through Advance, which keeps the line number in step
 * with the position. Unfinished comments and literals do not fail; they end at the end of the text
 * or, for ordinary literals, of the line.
 */
#include "tests/game/data/CppTokens.h"

#include <cctype>
#include <string>

namespace game_test {

namespace {

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The whole word has to match, so a name such as "Label" before a quote is not taken for the
// prefix L.
bool IsStringPrefix(std::string_view word) {
    return word == "L" || word == "u" || word == "U" || word == "u8" || word == "R" || word == "LR" || word == "uR" ||
           word == "UR" || word == "u8R";
}

// Longer operators come out in pieces: "->*" becomes "->" and "*".
bool IsTwoCharOperator(std::string_view two) {
    static const std::string_view kOperators[] = {"==", "!=", "<=", ">=", "+=", "-=", "*=", "/=", "%=", "&=", "|=",
                                                  "^=", "::", "->", "&&", "||", "++", "--", "<<", ">>"};
    for (std::string_view op : kOperators)
        if (two == op) return true;
    return false;
}

// Holds a view of the text, not a copy, so the text must outlive the lexer. One object serves one
// Run, which moves its tokens out.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    std::vector<CppToken> Run() {
        while (pos_ < text_.size()) Next();
        return std::move(tokens_);
    }

private:
    // Reading past the end gives a null character, which is no digit, letter or quote, so the
    // look-ahead and the scanning loops stop there without bounds checks of their own.
    char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    // Moves past `count` characters, counting the lines they end.
    void Advance(size_t count) {
        for (size_t end = std::min(text_.size(), pos_ + count); pos_ < end; ++pos_)
            if (text_[pos_] == '\n') ++line_;
    }

    // The order of the tests matters: comments come before punctuation, which would take their
    // slash, and a dot followed by a digit starts a number, so ".5" is one token. Each branch
    // moves at least one character, which is what ends the loop in Run.
    void Next() {
        const char c = At(pos_);
        if (c == '/' && At(pos_ + 1) == '/') return SkipUntil("\n");
        if (c == '/' && At(pos_ + 1) == '*') {
            Advance(2);
            return SkipUntil("*/");
        }
        if (c == '"') return String();
        if (c == '\'') return CharLiteral();
        if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) return Number();
        if (IsIdentifierStart(c)) return Identifier();
        if (std::isspace(static_cast<unsigned char>(c))) return Advance(1);
        Punct();
    }

    void SkipUntil(std::string_view end) {
        const size_t found = text_.find(end, pos_);
        Advance(found == std::string_view::npos ? text_.size() - pos_ : found - pos_ + end.size());
    }

    void Identifier() {
        size_t end = pos_;
        while (IsIdentifierChar(At(end))) ++end;
        const std::string_view word = text_.substr(pos_, end - pos_);
        if (IsStringPrefix(word) && (At(end) == '"' || At(end) == '\'')) {
            const bool raw = word.back() == 'R' && At(end) == '"';
            // Moves past the prefix alone, because the three literal routines expect to stand on
            // the opening quote.
            Advance(end - pos_);
            if (raw) return RawString();
            return At(pos_) == '"' ? String() : CharLiteral();
        }
        Add(CppToken::Kind::Identifier, std::string(word));
        Advance(end - pos_);
    }

    void Number() {
        size_t end = pos_;
        // A sign belongs to the number after an exponent, as in "1e-3", but not in hexadecimal,
        // where E is a digit: "0xE+1" is three tokens.
        while (IsIdentifierChar(At(end)) || At(end) == '.' || At(end) == '\'' ||
               ((At(end) == '+' || At(end) == '-') && (At(end - 1) == 'e' || At(end - 1) == 'E') &&
                !(At(pos_) == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X'))))
            ++end;
        std::string digits;
        for (char ch : text_.substr(pos_, end - pos_))
            if (ch != '\'') digits += ch;
        CppToken token{CppToken::Kind::OtherNumber, digits, line_, 0};
        size_t used = 0;
        try {
            // Base 0 lets the prefix decide: "0x10" is 16 and "010" is 8. A number too large for
            // long long, or one starting with a dot, throws and stays OtherNumber with value 0.
            token.value = std::stoll(digits, &used, 0);
        } catch (const std::exception&) {
            used = 0;
        }
        const std::string suffix = used > 0 ? digits.substr(used) : digits;
        // What stoll left over must be an integer suffix. "1'000u" has become "1000u" and is the
        // Integer 1000; "1.5" leaves ".5" and stays OtherNumber although its value is 1, so check
        // the kind before using the value.
        if (used > 0 && suffix.find_first_not_of("uUlL") == std::string::npos) token.kind = CppToken::Kind::Integer;
        tokens_.push_back(std::move(token));
        Advance(end - pos_);
    }

    void String() {
        const int line = line_;
        std::string contents;
        size_t i = pos_ + 1;
        for (; i < text_.size() && text_[i] != '"' && text_[i] != '\n'; ++i) {
            // An escape keeps the character after the backslash as it stands, so an escaped quote
            // does not end the string and "\n" contributes the letter n.
            if (text_[i] == '\\' && i + 1 < text_.size()) ++i;
            contents += text_[i];
        }
        Advance(i + 1 - pos_);
        tokens_.push_back({CppToken::Kind::String, std::move(contents), line, 0});
    }

    void RawString() {
        // The line is taken before Advance, so a raw string that spans several lines is reported
        // where it begins.
        const int line = line_;
        const size_t open = text_.find('(', pos_);
        if (open == std::string_view::npos) return Advance(text_.size() - pos_);
        // The closing mark includes the delimiter: for R"x(a)b)x" it is )x" and the contents are
        // a)b, the inner bracket being ordinary text.
        const std::string close = ")" + std::string(text_.substr(pos_ + 1, open - pos_ - 1)) + "\"";
        const size_t end = text_.find(close, open);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        std::string contents(text_.substr(open + 1, stop - open - 1));
        Advance(stop == text_.size() ? stop - pos_ : stop + close.size() - pos_);
        tokens_.push_back({CppToken::Kind::String, std::move(contents), line, 0});
    }

    // Stores no token; it exists so that a quote or a bracket written as a character is not read
    // as code.
    void CharLiteral() {
        size_t i = pos_ + 1;
        for (; i < text_.size() && text_[i] != '\'' && text_[i] != '\n'; ++i)
            if (text_[i] == '\\') ++i;
        Advance(i + 1 - pos_);
    }

    void Punct() {
        const std::string_view two = text_.substr(pos_, 2);
        const size_t length = two.size() == 2 && IsTwoCharOperator(two) ? 2 : 1;
        Add(CppToken::Kind::Punct, std::string(text_.substr(pos_, length)));
        Advance(length);
    }

    // Uses the current line, so callers add the token before they advance.
    void Add(CppToken::Kind kind, std::string text) { tokens_.push_back({kind, std::move(text), line_, 0}); }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    std::vector<CppToken> tokens_;
};

}  // namespace

std::vector<CppToken> TokenizeCpp(std::string_view source) { return Lexer(source).Run(); }

}  // namespace game_test
