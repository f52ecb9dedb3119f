/*
 * Darkens the button's graphic from a left press until release, and passes left clicks on to the
 * onClick listeners. A press saves the colour and sets tinted_; release and disabling both end in
 * ReleaseTint, which acts only while that flag is set, so whichever comes first restores the
 * colour and the other does nothing.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"

namespace engine {

STORY_REGISTER_COMPONENT(Button);

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(transform()); }

void Button::OnPointerDown(PointerEventData& eventData) {
    // A second press while tinted must stop here, or the darkened colour would be saved as the
    // original.
    if (!tintWhenPressed || tinted_ || eventData.button != PointerEventData::InputButton::Left || !IsInteractable())
        return;
    Graphic* g = GetComponent<Graphic>();
    if (!g) return;
    untinted_ = g->color();
    // Each channel is multiplied: a red of 0.5 under the default 0.78 becomes 0.39.
    g->set_color({untinted_.r * pressedColor.r, untinted_.g * pressedColor.g, untinted_.b * pressedColor.b,
                  untinted_.a});
    tinted_ = true;
}

void Button::OnPointerUp(PointerEventData&) { ReleaseTint(); }

void Button::ReleaseTint() {
    if (!tinted_) return;
    tinted_ = false;
    // The alpha is left as it is now: a fade may have run while the button was held.
    if (Graphic* g = GetComponent<Graphic>()) g->set_color({untinted_.r, untinted_.g, untinted_.b, g->color().a});
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("tintWhenPressed", tintWhenPressed);
    v.Field("pressedColor", pressedColor);
}

}  // namespace engine
