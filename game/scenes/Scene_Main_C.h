#pragma once
// The bedroom next to the first home room. The big home character walks to
// the bed and yawns before it comes back, walks to the wardrobe as it slides
// aside and back again, and changes into its other outfit once the clothes
// are tapped; a switch turns the lamp on and off, a prop has two looks, and
// the other props play a tap animation and then keep repeating their first
// one. A swipe to the right brings the curtain with "Main", the way back.
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/scenes/Scene_MainRoom.h"

namespace Game {

class Scene_Main_C : public Scene_MainRoom {
public:
    STORY_COMPONENT(Scene_Main_C)
    Scene_Main_C() = default;

    // Object list positions of the room objects, which are also their keys.
    static constexpr int kFirstObject = 1;
    static constexpr int kLastObject = 14;
    // Keys with a reaction of their own.
    static constexpr int kSwitch = 5;
    static constexpr int kBed = 6;
    static constexpr int kTwoLookProp = 9;
    static constexpr int kWardrobe = 11;
    static constexpr int kClothes = 12;
    static constexpr int kLamp = 14;

    static constexpr const char* kWalk = "walk";
    static constexpr const char* kYawn = "dahaqian";
    static constexpr const char* kOutfit = "duifu";
    static constexpr engine::Vector3 kByTheBed{-3.24f, -1.78f, 0};
    static constexpr engine::Vector3 kByTheWardrobe{3.16f, -1.64f, 0};
    static constexpr engine::Vector3 kStandingAt{1.45f, -2.28f, 0};
    static constexpr engine::Vector3 kWardrobeAside{2.47f, 0, 0};
    static constexpr engine::Vector3 kWardrobeHome{0, 0, 0};
    static constexpr engine::Vector3 kFacingRight{0, 180, 0};
    static constexpr engine::Vector3 kFacingLeft{0, 0, 0};
    static constexpr float kBedWalkSeconds = 2;
    // From the tap on the bed until the character sets off back.
    static constexpr float kAtTheBedSeconds = 10;
    static constexpr float kWardrobeSeconds = 1;
    static constexpr float kTurnSeconds = 0.001f;
    static constexpr float kChangingSeconds = 2;

    void guangstate(int index);

    engine::Sequence baozi_gobed(int key);
    engine::Sequence baozi_goguizi(int key);
    engine::Sequence baozi_gostand(int key);
    engine::Sequence click_yifu(int key);

protected:
    void Start() override;
    void React(AniData& record) override;
    void OnSwipe(Swipe swipe) override;

private:
    // At every later completion on the record's object: it takes taps again in `nextState`.
    void PlayThenState(AniData& record, int index, int nextState);
    void PlayProp(AniData& record);
    // The character turns, walks to `to` and, once there, runs `arrived`.
    void WalkTo(engine::Vector3 to, float seconds, engine::Vector3 facing, std::function<void()> arrived);
    void Turn(engine::Vector3 facing);
    void Loop(const char* animation);
    // The record of `key` takes taps again in `state`; its character turns back and stands.
    void StandAgain(int key, int state);
};

}  // namespace Game
