/*
 * Gives a UI group its own canvas and turns the group's depth into that canvas's sorting order.
 * The canvas is created by whichever of Awake, Start or SetDepth needs it first.
 */
#include "game/ui/UGuiGroupHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/Canvas.h"

namespace Game {

STORY_REGISTER_COMPONENT(UGuiGroupHelper);

engine::Canvas& UGuiGroupHelper::CachedCanvas() {
    if (!m_CachedCanvas) m_CachedCanvas = gameObject()->GetOrAddComponent<engine::Canvas>();
    return *m_CachedCanvas;
}

void UGuiGroupHelper::Awake() {
    CachedCanvas();
    gameObject()->GetOrAddComponent<engine::GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
    engine::Canvas& canvas = CachedCanvas();
    canvas.overrideSorting = true;
    // Applies the stored depth again, so a depth set before Start holds once sorting is
    // overridden; with none set, the order is 0.
    canvas.sortingOrder = DepthFactor * m_Depth;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->StretchToParent();
}

void UGuiGroupHelper::SetDepth(int depth) {
    UIGroupHelper::SetDepth(depth);
    m_Depth = depth;
    CachedCanvas().sortingOrder = DepthFactor * depth;
}

}  // namespace Game
