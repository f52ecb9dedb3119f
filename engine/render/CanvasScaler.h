#pragma once
// How a root canvas fits screens of every shape. The UI on it is laid out for
// a reference size and the canvas takes the screen's aspect by a rule:
// - Expand: the whole reference stays on screen and the longer side gains
//   room, so anchored corner buttons move apart and nothing is cut;
// - Shrink: the reference covers the screen and the longer side is cut;
// - MatchWidthOrHeight: between keeping the reference width (0) and its
//   height (1), blended on a logarithmic scale.
// A root canvas without a scaler keeps 720 units of height.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    STORY_COMPONENT(CanvasScaler)
    CanvasScaler() = default;

    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    // The canvas's size in canvas units over a view of this aspect (width / height).
    Vector2 CanvasSize(float aspect) const;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
