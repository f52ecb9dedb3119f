#pragma once
// Plays the game's sounds by id: the id is looked up in the Sounds or
// PlotSounds table, the path built from the row's asset name (spaces removed)
// and the sound played in its group. Music is remembered so that new music
// fades the old out. Every play returns the sound's serial id, 0 for none.
#include <any>
#include <string>
#include <string_view>

namespace framework {
class Entity;
class SoundManager;
}  // namespace framework

namespace Game {

class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1;
    static constexpr int kPlaybackPriority = 128;
    static constexpr int kMusicLoadPriority = 20;
    static constexpr int kSoundLoadPriority = 30;
    static constexpr int kPlotSoundLoadPriority = 100;

    static int PlayMusic(framework::SoundManager& sound, int id, std::any userData = {});
    static void StopMusic(framework::SoundManager& sound);
    static int PlaySound(framework::SoundManager& sound, int id, framework::Entity* bindingEntity = nullptr,
                         std::any userData = {});
    static int PlayUISound(framework::SoundManager& sound, int id, std::any userData = {});
    static int PlayPlotSound(framework::SoundManager& sound, int id, framework::Entity* bindingEntity = nullptr,
                             std::any userData = {});

    static bool IsMuted(framework::SoundManager& sound, std::string_view group);
    static void Mute(framework::SoundManager& sound, std::string_view group, bool mute);
    static float GetVolume(framework::SoundManager& sound, std::string_view group);
    static void SetVolume(framework::SoundManager& sound, std::string_view group, float volume);

    // "Assets/Game/Res/Audio/Sounds/<name>.ogg" with the spaces of `assetName` removed.
    static std::string SoundPath(std::string_view assetName);
    // The same under PlotSounds, in the folder of AssetUtility::Lang ("cn/" or "en/").
    static std::string PlotSoundPath(std::string_view assetName);

    // Forgets the kept music (a new run's sound service numbers afresh).
    static void ForgetMusic() { s_MusicSerialId = 0; }
    static int musicSerialId() { return s_MusicSerialId; }

private:
    static inline int s_MusicSerialId = 0;
};

}  // namespace Game
