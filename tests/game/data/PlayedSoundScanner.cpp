/*
 * Finds the sound ids and sound files that C++ sources mention, each with its table and the place
 * where it is written. Adding a source tokenizes it and collects its constants; Scan then walks
 * the tokens of each source. An identifier that is a sound call has its arguments read, with named
 * constants replaced by their values, and other identifiers are checked for a sound-like name that
 * is being given ids. It works on tokens without a parser, so names, brackets and number ranges
 * decide what counts. Scan should run after the last source is added, since a call may use a
 * constant from another file.
 */
#include "tests/game/data/PlayedSoundScanner.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "framework/base/ReadWholeFile.h"

namespace game_test {

namespace {

using Tokens = std::vector<CppToken>;

struct Span {
    size_t begin = 0, end = 0;  // tokens [begin, end)
};

bool IsOpen(const CppToken& t) { return t.Is("(") || t.Is("{") || t.Is("["); }
bool IsClose(const CppToken& t) { return t.Is(")") || t.Is("}") || t.Is("]"); }

// The tokens from `open` (an opening bracket) to its partner, both excluded.
Span Inside(const Tokens& tokens, size_t open) {
    // The opening bracket raises the depth to 1 itself, so the bracket that brings it back to 0 is
    // its partner. Bracket kinds are not told apart, and without a partner the span runs to the
    // end of the tokens.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (IsOpen(tokens[i])) ++depth;
        if (IsClose(tokens[i]) && --depth == 0) return {open + 1, i};
    }
    return {open + 1, tokens.size()};
}

// What follows `name = ` or `name{`: a braced list, or an expression up to
// the end of its declaration or argument.
Span Initializer(const Tokens& tokens, size_t start) {
    if (start < tokens.size() && tokens[start].Is("{")) return Inside(tokens, start);
    int depth = 0;
    size_t i = start;
    for (; i < tokens.size(); ++i) {
        // Tested before the depth changes, so a closing bracket at depth 0 ends the value, as for
        // a default argument. Commas inside brackets do not: "f(1, 2), m" yields "f(1, 2)".
        if (depth == 0 && (tokens[i].Is(";") || tokens[i].Is(",") || IsClose(tokens[i]))) break;
        if (IsOpen(tokens[i])) ++depth;
        if (IsClose(tokens[i])) --depth;
    }
    return {start, i};
}

// Where the value of the name at `index` begins, when the name is being
// given one (`name = ...`, `name{...}`, `name[] = {...}`); 0 otherwise.
size_t ValueStart(const Tokens& tokens, size_t index) {
    size_t i = index + 1;
    // Steps over an array's bounds, empty or not, to the token after the closing bracket.
    if (i < tokens.size() && tokens[i].Is("[")) i = Inside(tokens, i).end + 1;
    if (i >= tokens.size()) return 0;
    // "==" is a token of its own, so a comparison is not taken for an assignment. The result 0 can
    // mean "no value" because a real start always lies behind the name.
    if (tokens[i].Is("=")) return i + 1;
    if (tokens[i].Is("{")) return i;
    return 0;
}

// Keeps "struct MusicCue {" from being read as a name with a braced value, which would take the
// type's whole body for ids.
bool NamesAType(const Tokens& tokens, size_t index) {
    if (index == 0 || tokens[index - 1].kind != CppToken::Kind::Identifier) return false;
    const std::string& before = tokens[index - 1].text;
    return before == "class" || before == "struct" || before == "namespace" || before == "enum" || before == "union";
}

// A declaration of `const` or `constexpr` data: either keyword between the
// start of the declaration and the name (template arguments of its type,
// `std::map<int, int>`, are passed over).
bool DeclaredConstant(const Tokens& tokens, size_t index) {
    int angles = 0;
    // Walks back from the token before the name; testing i before lowering it keeps the unsigned
    // index from wrapping at 0.
    for (size_t i = index; i-- > 0;) {
        const CppToken& t = tokens[i];
        if (t.Is(">")) ++angles;
        // The tokenizer joins the end of nested template arguments into one ">>", which closes two
        // levels. Walking backwards, closing angles are met first, so the count is above 0 while
        // inside the arguments.
        if (t.Is(">>")) angles += 2;
        if (t.Is("<")) --angles;
        if (angles > 0) continue;
        // These tokens mark the start of the declaration or of a parameter. The "::" of a
        // qualified type is a different token from ":" and does not stop the search. After a comma
        // the search gives up, so in "const int a = 1, b = 2" just a is found.
        if (t.Is(";") || t.Is("{") || t.Is("}") || t.Is(":") || t.Is("(") || t.Is(",")) return false;
        if (t.kind == CppToken::Kind::Identifier && (t.text == "const" || t.text == "constexpr")) return true;
    }
    return false;
}

std::string Lower(std::string text) {
    // The cast is needed because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The table a name's ids belong to, or none when the name speaks of no sound.
bool TableOfName(const std::string& name, SoundTable& table) {
    const std::string lower = Lower(name);
    // Tested before "music", so a name with both words, such as "plotMusic", belongs to
    // PlotSounds. A name that merely says "sound" does not tell which table is meant and gives
    // Either.
    if (lower.find("plot") != std::string::npos || lower.find("voice") != std::string::npos) {
        table = SoundTable::PlotSounds;
        return true;
    }
    if (lower.find("music") != std::string::npos) {
        table = SoundTable::Sounds;
        return true;
    }
    table = SoundTable::Either;
    return lower.find("sound") != std::string::npos;
}

// Accepts 1000 to 1299 and 10000 to 19999. The ids that the table tests allow, 1002 to 1200 and
// 10611, lie inside; a duration of 2000 does not.
bool InIdRange(long long v) { return (v >= 1000 && v < 1300) || (v >= 10000 && v < 20000); }

// Group names are passed as strings in the same calls as file names, so they have to be told apart
// from files.
bool IsSoundGroup(const std::string& text) {
    return text == "Music" || text == "Sound" || text == "UISound" || text == "PlotSound";
}

// A name written with its extension ("Mainflow_01.ogg", after the Sounds
// folder) is the file's name without it; an "Assets/..." path stays whole.
std::string SoundFileName(std::string text) {
    if (!text.starts_with("Assets/") && text.ends_with(".ogg")) text.resize(text.size() - 4);
    return text;
}

std::string Where(const std::string& fileName, const CppToken& token) {
    return fileName + ":" + std::to_string(token.line);
}

// The folder stays in the result, so "a/Door.h" and "a/Door.cpp" match each other but not
// "b/Door.cpp". A name without a dot comes back whole.
std::string WithoutExtension(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

}  // namespace

void PlayedSoundScanner::AddSource(std::string fileName, std::string_view text) {
    sources_.push_back({std::move(fileName), TokenizeCpp(text)});
    AddConstants(sources_.back());
}

void PlayedSoundScanner::AddFolder(const std::filesystem::path& folder) {
    // The set sorts the paths, because a directory iterator promises no order; the results then
    // come in the same order on each run.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.insert(entry.path());
    for (const auto& file : files) {
        std::string text;
        // Names are stored relative to the folder with forward slashes, so reported places look
        // the same on each platform. A file that can not be read is passed over.
        if (framework::ReadWholeFile(file, text)) AddSource(file.lexically_relative(folder).generic_string(), text);
    }
}

void PlayedSoundScanner::AddConstants(const Source& source) {
    const Tokens& tokens = source.tokens;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != CppToken::Kind::Identifier || !DeclaredConstant(tokens, i)) continue;
        const size_t start = ValueStart(tokens, i);
        if (start == 0) continue;
        Constant constant{tokens[i].text, source.fileName, {}};
        const Span value = Initializer(tokens, start);
        // Gathers the integers of the whole value, so "const int kSteps[] = {1002, 1003}" holds
        // two ids. Small numbers are kept here and dropped in ValuesOf; a constant without
        // integers is not stored.
        for (size_t v = value.begin; v < value.end; ++v)
            if (tokens[v].kind == CppToken::Kind::Integer) constant.values.push_back(tokens[v]);
        if (!constant.values.empty()) constants_.push_back(std::move(constant));
    }
}

