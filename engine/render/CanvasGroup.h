#pragma once
// Fades, locks or lets taps through a whole piece of UI: alpha multiplies
// every graphic below it, interactable and blocksRaycasts apply to the whole
// subtree (a false anywhere above wins).
#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
public:
    STORY_COMPONENT(CanvasGroup)
    CanvasGroup() = default;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the enabled groups' alphas from `t` up to the root.
    static float AlphaAt(const Transform* t);
    static bool InteractableAt(const Transform* t);
    static bool BlocksRaycastsAt(const Transform* t);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
