#pragma once
// What a tween moves: it reads its start from the target when the tween
// starts, then sets the target for every eased progress the tween reaches.
#include <cstdint>

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Takes the start value from the target (after the delay, as the tween starts).
    virtual void Begin() = 0;
    // Sets the target for eased progress `eased` (0 start, 1 end, beyond for
    // overshooting eases), shifted by `cycle` whole start-to-end distances.
    virtual void Apply(float eased, int64_t cycle) = 0;
};

}  // namespace engine
