#pragma once
// "Sprites/Gray": the picture in shades of grey, as the game shows things that
// are switched off or missed.
#include "engine/render/Shader.h"

namespace engine {

class GrayShader : public Shader {
public:
    GrayShader() : Shader("Sprites/Gray") {}
    void Apply(const Material& material, DrawItem& item) const override;
    bool onlyTints() const override { return false; }
    // The brightness that the grey keeps.
    static float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
};

}  // namespace engine
