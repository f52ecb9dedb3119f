#pragma once
// Chapter E, the land of shapes. On a fresh visit the land and four pictures
// to trace come in; each tap on an untraced one opens the drawing screen, and
// two of the finished drawings each bring out one more prop. Once all four are
// drawn ten more props come in, the camera tours the land, the narrator pops
// in and out, a whole animated picture shows the houses with their shaped
// doors, the friends step up one by one on the white backdrop, a second
// picture tells of the shape friends who lost their way, and an iris over the
// waving friends leads into the shape doors. Back from a won game the friends
// and three photos of the trip (the first growing as it fades in) close the
// chapter; back from a game left early, the way into the game is told again.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/story/GameObjList.h"
#include "game/story/StoryComm.h"

namespace Game {

class Scene_E : public StoryComm {
public:
    STORY_COMPONENT(Scene_E)
    Scene_E();

    // Object list positions of the scene's own pieces.
    static constexpr int kFirstAnimated = 1;
    static constexpr int kLastAnimated = 19;
    static constexpr int kPlot1 = 25;
    static constexpr int kPicture1 = 26;
    static constexpr int kPicture2 = 27;
    static constexpr int kPicture3 = 28;
    // Stands on the bottom edge of the screen and comes in part-way through its entrance.
    static constexpr int kBottomKey = 16;
    static constexpr float kBottomEntranceSkip = 3;
    // Each tap swaps it between two reactions.
    static constexpr int kAlternatingKey = 5;
    static constexpr int kDrawings = 4;

    engine::WeakRef<GameObjList> objlist;
    int drawoknums = 0;
    std::vector<int> initlist{1, 16, 19};
    std::vector<int> showdraw{2, 3, 4, 5};
    std::vector<int> drawovershow{6, 15};
    std::vector<int> showitem{7, 8, 9, 10, 11, 12, 13, 14, 17, 18};
    engine::WeakRef<engine::SkeletonAnimation> plot1;
    engine::WeakRef<engine::GameObject> p009_1;
    engine::WeakRef<engine::GameObject> p009_2;
    engine::WeakRef<engine::GameObject> p009_3;

    // The narrator and the friends are there: the chapter goes the way its story state says.
    void Initok();

    // The groups of the scene. State 0 enters them with "ruchang"; any
    // other shows them as they are once everything is drawn.
    void interscene(int state);
    void showdraw_item(int state);
    void showdraw_other(int state);
    void showdrawover_item();

    void ani_click(engine::GameObject* go, engine::PointerEventData& eventData) override;
    // The drawing screen is done with the picture of arr[0].
    void call_back(std::vector<std::any>& arr) override;

    engine::Sequence DrawOver_Show();

    // To the shape doors.
    engine::Sequence IE_Plot_1();
    engine::Sequence IE_Plot_1_01();
    engine::Sequence IE_Plot_2();
    engine::Sequence IE_Plot_3();
    engine::Sequence IE_Plot_4();
    engine::Sequence IE_Plot_5();
    engine::Sequence IE_Plot_6();
    engine::Sequence IE_Plot_7();

    // Back from the won game.
    engine::Sequence IE_Plot_8();
    engine::Sequence IE_Plot_9();
    engine::Sequence IE_Plot_9_01();
    engine::Sequence IE_Plot_10();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAllGroups();
    // What a finished drawing brings out, by its key.
    void BringOut(AniData& drawn);
};

}  // namespace Game
