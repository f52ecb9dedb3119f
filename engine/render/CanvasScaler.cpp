/*
 * Works out a canvas's size from the view's aspect alone: ScaleFactor treats the screen as one
 * unit high, and CanvasSize divides both sides by the factor, so the canvas keeps the aspect.
 */
#include "engine/render/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {

// How many screen units one canvas unit takes, for a screen `aspect` wide and one high.
float ScaleFactor(const CanvasScaler& s, float aspect) {
    // The lower bound of 1 keeps a zero or negative reference side from upsetting the division.
    const float byWidth = aspect / std::max(1.0f, s.referenceResolution.x);
    const float byHeight = 1.0f / std::max(1.0f, s.referenceResolution.y);
    switch (s.screenMatchMode) {
        // For aspect 2 and reference 1280 x 720, byWidth is 1/640 and byHeight 1/720: Expand takes
        // 1/720 and gives 1440 x 720, Shrink takes 1/640 and gives 1280 x 640.
        case CanvasScaler::ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case CanvasScaler::ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case CanvasScaler::ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(s.matchWidthOrHeight, 0.0f, 1.0f);
    // Halfway, at 0.5, this is the square root of byWidth * byHeight.
    return std::exp2((1 - match) * std::log2(byWidth) + match * std::log2(byHeight));
}

}  // namespace

Vector2 CanvasScaler::CanvasSize(float aspect) const {
    const float a = aspect > 0 ? aspect : 1.0f;
    const float scale = ScaleFactor(*this, a);
    return {a / scale, 1.0f / scale};
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

STORY_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
