#pragma once
// The overlay over every chapter story and mini-game: home, previous and next
// chapter (with an attention animation that repeats every 15 s), the chapter
// switch, chapter A's photo controls and photo popup, chapter F's game
// counter, a pointing-finger hint for drawing tasks and, while the debug
// window is open, twelve buttons that jump straight to any scene. Scenes
// reach it through `init`.
#include <any>
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/UIConBase.h"

namespace engine {
class Texture;
}

namespace Game {

class StoryuiCon : public UIConBase {
public:
    STORY_COMPONENT(StoryuiCon)
    StoryuiCon() = default;

    static inline engine::WeakRef<StoryuiCon> init;

    void UIOpen(const std::any& userData) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    // Shows or hides the next chapter button; `tips` also starts the attention animation.
    void show_right_but(bool state, bool tips);
    // Shows or hides both chapter buttons (hiding stops their own loops), then Set_butAni(showani).
    void showlastandnextbut(bool state, bool showani);
    void showlastandnextbut(bool state);
    // Pulses the chapter buttons and repeats every 15 s while the flag holds; false does nothing.
    void Set_butAni(bool showani);
    void showorhidenAgame_but(bool state);
    // The chapter switch button.
    void showorHideBut(bool state);
    // Chapter F's game counter, showing `nums`.
    void Show_fgamenums(int nums, bool state);
    // The finger hint over the world point (x, y) for 4 s; false hides it at once.
    void Show_DrawlineTips(bool state, float x, float y);
    // The photo popup for a photo just taken.
    void show_agame_obj(std::shared_ptr<engine::Texture> photo);

protected:
    StoryuiCon(const StoryuiCon& other) : UIConBase(other) {}
};

}  // namespace Game
