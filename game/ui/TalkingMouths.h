#pragma once
// Moves a character's mouth while its line sounds. Every character rig has a
// slot "mouth" with a closed ("mouth") and an open ("mouth_open") picture; a
// rig belongs to the speaker its skeleton file is named after ("bao.json", or
// "ui_xueqiao.json" for the narrator on the curtain).
#include <set>
#include <string>

namespace engine {
class World;
}

namespace Game {

class TalkingMouths {
public:
    static constexpr const char* kMouthSlot = "mouth";
    static constexpr const char* kOpenMouth = "mouth_open";
    // Opening and closing about as often as a child's syllables.
    static constexpr double kSyllableSeconds = 0.22;

    // Poses the mouths for this frame: the rigs of `speaking` open and close with
    // the game time; those of `stopped` shut to their usual picture. Call after
    // the animations have posed the rigs.
    static void Pose(engine::World& world, const std::set<std::string>& speaking,
                     const std::set<std::string>& stopped, double time);
    // Whether the mouths of the speaking are open at `time`.
    static bool OpenAt(double time);
};

}  // namespace Game
