#pragma once
// Motions for rigs whose animations are named but not keyed by hand: props and
// simple figures. The motion follows from the animation's name (or its
// "motion" field); the duration always comes from the data.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Timeline.h"

namespace engine {

enum class Motion { None, Appear, Disappear, Idle, Touch, Jump, Walk, Spin, Shake, Talk, Sway };

// The size of what moves, so that hops and bobs scale with the rig.
struct RigShape {
    float height = 1;
    Vector2 center{0, 0.5f};  // the middle of the picture, in the moving bone's space
};

namespace ProceduralMotion {

// The motion an animation of this name gets; Sway when no pattern matches.
Motion ForName(std::string_view animationName);
// A motion by its own name ("appear", "idle", ... "none"); nothing if unknown.
std::optional<Motion> FromName(std::string_view motionName);
// A list of the motion names, for messages.
const char* Names();
// Keyed timelines for `bone` that play the motion once over `duration`; a
// looping motion ends where it began.
std::vector<Timeline> Build(Motion motion, int bone, float duration, const RigShape& rig);

}  // namespace ProceduralMotion

}  // namespace engine
