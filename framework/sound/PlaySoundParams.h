#pragma once
// How one sound is to be played. A sound of higher priority takes the channel
// of a lower one when its group has no free channel. The game is flat, so a
// spatial blend is kept for the caller but every sound plays as 2D.
namespace framework {

struct PlaySoundParams {
    int priority = 0;
    bool loop = false;
    float volume = 1;
    float spatialBlend = 0;
    float fadeInSeconds = 0;
};

}  // namespace framework
