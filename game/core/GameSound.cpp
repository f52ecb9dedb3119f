/*
 * Turns each request into a call on the sound service, fetched anew every time so that a service
 * that comes or goes is noticed. Without one, the play calls return 0 and the stop calls do
 * nothing.
 */
#include "game/core/GameSound.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SoundExtension.h"

namespace Game {
namespace {

// The sound service, or null; a miss is logged once until the service is back.
framework::SoundManager* Service(std::string_view what) {
    // Shared by all callers: three misses in a row log one warning, naming the first request; a
    // hit in between allows a new one.
    static bool missing = false;
    framework::SoundManager* sound = GameEntry::Sound();
    if (!sound && !missing) engine::Log::Warning("Sound: there is no sound service; {} and what follows stay silent", what);
    missing = !sound;
    return sound;
}

std::string SoundNamed(int id) { return "sound " + std::to_string(id); }

}  // namespace

int GameSound::Play(SoundId id) {
    framework::SoundManager* sound = Service(SoundNamed(id));
    return sound ? SoundExtension::PlaySound(*sound, id) : 0;
}

int GameSound::PlayUI(SoundId id) {
    framework::SoundManager* sound = Service(SoundNamed(id));
    return sound ? SoundExtension::PlayUISound(*sound, id) : 0;
}

int GameSound::PlayPlot(PlotSoundId id) {
    framework::SoundManager* sound = Service("voice line " + std::to_string(id));
    return sound ? SoundExtension::PlayPlotSound(*sound, id) : 0;
}

int GameSound::PlayMusic(SoundId id) {
    framework::SoundManager* sound = Service("music " + std::to_string(id));
    return sound ? SoundExtension::PlayMusic(*sound, id) : 0;
}

// Skips the id lookups of the other play calls: the path is built from the file's name, and group
// and priority are fixed.
int GameSound::PlayFile(SoundFile file) {
    framework::SoundManager* sound = Service("'" + std::string(file.name()) + "'");
    if (!sound) return 0;
    return sound->PlaySound(SoundExtension::SoundPath(file.name()), "Sound", SoundExtension::kSoundLoadPriority);
}

void GameSound::Stop(int serialId) {
    // Zero is what the play calls return when nothing plays, so their result can be passed here
    // unchecked.
    if (serialId == 0) return;
    if (framework::SoundManager* sound = Service("stopping sound " + std::to_string(serialId)))
        sound->StopSound(serialId);
}

void GameSound::StopAll() {
    if (framework::SoundManager* sound = Service("stopping every sound")) {
        // Loading sounds are stopped separately; stopping only the loaded ones would let the
        // others start once their loading ends.
        sound->StopAllLoadingSounds();
        sound->StopAllLoadedSounds();
    }
}

}  // namespace Game
