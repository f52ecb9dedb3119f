#pragma once
// Chapter B, the second story chapter. On a fresh visit the meadow and four
// pictures to trace come in; each tap on an untraced one opens the drawing
// screen, and each finished drawing brings out what belongs to it. Once all
// four are drawn the rest of the meadow comes in, the friends tell what
// happened and an iris leads into the arrow puzzle. Back from a won puzzle
// the friends celebrate and the narrator closes the chapter; back from a
// puzzle left early, the way into the puzzle is told again.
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

class Scene_B : public StoryComm {
public:
    STORY_COMPONENT(Scene_B)
    Scene_B();

    // Object list positions of the scene's own pieces.
    static constexpr int kFirstAnimated = 1;
    static constexpr int kLastAnimated = 22;
    static constexpr int kShoutexie = 25;
    static constexpr int kJing02 = 26;
    static constexpr int kJing07 = 28;
    static constexpr int kKuang = 29;
    // The apple tree: its drawing brings out its fruit, and a tapped fruit shakes it.
    static constexpr int kTree = 4;
    // Enters at the bottom edge, 3 s into its entrance.
    static constexpr int kBottomKey = 17;
    static constexpr float kBottomEntranceSkip = 3;
    static constexpr int kDrawings = 4;

    engine::WeakRef<GameObjList> objlist;
    int drawoknums = 0;
    std::vector<int> initlist{1, 17};
    std::vector<int> showdraw{2, 3, 4, 5};
    std::vector<int> drawovershow{8, 13, 16, 18, 19, 20, 21, 22};
    std::vector<int> showitem{6, 7, 9, 10, 11, 12, 14, 15};
    engine::WeakRef<engine::SkeletonAnimation> shoutexie;
    engine::WeakRef<engine::SkeletonAnimation> jing02;
    engine::WeakRef<engine::SkeletonAnimation> jing07;
    engine::WeakRef<engine::GameObject> kuang;

    // The narrator and the friends are there: the chapter goes the way its story state says.
    void Initok();

    // The groups of the scene. State 0 enters them with "ruchang"; any
    // other shows them as they are once everything is drawn.
    void interscene(int state);
    void showdraw_item(int state);
    void showdraw_other(int state);
    void showdrawover_item(int state);
    void Plot_Showorhiden(const std::vector<int>& ids, bool state);

    void ani_click(engine::GameObject* go, engine::PointerEventData& eventData) override;
    // The drawing screen is done with the picture of arr[0].
    void call_back(std::vector<std::any>& arr) override;
    // The tree shakes when one of its fruit is tapped.
    void kekeshu();

    engine::Sequence DrawOver_Show();

    // To the arrow puzzle.
    engine::Sequence IE_Plot_1();
    engine::Sequence IE_Plot_1_01();
    engine::Sequence IE_Plot_2();
    engine::Sequence IE_Plot_3();
    engine::Sequence IE_Plot_4();
    engine::Sequence IE_Plot_5();

    // Back from the won puzzle.
    engine::Sequence IE_Plot_6();
    engine::Sequence IE_Plot_6_01();
    engine::Sequence IE_Plot_7();
    engine::Sequence IE_Plot_7_01();
    engine::Sequence IE_Plot_7_02();
    engine::Sequence IE_Plot_7_03();
    engine::Sequence IE_Plot_8();

protected:
    void Start() override;
    void Update() override;

private:
    void TakePlotObjects(GameObjList& list);
    void ShowAllGroups(int state);
    // What a finished drawing brings out, by its key.
    void BringOut(int key);
};

}  // namespace Game
