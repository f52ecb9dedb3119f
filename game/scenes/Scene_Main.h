#pragma once
// The first home room, a free-play room: the big home character stands in it
// and can be sent to sleep and woken, the little monster wakes and falls
// asleep, two panels slide, props play a short animation, and the curtain
// opens and closes with its light. A swipe to the left brings the curtain
// with "Main_C", the way to the bedroom next door.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Math.h"
#include "game/scenes/Scene_MainAnimator.h"
#include "game/scenes/Scene_MainRoom.h"

namespace Game {

class Scene_Main : public Scene_MainRoom {
public:
    STORY_COMPONENT(Scene_Main)
    Scene_Main() = default;

    // Object list positions: the curtain, the light and the animated room
    // objects, whose key is their position less 4.
    static constexpr int kCurtain = 2;
    static constexpr int kLight = 18;
    static constexpr int kFirstObject = 5;
    static constexpr int kLastObject = 22;
    static constexpr int kKeyOffset = 4;
    // Keys with a reaction of their own.
    static constexpr int kBed = 1;
    static constexpr int kMonster = 3;
    static constexpr int kPanelRight = 5;
    static constexpr int kPanelLeft = 6;
    static constexpr int kTwoLookProp = 14;
    static constexpr int kThreeLookProp = 16;

    static constexpr float kPanelSlide = 1.91f;
    static constexpr float kPanelSeconds = 0.2f;
    static constexpr engine::Vector3 kAsleepAt{-0.63f, 0.36f, 6.7f};
    static constexpr engine::Vector3 kAwakeAt{1.27f, -1.67f, 6.7f};
    // The character vanishes for a moment while it moves to or from the bed.
    static constexpr float kHiddenSeconds = 0.2f;
    static constexpr float kSettleSeconds = 1;

    engine::WeakRef<Scene_MainAnimator> chuanlian;
    engine::WeakRef<Scene_MainAnimator> guang;

    void chuanlian_click();
    void playani(int id, int aniindex);
    void touch_idani(int id);
    void xiaoguaishou(bool awake);
    // Whether a key is one of the room's objects (keys 2 and 18 stand for no object).
    static bool UsedKey(int key) { return key != 2 && key != 18; }

protected:
    void Start() override;
    void React(AniData& record) override;
    void OnSwipe(Swipe swipe) override;

private:
    void TakeAnimators();
    // Once the animation at `index` completes: the record takes taps again, in `nextState`.
    void PlayThenState(AniData& record, int index, int nextState);
    void SlidePanel(AniData& record, float toX, int nextState);
    void MonsterTap(AniData& record);
    engine::Sequence IE_Bed(int nextState);
};

}  // namespace Game
