/*
 * Switches the mouth picture of character rigs to match who is speaking. The pose call gets one
 * open-or-shut answer from the clock, then visits the scene rigs and the UI rigs in turn, taking
 * each rig's speaker from its skeleton file name. No state is kept between frames, so the caller
 * has to name the speakers, and those who have just stopped, on each call.
 */
#include "game/ui/TalkingMouths.h"

#include <cmath>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace Game {
namespace {

// The speaker a rig belongs to: its skeleton file's name without a "ui_" in front.
std::string SpeakerOf(const engine::SkeletonInstance& rig) {
    std::string stem = std::filesystem::path(rig.skeletonDataAsset.path).stem().string();
    constexpr std::string_view kUiPrefix = "ui_";
    if (stem.starts_with(kUiPrefix)) stem.erase(0, kUiPrefix.size());
    return stem;
}

void PoseRig(engine::SkeletonInstance& rig, const std::set<std::string>& speaking,
             const std::set<std::string>& stopped, bool open) {
    const std::string speaker = SpeakerOf(rig);
    const bool talks = speaking.count(speaker) > 0;
    // A rig in neither set keeps whatever its animation has posed.
    if (!talks && !stopped.count(speaker)) return;
    engine::Skeleton* skeleton = rig.skeleton();
    if (!skeleton) return;
    for (size_t i = 0; i < skeleton->slots().size(); ++i) {
        engine::Slot& slot = skeleton->slots()[i];
        if (slot.data->name != TalkingMouths::kMouthSlot) continue;
        // A speaker in both sets counts as talking. The shut picture is the slot data's own
        // attachment.
        const std::string picture = talks && open ? TalkingMouths::kOpenMouth : slot.data->attachment;
        // A rig drawn without an open mouth keeps the one it has.
        if (skeleton->GetAttachment(static_cast<int>(i), picture)) slot.attachment = picture;
    }
}

template <class Rig>
void PoseAll(engine::World& world, const std::set<std::string>& speaking, const std::set<std::string>& stopped,
             bool open) {
    for (Rig* rig : world.FindObjectsOfType<Rig>()) PoseRig(*rig, speaking, stopped, open);
}

}  // namespace

// One cycle lasts 0.44 s: at 0.50 the remainder is 0.06, so open; at 0.30 it is 0.30, so shut.
bool TalkingMouths::OpenAt(double time) { return std::fmod(time, 2 * kSyllableSeconds) < kSyllableSeconds; }

void TalkingMouths::Pose(engine::World& world, const std::set<std::string>& speaking,
                         const std::set<std::string>& stopped, double time) {
    if (speaking.empty() && stopped.empty()) return;
    const bool open = OpenAt(time);
    PoseAll<engine::SkeletonAnimation>(world, speaking, stopped, open);
    PoseAll<engine::SkeletonGraphic>(world, speaking, stopped, open);
}

}  // namespace Game
