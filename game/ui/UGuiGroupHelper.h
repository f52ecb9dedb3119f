#pragma once
// The helper on every UI group's object: the group gets a canvas of its own
// whose sorting order is ten steps per group depth, so that the forms inside
// (one step each) never reach the next group.
#include "engine/core/Object.h"
#include "framework/ui/UIGroupHelper.h"

namespace engine {
class Canvas;
}

namespace Game {

class UGuiGroupHelper : public framework::UIGroupHelper {
public:
    STORY_COMPONENT(UGuiGroupHelper)
    UGuiGroupHelper() = default;

    static constexpr int DepthFactor = 10;

    void SetDepth(int depth) override;
    engine::Canvas* canvas() const { return m_CachedCanvas.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The manager sets the depth as it creates the group, which may come before Awake.
    engine::Canvas& CachedCanvas();

    int m_Depth = 0;
    engine::WeakRef<engine::Canvas> m_CachedCanvas;
};

}  // namespace Game
