#pragma once
// Draws the debug window: a canvas over everything else with a dark panel in
// the top left corner and the window's lines in it. Neither the panel nor the
// text catches taps, so the game stays playable with the window open. The
// objects are made the first time the window opens and shown or hidden after.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace framework {

class DebugWindow;

class DebugWindowView {
public:
    static constexpr int kSortingOrder = 32000;
    static constexpr int kFontSize = 18;

    // Matches the objects to the window: hidden when it is closed, its
    // current lines when it is open.
    void Refresh(const DebugWindow& window, engine::World& world);
    // The canvas object, or null before the window first opened.
    engine::GameObject* root() const { return root_.get(); }

private:
    void Build(engine::World& world);

    engine::WeakRef<engine::GameObject> root_;
    engine::WeakRef<engine::RectTransform> panel_;
    engine::WeakRef<engine::Text> text_;
};

}  // namespace framework
