#pragma once
// The chapter switch: a board slides in from the right with a picture of
// each chapter; choosing one starts that chapter from its beginning behind
// the narrator's curtain, the running one too. From the story HUD it only
// opens and closes. When chapter A opens it after the story's end (the list
// [1]) it plays the home music, points a finger at one of the chapters now
// and after every 17 s of quiet, and its close button starts chapter A again.
#include <any>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class RectTransform;
class SkeletonGraphic;
}

namespace Game {

struct Donothing_Tips_List;

class changestoryuiCon : public ScreenCon<changestoryuiCon> {
public:
    STORY_COMPONENT(changestoryuiCon)
    changestoryuiCon() = default;

    // Positions in the form's object list.
    enum Obj {
        kPanel = 1,
        kFirstChapterBut = 2,  // "Button1" to "Button6", chapters A to F
        kCloseBut = 8,
        kTips = 9,
        kFingerAni = 10,
    };
    static constexpr int kChapterButtons = 6;
    // The list chapter A opens the switch with.
    static constexpr int kFromChapterA = 1;
    static constexpr float kShownPosX = -790;
    // The board's left edge in the panel's units: on a screen narrower than
    // 16:9 the panel shrinks so that this edge stays in view.
    static constexpr float kBoardLeft = -322;
    static constexpr float kSmallestBoard = 0.4f;
    static constexpr float kSlideSeconds = 1;
    static constexpr int kMusicId = 1164;
    static constexpr int kTipsPlotSoundId = 1200;
    static constexpr float kIdleSeconds = 17;
    static constexpr float kTipsSeconds = 5;
    static constexpr int kNarratorCurtain = 1;
    static constexpr const char* kFingerAnimation = "tap";

    static inline engine::WeakRef<changestoryuiCon>& init = Instance;

    engine::WeakRef<engine::GameObject> panel;
    engine::WeakRef<engine::GameObject> closebut;
    float moveRightposx = 345;
    std::vector<std::any> user_data;
    std::vector<engine::Vector2> _pos;
    engine::WeakRef<engine::GameObject> tips;
    engine::WeakRef<engine::SkeletonGraphic> finger_ani;

    void UIOpen(const std::any& userData) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    // The finger over one of the six chapters, at random, for 5 s.
    void showtips();
    void Tips_callback(const Donothing_Tips_List& list);

    // The taps, as the buttons call them.
    void Chapter_click(engine::GameObject* button);
    void Close_click();

    bool OpenedByChapterA() const;

private:
    void SetUpOnce();
    void SlideIn();
    void FitBoardToScreen(engine::RectTransform& board);
    // Slides the board out; `then` runs once it is out (it never runs while a slide-out is under way).
    void SlideOut(std::function<void()> then);
    void StartHints();
    void ChooseChapter(int number);
    engine::Sequence IE_HideTips();

    bool slidingOut_ = false;
    engine::SequenceHandle hideTips_;
};

}  // namespace Game