// The ids a constant named in a call holds: its definition beside the call
// (the same file, or the header of the same name) when there is one, else
// every constant of that name.
std::vector<PlayedSound> PlayedSoundScanner::ValuesOf(const std::string& name, const Source& from,
                                                      SoundTable table) const {
    const std::string stem = WithoutExtension(from.fileName);
    // Decided over all constants first, since one nearby definition shuts out those of the same
    // name elsewhere, wherever it stands in the list.
    const bool nearby = std::any_of(constants_.begin(), constants_.end(), [&](const Constant& c) {
        return c.name == name && WithoutExtension(c.fileName) == stem;
    });
    std::vector<PlayedSound> out;
    for (const Constant& c : constants_) {
        if (c.name != name || (nearby && WithoutExtension(c.fileName) != stem)) continue;
        for (const CppToken& v : c.values)
            if (v.value >= 1000) out.push_back({table, int(v.value), {}, Where(c.fileName, v)});
    }
    return out;
}

std::optional<PlayedSoundScanner::SoundCall> PlayedSoundScanner::SoundCallAt(const Tokens& tokens, size_t index) {
    if (index + 1 >= tokens.size() || !tokens[index + 1].Is("(")) return std::nullopt;
    const std::string& name = tokens[index].text;
    if (name == "PlaySound") return SoundCall{SoundTable::Sounds, true};
    if (name == "PlayUISound" || name == "PlayMusic") return SoundCall{SoundTable::Sounds, false};
    if (name == "PlayPlotSound") return SoundCall{SoundTable::PlotSounds, false};
    // Names as common as Play count just when qualified: "GameSound::Play(" is a sound call, while
    // the Play of another class is not.
    const bool gameSound = index >= 2 && tokens[index - 1].Is("::") && tokens[index - 2].text == "GameSound";
    if (!gameSound) return std::nullopt;
    if (name == "Play" || name == "PlayUI") return SoundCall{SoundTable::Sounds, false};
    if (name == "PlayPlot") return SoundCall{SoundTable::PlotSounds, false};
    // The second value tells whether a plain string argument may name a sound file; of the calls
    // known here, PlaySound and PlayFile allow it.
    if (name == "PlayFile") return SoundCall{SoundTable::Sounds, true};
    return std::nullopt;
}

