/*
 * Applies an animation's timelines to a skeleton in list order, at one time.
 */
#include "engine/skeleton/Animation.h"

namespace engine {

void Animation::Apply(Skeleton& skeleton, float time) const {
    for (const auto& t : timelines) t.Apply(skeleton, time);
}

}  // namespace engine
