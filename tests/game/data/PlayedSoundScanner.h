#pragma once
// Finds the sounds the game's code plays by number, by reading its sources:
//  - calls of PlaySound, PlayUISound, PlayPlotSound and PlayMusic (the
//    SoundExtension helpers and the scenes' own wrappers of the same names)
//    and of GameSound's Play, PlayUI, PlayPlot, PlayMusic and PlayFile: the
//    ids written in the call, directly or as a named constant, and a file
//    name written as a string (PlaySound("Mainflow_01"));
//  - ids kept in variables, fields, constants and tables whose name speaks of
//    a sound, a voice or music (kTapSounds = {{2, 1027}, ...}, .voiceId = 1035,
//    _soundid = 1086): a name with "plot" or "voice" holds spoken lines, one
//    with "music" music, any other may hold either.
// Only numbers from 1000 up count as ids (the helpers' other arguments are
// priorities and seconds), and outside calls only those in the ranges the
// tables use, 1000 to 1299 and 10000 to 19999.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/game/data/CppTokens.h"

namespace game_test {

enum class SoundTable { Sounds, PlotSounds, Either };

struct PlayedSound {
    SoundTable table = SoundTable::Either;
    int id = 0;             // 0 for a sound played by file name
    std::string assetName;  // the file name (without folder and ".ogg") of a sound played by name
    std::string where;      // "file:line" of the number or the name

    bool operator==(const PlayedSound&) const = default;
};

class PlayedSoundScanner {
public:
    void AddSource(std::string fileName, std::string_view text);
    // Every .h and .cpp file under `folder`; `where` names them relative to it.
    void AddFolder(const std::filesystem::path& folder);

    std::vector<PlayedSound> Scan() const;

private:
    struct Source {
        std::string fileName;
        std::vector<CppToken> tokens;
    };
    // A named constant's integers, for ids passed by name.
    struct Constant {
        std::string name;
        std::string fileName;
        std::vector<CppToken> values;
    };

    // How a sound helper's call is read: the table of its ids, and whether a string in it names a file.
    struct SoundCall {
        SoundTable table;
        bool fileName;
    };

    // The sound helper called at `index`, or none.
    static std::optional<SoundCall> SoundCallAt(const std::vector<CppToken>& tokens, size_t index);
    void AddConstants(const Source& source);
    std::vector<PlayedSound> ValuesOf(const std::string& name, const Source& from, SoundTable table) const;
    void ScanCall(const Source& source, size_t nameIndex, SoundCall call, std::vector<PlayedSound>& out) const;
    void ScanNamedIds(const Source& source, size_t nameIndex, std::vector<PlayedSound>& out) const;

    std::vector<Source> sources_;
    std::vector<Constant> constants_;
};

}  // namespace game_test
