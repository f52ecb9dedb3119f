/*
 * Links three kinds of volume to the settings that store them and the sound groups that play them.
 * Choose writes the setting and then calls Apply, while ApplyStored reads the settings back and
 * sends them down the same path. Groups supplies the names that Apply looks up.
 */
#include "game/wellbeing/SoundVolumes.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"

namespace Game {
namespace {

constexpr std::array<std::string_view, 1> kMusicGroups{"Music"};
constexpr std::array<std::string_view, 2> kEffectGroups{"Sound", "UISound"};
constexpr std::array<std::string_view, 1> kVoiceGroups{"PlotSound"};

}  // namespace

// The spans point at constants with static storage, so callers may keep them. kKindCount gives an
// empty span.
std::span<const std::string_view> SoundVolumes::Groups(Kind kind) {
    switch (kind) {
        case kMusic: return kMusicGroups;
        case kEffects: return kEffectGroups;
        case kVoices: return kVoiceGroups;
        case kKindCount: break;
    }
    return {};
}

// Without settings the answer is full volume, 1.
float SoundVolumes::Stored(Kind kind) {
    const SettingCon* settings = SettingCon::init();
    if (!settings) return 1;
    switch (kind) {
        case kMusic: return settings->volume_music();
        case kEffects: return settings->volume_sound();
        case kVoices: return settings->volume_voice();
        case kKindCount: break;
    }
    return 1;
}

// Without settings nothing is stored or applied.
void SoundVolumes::Choose(Kind kind, float volume) {
    SettingCon* settings = SettingCon::init();
    if (!settings) return;
    switch (kind) {
        case kMusic: settings->set_volume_music(volume); break;
        case kEffects: settings->set_volume_sound(volume); break;
        case kVoices: settings->set_volume_voice(volume); break;
        case kKindCount: return;
    }
    Apply(kind, volume);
}

void SoundVolumes::ApplyStored() {
    // kKindCount is the loop's bound, so a new kind must be placed before it.
    for (int kind = 0; kind < kKindCount; ++kind) Apply(Kind(kind), Stored(Kind(kind)));
}

void SoundVolumes::Apply(Kind kind, float volume) {
    framework::SoundManager* sound = GameEntry::Sound();
    if (!sound) {
        engine::Log::Warning("SoundVolumes: there is no sound service; the volume is kept for later.");
        return;
    }
    // A missing group is logged and the remaining ones are still set.
    for (std::string_view name : Groups(kind)) {
        if (framework::SoundGroup* group = sound->GetSoundGroup(name))
            group->set_volume(volume);
        else
            engine::Log::Warning("SoundVolumes: there is no sound group '{}'.", name);
    }
}

}  // namespace Game
