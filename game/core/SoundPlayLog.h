#pragma once
// Every sound the game has asked for by id, with its table row: which table
// and id, the file, the group and when. Tests and the automation protocol read
// it back to see which sound, voice or music a screen played.
#include <string>
#include <vector>

namespace Game {

struct SoundPlay {
    double time = 0;    // game time of the request
    std::string table;  // "Sounds" or "PlotSounds"
    int id = 0;
    std::string path;   // the asset path it was played from
    std::string group;
    bool loop = false;
    int serialId = 0;   // the sound service's id, 0 when it refused the play
};

class SoundPlayLog {
public:
    static void Record(SoundPlay play);
    // Plays since the program started, numbered from 0; the oldest are dropped past a few thousand.
    static std::vector<SoundPlay> Since(size_t index);
    static size_t count();
};

}  // namespace Game
