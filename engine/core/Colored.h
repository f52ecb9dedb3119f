#pragma once
// Anything with a tint that tweens can fade: sprites, UI images and texts,
// skeletons.
#include "engine/core/Math.h"

namespace engine {

class Colored {
public:
    virtual ~Colored() = default;
    virtual Color color() const = 0;
    virtual void set_color(Color c) = 0;
};

}  // namespace engine
