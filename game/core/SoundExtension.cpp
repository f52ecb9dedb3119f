/*
 * Turns a sound id into a playing sound and a log record. A play by id finds its table row, builds
 * the file path from it, hands that to the sound service and records the request; an id without a
 * row ends there with 0 and leaves no record. Music takes the same path but loops, fades in and
 * has its serial id kept, which is what lets the next track stop it. Plot lines also pass their
 * serial id to the caption band. The mute and volume calls work on whole groups, found by name.
 */
#include "game/core/SoundExtension.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/sound/SoundManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/DRPlotSounds.h"
#include "game/core/DRSounds.h"
#include "game/core/DataTableExtension.h"
#include "game/core/SoundPlayLog.h"
#include "game/ui/CaptionBand.h"

namespace Game {
namespace {

constexpr const char* kMusicGroup = "Music";
constexpr const char* kSoundGroup = "Sound";
constexpr const char* kUISoundGroup = "UISound";
constexpr const char* kPlotSoundGroup = "PlotSound";

// Removes plain spaces only, wherever they stand: "Big Bell 2" becomes "BigBell2", while tabs and
// letter case stay as they are.
std::string WithoutSpaces(std::string_view name) {
    std::string out(name);
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

// Music fades in over the same time StopMusic fades the old track out, so a change of music
// overlaps for that one second. Other sounds start at full level and play once.
framework::PlaySoundParams ParamsFor(bool music) {
    framework::PlaySoundParams params;
    params.priority = SoundExtension::kPlaybackPriority;
    params.loop = music;
    params.spatialBlend = 0;
    params.fadeInSeconds = music ? SoundExtension::FadeVolumeDuration : 0;
    return params;
}

// Every id the game plays must have a row; one without is a data fault.
template <class Row>
const Row* RowOrWarn(int id, const char* table) {
    // `table` serves only the warning text; the lookup itself goes by the Row type, so the two
    // must be kept in step by the caller.
    const Row* row = DataTableExtension::GetDataRow<Row>(id);
    if (!row) engine::Log::Warning("Sound {} has no row in the {} table", id, table);
    return row;
}

// Plays the file of a table row and notes the play, row and all, in the sound play log.
int PlayRow(framework::SoundManager& sound, const char* table, int id, std::string path, const char* group,
            int loadPriority, bool music, std::any userData) {
    // The path is passed here without a move because the record below still needs it; the play
    // must therefore stay ahead of the record.
    const int serialId = sound.PlaySound(path, group, loadPriority, ParamsFor(music), std::move(userData));
    // Without a running engine there is no game time to read, so the play is noted at 0.
    const double now = engine::Engine::HasCurrent() ? engine::Time::time() : 0;
    // Recorded whatever the service answered, so a refused play also shows up, with serial id 0.
    SoundPlayLog::Record({now, table, id, std::move(path), group, music, serialId});
    return serialId;
}

int PlayFromSounds(framework::SoundManager& sound, int id, const char* group, int loadPriority, bool music,
                   std::any userData) {
    const DRSounds* row = RowOrWarn<DRSounds>(id, "Sounds");
    if (!row) return 0;
    return PlayRow(sound, "Sounds", id, SoundExtension::SoundPath(row->AssetName), group, loadPriority, music,
                   std::move(userData));
}

// A group the sound service does not know is named in a warning.
framework::SoundGroup* GroupOrWarn(framework::SoundManager& sound, std::string_view group) {
    // An empty name gets its own warning and is never looked up.
    if (group.empty()) {
        engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    framework::SoundGroup* found = sound.GetSoundGroup(group);
    if (!found) engine::Log::Warning("Sound group '{}' is invalid.", group);
    return found;
}

}  // namespace

std::string SoundExtension::SoundPath(std::string_view assetName) {
    return AssetUtility::Sounds + WithoutSpaces(assetName) + ".ogg";
}

std::string SoundExtension::PlotSoundPath(std::string_view assetName) {
    // Only "zh" selects the Chinese voices; any other language value falls back to the English
    // folder.
    const char* folder = AssetUtility::Lang == "zh" ? "cn/" : "en/";
    return AssetUtility::PlotSounds + folder + WithoutSpaces(assetName) + ".ogg";
}

int SoundExtension::PlayMusic(framework::SoundManager& sound, int id, std::any userData) {
    // Must come before the play, which overwrites the kept serial id and would leave the old track
    // with nothing to stop it by. If the new id has no row, the old music still fades out and the
    // kept id ends as 0. Asking for the track already playing starts it anew.
    StopMusic(sound);
    s_MusicSerialId = PlayFromSounds(sound, id, kMusicGroup, kMusicLoadPriority, true, std::move(userData));
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(framework::SoundManager& sound) {
    if (s_MusicSerialId == 0) return;
    sound.StopSound(s_MusicSerialId, FadeVolumeDuration);
    // Cleared at once, while the fade may still be running, so a second call returns early and
    // does not stop the same sound again.
    s_MusicSerialId = 0;
}

int SoundExtension::PlaySound(framework::SoundManager& sound, int id, framework::Entity*, std::any userData) {
    return PlayFromSounds(sound, id, kSoundGroup, kSoundLoadPriority, false, std::move(userData));
}

int SoundExtension::PlayUISound(framework::SoundManager& sound, int id, std::any userData) {
    return PlayFromSounds(sound, id, kUISoundGroup, kSoundLoadPriority, false, std::move(userData));
}

int SoundExtension::PlayPlotSound(framework::SoundManager& sound, int id, framework::Entity*, std::any userData) {
    const DRPlotSounds* row = RowOrWarn<DRPlotSounds>(id, "PlotSounds");
    if (!row) return 0;
    const int serialId = PlayRow(sound, "PlotSounds", id, PlotSoundPath(row->AssetName), kPlotSoundGroup,
                                 kPlotSoundLoadPriority, false, std::move(userData));
    // Follows the play because the caption is tied to the serial id it returned.
    CaptionBand::Follow(id, serialId);
    return serialId;
}

bool SoundExtension::IsMuted(framework::SoundManager& sound, std::string_view group) {
    framework::SoundGroup* found = GroupOrWarn(sound, group);
    // An unknown group reads as muted, in line with GetVolume, which gives 0 for it.
    return found ? found->mute() : true;
}

void SoundExtension::Mute(framework::SoundManager& sound, std::string_view group, bool mute) {
    if (framework::SoundGroup* found = GroupOrWarn(sound, group)) found->set_mute(mute);
}

float SoundExtension::GetVolume(framework::SoundManager& sound, std::string_view group) {
    framework::SoundGroup* found = GroupOrWarn(sound, group);
    return found ? found->volume() : 0;
}

void SoundExtension::SetVolume(framework::SoundManager& sound, std::string_view group, float volume) {
    // The volume is handed on as given, with no clamping here; an unknown group changes nothing
    // beyond the warning.
    if (framework::SoundGroup* found = GroupOrWarn(sound, group)) found->set_volume(volume);
}

}  // namespace Game
