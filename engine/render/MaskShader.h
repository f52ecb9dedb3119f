#pragma once
// "Custom/Mask": the iris that closes over a scene. It covers the sprite's
// rectangle with its colour except for a round hole in the middle; the float
// "_Radius" closes the hole as it grows. At 0.32 or below the hole reaches the
// rectangle's corners (0.325 leaves all but the very corners open), at 0.52 or
// above it is shut. In between the hole's radius shrinks evenly with _Radius.
// Make the mask sprite at least as large as the view (twice, if it moves).
#include "engine/render/Shader.h"

namespace engine {

class MaskShader : public Shader {
public:
    static constexpr float kOpenRadius = 0.32f;
    static constexpr float kClosedRadius = 0.52f;

    MaskShader() : Shader("Custom/Mask") {}
    void Apply(const Material& material, DrawItem& item) const override;
    bool onlyTints() const override { return false; }
    // The hole's radius as a share of the rectangle's half-diagonal.
    static float HoleShare(float radiusProperty);
};

}  // namespace engine
