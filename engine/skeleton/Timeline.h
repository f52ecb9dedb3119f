#pragma once
// The keys of one property of one bone or slot over an animation. Bone values
// are relative to the setup pose (rotation and translation add, scale
// multiplies); slot colours and attachments replace it.
#include <string>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine {

class Skeleton;

struct Keyframe {
    float time = 0;
    // Rotate: {angle}; translate and scale: {x, y}; colour: {r, g, b, a}; alpha: {a}.
    float value[4] = {0, 0, 0, 0};
    std::string attachment;  // attachment keys: what the slot shows ("" shows nothing)
    Curve curve;             // from this key to the next
};

struct Timeline {
    // In the order an animation applies them: alpha keys tint over colour keys.
    enum class Kind { Rotate, Translate, Scale, Color, Alpha, Attachment };
    Kind kind = Kind::Rotate;
    int target = 0;               // a bone index for bone kinds, else a slot index
    std::vector<Keyframe> keys;   // in time order

    bool IsBoneTimeline() const { return kind == Kind::Rotate || kind == Kind::Translate || kind == Kind::Scale; }
    // Poses the target as the keys give it at `time`; before the first key
    // the target keeps its setup pose.
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine
