/*
 * Cuts a function signature down to the bare name by scanning from its right end: template
 * arguments go first, then the parameter list, then the qualifiers before the name. Where no
 * parentheses match, the text is taken as already bare.
 */
#include "engine/core/SequenceName.h"

namespace engine {

namespace {

constexpr std::string_view kLambda = "::<lambda";
constexpr std::string_view kTemplateArguments = " [with ";

// Where the bracket that `close` ends opens, or npos when it never does.
size_t MatchingOpen(std::string_view s, size_t close, char open, char shut) {
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (s[i] == shut) ++depth;
        else if (s[i] == open && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// What follows the last "::" or space outside angle brackets.
std::string_view LastQualifiedPart(std::string_view head) {
    int depth = 0;
    // "engine::Sequence Game::IE_Open" stops at the colon before IE_Open; running backwards, '>'
    // enters brackets and '<' leaves them.
    for (size_t i = head.size(); i-- > 0;) {
        const char c = head[i];
        if (c == '>') ++depth;
        else if (c == '<') --depth;
        else if (depth == 0 && (c == ' ' || (c == ':' && i > 0 && head[i - 1] == ':'))) return head.substr(i + 1);
    }
    return head;
}

std::string_view BareFunctionName(std::string_view signature) {
    const size_t close = signature.rfind(')');
    if (close == std::string_view::npos) return signature;
    // Matched by depth, since a parameter type may itself contain parentheses.
    const size_t open = MatchingOpen(signature, close, '(', ')');
    if (open == std::string_view::npos) return signature;
    return LastQualifiedPart(signature.substr(0, open));
}

}  // namespace

std::string SequenceNameOf(std::string_view signature) {
    if (const size_t with = signature.find(kTemplateArguments); with != std::string_view::npos)
        signature = signature.substr(0, with);
    // The last lambda is the innermost, and the text before it is its enclosing function:
    // "Sequence Door::Run()::<lambda(int)>" gives "Run::<lambda>".
    if (const size_t lambda = signature.rfind(kLambda); lambda != std::string_view::npos)
        return std::string(BareFunctionName(signature.substr(0, lambda))) + "::<lambda>";
    return std::string(BareFunctionName(signature));
}

}  // namespace engine
