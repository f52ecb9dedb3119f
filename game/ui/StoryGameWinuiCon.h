#pragma once
// The celebration after each won mini-game of chapters B to F: the
// chapter's award jumps in with a fanfare and then idles; once it has been
// there a few seconds the child may tap it away, and the box shrinks off the
// screen before the game is called back to play again or go back to its
// story. After the rhythm game of chapter F up to five stars light one by
// one for the perfect taps of the play, and the award is one of eight.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class SkeletonGraphic;
}

namespace Game {

class StoryGameWinuiCon : public ScreenCon<StoryGameWinuiCon> {
public:
    STORY_COMPONENT(StoryGameWinuiCon)
    StoryGameWinuiCon() = default;

    // Positions in the form's object list.
    enum Obj {
        kCloseBut = 5,
        kShowAni = 6,
        kClickCheck = 8,
        kScalObj = 9,
        kFGameObj = 15,
        kFTittle = 16,
        kShowName = 18,
    };
    // Entries of the list the game opens the screen with.
    enum Item {
        kCallbackItem = 1,
        kPerfectTapsItem = 2,  // chapter F; the plays so far in chapters B to E
        kAwardIndexItem = 3,   // chapter F
    };

    static constexpr float kIdleAfterSeconds = 1.7f;
    static constexpr float kTapAfterSeconds = 4;
    static constexpr float kRhythmGameTapAfterSeconds = 6;
    static constexpr float kStarSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 1;
    static constexpr int kMostStars = 5;
    static constexpr int kOpenSoundId = 1166;
    static constexpr int kStarSoundId = 1013;
    static constexpr int kCloseSoundId = 1052;

    // What one win shows: the award's skin and animations and when it may be tapped away.
    struct Award {
        std::string skin;
        std::string touch;
        std::string idle;
        float tapAfterSeconds = kTapAfterSeconds;
        bool stars = false;
    };
    // The award of the running mini-game; chapter F's is chosen by the list's award index.
    static Award AwardFor(int sceneId, const std::vector<std::any>& list, std::string_view lang);
    // Stars lit for a play's perfect taps: one for every two, at least one, at most five.
    static int LitStars(int perfectTaps);

    static inline engine::WeakRef<StoryGameWinuiCon>& init = Instance;

    std::vector<std::any> user_data;
    bool close_state = false;
    engine::WeakRef<engine::GameObject> close_but;
    engine::WeakRef<engine::SkeletonGraphic> showAni;
    engine::WeakRef<engine::GameObject> clickcheck;
    engine::WeakRef<engine::GameObject> scalobj;
    engine::WeakRef<engine::GameObject> fgameobj;
    engine::WeakRef<engine::GameObject> ftittle;
    engine::WeakRef<engine::GameObject> showname;

    void UIOpen(const std::any& userData) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    // The tap that sends the award away; only the first one counts.
    void Close_click();

private:
    void SetUpOnce();
    void ShowAward(const Award& award);
    engine::Sequence IE_Celebrate(Award award);
    engine::Sequence IE_Stars(int lit);
    void GreyAllStars();
    void SetBoxScale(float scale);
    // Hides the screen, then hands the list back to the game.
    void Finish();
};

}  // namespace Game
