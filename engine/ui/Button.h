#pragma once
// A UI button: a click on it (pressed and released over it without dragging)
// calls the onClick listeners, unless the button or a canvas group above it
// is not interactable. With tintWhenPressed, the graphic on the button's
// object is darkened by pressedColor while a pointer holds it down.
// Listeners are wired at run time, so a copy (Instantiate) starts without any.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEventHandlers.h"
#include "engine/ui/ButtonClickedEvent.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    STORY_COMPONENT(Button)
    Button() = default;

    bool interactable = true;
    bool tintWhenPressed = false;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    ButtonClickedEvent onClick;

    // Interactable itself and under no locked canvas group.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Reflect(FieldVisitor& v) override;

protected:
    void OnDisable() override { ReleaseTint(); }

private:
    void ReleaseTint();

    bool tinted_ = false;
    Color untinted_{};
};

}  // namespace engine
