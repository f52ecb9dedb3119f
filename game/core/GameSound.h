#pragma once
// The game's sounds by id from anywhere in the game, without the sound
// service in hand: each call looks the service up on the game entry and plays
// through SoundExtension. Where there is no sound service (a screen tested on
// its own, or the moments before start-up has filled the entry) nothing plays
// and the log says so once, until the service is there again.
#include "game/core/SoundIds.h"

namespace Game {

class GameSound {
public:
    // Each returns the sound's serial id, 0 when nothing plays.
    // The ids are the registry's (SoundIds.h), checked when the game is built.
    static int Play(SoundId id);  // a Sounds row in group "Sound"
    static int PlayUI(SoundId id);
    static int PlayPlot(PlotSoundId id);  // a PlotSounds row, in the game's language
    static int PlayMusic(SoundId id);
    // A file under the Sounds folder by its name, in group "Sound".
    static int PlayFile(SoundFile file);
    static void Stop(int serialId);
    // Every sound that plays or is still loading, in every group.
    static void StopAll();
};

}  // namespace Game