void PlayedSoundScanner::ScanCall(const Source& source, size_t nameIndex, SoundCall call,
                                  std::vector<PlayedSound>& out) const {
    const Tokens& tokens = source.tokens;
    const SoundTable table = call.table;
    const Span args = Inside(tokens, nameIndex + 1);
    int depth = 0;
    for (size_t i = args.begin; i < args.end; ++i) {
        const CppToken& t = tokens[i];
        if (IsOpen(t)) ++depth;
        if (IsClose(t)) --depth;
        // Numbers count at each bracket depth, so both ids of "PlaySound(s, open ? 1002 : 1003)"
        // are found. Values below 1000 are taken for other arguments, such as counts.
        if (t.kind == CppToken::Kind::Integer && t.value >= 1000)
            out.push_back({table, int(t.value), {}, Where(source.fileName, t)});
        if (t.kind == CppToken::Kind::Identifier)
            for (PlayedSound& s : ValuesOf(t.text, source, table)) out.push_back(std::move(s));
        // Strings count at depth 0 alone: a string inside a nested call is that call's argument
        // and need not be a file. The id is 0 for an entry found by its file name.
        if (t.kind == CppToken::Kind::String && depth == 0 && call.fileName && !t.text.empty() &&
            !IsSoundGroup(t.text))
            out.push_back({SoundTable::Sounds, 0, SoundFileName(t.text), Where(source.fileName, t)});
    }
}

void PlayedSoundScanner::ScanNamedIds(const Source& source, size_t nameIndex, std::vector<PlayedSound>& out) const {
    const Tokens& tokens = source.tokens;
    SoundTable table;
    if (!TableOfName(tokens[nameIndex].text, table) || NamesAType(tokens, nameIndex)) return;
    const size_t start = ValueStart(tokens, nameIndex);
    if (start == 0) return;
    const Span value = Initializer(tokens, start);
    // Here the name is the sole hint that the number is a sound, so the narrower InIdRange is used
    // instead of the plain lower limit of a call.
    for (size_t i = value.begin; i < value.end; ++i)
        if (tokens[i].kind == CppToken::Kind::Integer && InIdRange(tokens[i].value))
            out.push_back({table, int(tokens[i].value), {}, Where(source.fileName, tokens[i])});
}

std::vector<PlayedSound> PlayedSoundScanner::Scan() const {
    std::vector<PlayedSound> out;
    for (const Source& source : sources_) {
        const Tokens& tokens = source.tokens;
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind != CppToken::Kind::Identifier) continue;
            // The walk goes on with the very next token, so a sound call nested in the arguments
            // of another is read again by itself and its ids may appear twice. Results are neither
            // sorted nor made unique.
            if (const std::optional<SoundCall> call = SoundCallAt(tokens, i))
                ScanCall(source, i, *call, out);
            else
                ScanNamedIds(source, i, out);
        }
    }
    return out;
}

}  // namespace game_test
