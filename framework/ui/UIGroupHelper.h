#pragma once
// A component on a UI group's object that turns the group's depth into
// something drawn (the game's helper sets its canvas's sorting order). The UI
// manager adds the helper type it is configured with by its registered name.
#include "engine/core/Component.h"

namespace framework {

class UIGroupHelper : public engine::Component {
public:
    STORY_COMPONENT(UIGroupHelper)
    UIGroupHelper() = default;

    int depth() const { return depth_; }
    virtual void SetDepth(int depth) { depth_ = depth; }

private:
    int depth_ = 0;
};

}  // namespace framework
