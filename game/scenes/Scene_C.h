#pragma once
// Chapter C, the village of music. On a fresh visit the village and four
// pictures to trace come in; each tap on an untraced one opens the drawing
// screen, and each finished drawing brings out what belongs to it. Once all
// four are drawn ten more props come in, the camera tours the village, the
// friends and the festival's drum step up one by one on the white backdrop,
// and an iris leads into the bean game. Back from a won game three friends
// tell how it went, all three wave and the narrator closes the chapter; back
// from a game left early, the way into the game is told again.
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

class Scene_C : public StoryComm {
public:
    STORY_COMPONENT(Scene_C)
    Scene_C() = default;

    // Object list positions of the scene's own pieces.
    static constexpr int kFirstAnimated = 1;
    static constexpr int kLastAnimated = 21;
    static constexpr int kShoutexie = 26;
    // Stands on the bottom edge of the screen.
    static constexpr int kBottomKey = 6;
    // Wears the writing of the game's language.
    static constexpr int kSignKey = 3;
    // Each tap steps it through three reactions; the first brings out kKulu.
    static constexpr int kCyclingKey = 19;
    static constexpr int kKulu = 21;
    static constexpr int kDrawings = 4;

    engine::WeakRef<GameObjList> objlist;
    int drawoknums = 0;
    std::vector<int> initlist{1, 6};
    std::vector<int> showdraw{2, 3, 4, 5};
    std::vector<int> showitem{7, 9, 10, 11, 14, 15, 16, 17, 19, 20};
    std::vector<int> drawovershow{6, 8, 12, 13, 14, 18, 16, 17};
    engine::WeakRef<engine::SkeletonAnimation> shoutexie;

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

    // Object n by the first, second or third animation of its list.
    void show_idani(int n);
    void touch_idani(int n);
    void show_idle(int n);
    void showkulu();

    engine::Sequence DrawOver_Show();

    // To the bean game.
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
    engine::Sequence IE_Plot_10();
    engine::Sequence IE_Plot_11();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAllGroups();
    // What a finished drawing brings out, by its key.
    void BringOut(int key);
    engine::Sequence IE_Kulu(float seconds);
};

}  // namespace Game
