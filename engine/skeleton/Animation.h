#pragma once
// A named motion of a skeleton. Its duration is data: plots wait for it and
// time sounds to it, whatever its keys say.
#include <string>
#include <vector>

#include "engine/skeleton/Timeline.h"

namespace engine {

class Skeleton;

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;

    // Poses the skeleton at `time` seconds into the animation (not wrapped).
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace engine
