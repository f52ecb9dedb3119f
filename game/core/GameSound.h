#pragma once
// The game's sounds by id from anywhere in the game, without the sound
// service in hand: each call looks the service up on the game entry and plays
// through SoundExtension. Where there is no sound service (a screen tested on
// its own, or the moments before start-up has filled the entry) nothing plays
// and the log says so once, until the service is there again.
#include <string_view>

namespace Game {

class GameSound {
public:
    // Each returns the sound's serial id, 0 when nothing plays.
    static int Play(int id);  // a Sounds row in group "Sound"
    static int PlayUI(int id);
    static int PlayPlot(int id);  // a PlotSounds row, in the game's language
    static int PlayMusic(int id);
    // A file under the Sounds folder by its name, in group "Sound".
    static int PlayFile(std::string_view assetName);
    static void Stop(int serialId);
    // Every sound that plays or is still loading, in every group.
    static void StopAll();
};

}  // namespace Game
