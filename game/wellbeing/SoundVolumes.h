#pragma once
// The volumes a parent chooses, one for each kind of sound: the music, the
// sound effects (the screens' buttons among them) and the spoken lines. They
// are stored through SettingCon and set on the sound groups that play them.
#include <span>
#include <string_view>

namespace Game {

class SoundVolumes {
public:
    enum Kind { kMusic, kEffects, kVoices, kKindCount };

    // The stored volume of a kind, 0 to 1.
    static float Stored(Kind kind);
    // Stores the volume and applies it to the kind's sound groups at once.
    static void Choose(Kind kind, float volume);
    // The stored volumes on every sound group (at start-up).
    static void ApplyStored();
    // The sound groups a kind plays in.
    static std::span<const std::string_view> Groups(Kind kind);

private:
    static void Apply(Kind kind, float volume);
};

}  // namespace Game
