#pragma once
// Chapter A, the first story chapter. On a first visit it plays the opening
// story (the friends are introduced one by one, the medal shows the way) and
// ends with the narrator sending the child on to chapter B. After chapter F
// the child is sent back here and the friends lead on to the photo booth;
// back from it, a medal is handed out whose tap closes an iris and reloads
// the chapter, which then offers the chapter switch.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/story/AniData.h"
#include "game/story/GameObjList.h"
#include "game/story/StoryComm.h"

namespace Game {

class Scene_A : public StoryComm {
public:
    STORY_COMPONENT(Scene_A)
    Scene_A() = default;

    // Object list positions of the scene's own pieces.
    static constexpr int kFirstAnimated = 1;
    static constexpr int kLastAnimated = 25;
    static constexpr int kPlot004 = 31;
    static constexpr int kPlot002 = 32;
    static constexpr int kPicture1 = 33;
    static constexpr int kPicture2 = 34;
    static constexpr int kPlot1Backdrop = 35;

    engine::WeakRef<GameObjList> objlist;
    // Kept hidden when the scene is shown; the plots bring them on.
    std::vector<int> endshow{15, 16, 23};
    engine::WeakRef<engine::SkeletonAnimation> plot002;  // the medal
    engine::WeakRef<engine::SkeletonAnimation> plot004;
    engine::WeakRef<engine::GameObject> p008_1;
    engine::WeakRef<engine::GameObject> p008_2;
    engine::WeakRef<engine::GameObject> plot1bg;
    // The medal was tapped.
    bool closestate = false;

    // The narrator and the friends are there: the chapter begins, and the sign
    // takes the child's language.
    void LoadCallBack(std::vector<std::any>& arr);
    // Closes the curtain and goes the way the stored flags and the story state say.
    void Initok();
    void Lang();
    // Shows (or hides) the scene's objects but `endshow`. Shown, they loop
    // "idle", the balloon stands still and the entrance sound plays.
    void interscene(bool show);

    void ani_click(engine::GameObject* go, engine::PointerEventData& eventData) override;
    void plot002_ani_click(engine::GameObject* go, engine::PointerEventData& eventData);

    // Opening story.
    engine::Sequence IE_Start_Plot();
    engine::Sequence IE_Plot_1();
    engine::Sequence IE_Plot_1_01();
    engine::Sequence IE_Plot_2();
    engine::Sequence IE_Plot_3();
    engine::Sequence IE_Plot_4();
    engine::Sequence IE_Plot_5();
    engine::Sequence IE_Plot_5_01();
    engine::Sequence IE_Plot_5_02();
    engine::Sequence IE_Plot_6();
    engine::Sequence IE_Plot_7();
    engine::Sequence IE_Plot_7_1();
    engine::Sequence IE_Plot_8();
    engine::Sequence IE_Plot_9();
    engine::Sequence IE_Plot_9_01();

    // On to the photo booth, after chapter F.
    engine::Sequence IE_Plot_11();
    engine::Sequence IE_Plot_11_002();
    engine::Sequence IE_Plot_14();

    // Back from the photo booth: the medal.
    engine::Sequence IE_Plot_12();
    engine::Sequence IE_Plot_13();
    engine::Sequence IE_Plot_11_01();
    engine::Sequence IE_Plot_BlockMask();
    engine::Sequence IE_Plot_GotoStart();

protected:
    void Start() override;
    void Update() override;

private:
    void TakePlotObjects(GameObjList& list);
    void PinToScreenEdges();
};

}  // namespace Game
