#pragma once
// The behaviour of a UI form: a component on the form's root object. The UI
// manager calls init once per instance, then open, update while open, close,
// and depth changes whenever the form's group is re-stacked. Subclasses call
// the base open and close, which show and hide the form. A closed form keeps
// its instance and its place in its group.
#include <any>

#include "engine/core/Component.h"

namespace framework {

class UIForm;

class UIFormLogic : public engine::Component {
public:
    // The manager's record of this form; null before it is created.
    UIForm* uiForm() const { return uiForm_; }
    // Open and shown.
    bool visible() const { return available_ && visible_; }
    // Open (between the open and the close step).
    bool available() const { return available_; }
    // Shows or hides an open form without closing it.
    void set_visible(bool on);

    virtual void OnInit(const std::any& userData) {}
    virtual void OnOpen(const std::any& userData);
    virtual void OnUpdate(float elapsed, float realElapsed) {}
    virtual void OnClose(bool isShutdown, const std::any& userData);
    // The form was brought to the top of its group again.
    virtual void OnRefocus(const std::any& userData) {}
    // The group's depth and this form's place in it (1 = bottom). The record's
    // depthInUIGroup still holds the old place while this runs.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {}

protected:
    UIFormLogic() = default;

private:
    friend class UIManager;
    UIForm* uiForm_ = nullptr;
    bool available_ = false;
    bool visible_ = false;
};

}  // namespace framework
