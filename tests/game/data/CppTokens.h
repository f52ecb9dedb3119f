#pragma once
// The tokens of a C++ source text, enough to find the numbers a piece of code
// uses and where: identifiers, numbers, string literals and punctuation, each
// with its line. Comments and character literals are dropped, so nothing in
// them is mistaken for code.
#include <string>
#include <string_view>
#include <vector>

namespace game_test {

struct CppToken {
    enum class Kind { Identifier, Integer, OtherNumber, String, Punct };
    Kind kind = Kind::Punct;
    std::string text;  // a string literal's contents, without quotes or prefix
    int line = 0;      // 1-based
    long long value = 0;  // an integer's value

    bool Is(std::string_view punct) const { return kind == Kind::Punct && text == punct; }
};

// Two-character operators ("==", "::", "->", "+=" ...) are single tokens, so
// that "=" always means an assignment or an initialiser.
std::vector<CppToken> TokenizeCpp(std::string_view source);

}  // namespace game_test
