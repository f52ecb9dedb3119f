#pragma once
// Chapter F, the land of snowy mountains and the fruit party. On a fresh
// visit the mountain village and four pictures to trace come in, the signs
// written in the game's language; each tap on an untraced one opens the
// drawing screen, and finished drawings bring out more of the village, three
// of them with the chime sounding twice. Once all four are drawn the rest of
// the village comes in, the camera tours it, the narrator pops in and out,
// the friends step up one by one on the white backdrop and an iris over them
// leads into the fruit game. Back from a won game the narrator closes the
// chapter at once; back from a game left early, the way into it is told again.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "game/story/GameObjList.h"
#include "game/story/StoryComm.h"

namespace Game {

class Scene_F : public StoryComm {
public:
    STORY_COMPONENT(Scene_F)
    Scene_F();

    // Object list positions of the scene's animated objects; their keys start at 1.
    static constexpr int kFirstAnimated = 5;
    static constexpr int kLastAnimated = 22;
    static constexpr int kKeyOffset = kFirstAnimated - 1;
    // Comes in part-way through its entrance.
    static constexpr int kLateEntranceKey = 14;
    static constexpr float kLateEntranceSkip = 3;
    // Hangs from the top edge of the screen.
    static constexpr int kTopKey = 6;
    static constexpr int kDrawings = 4;
    // A finished drawing's chime sounds again this long after the first.
    static constexpr float kSecondChimeSeconds = 0.5f;

    engine::WeakRef<GameObjList> objlist;
    int drawoknums = 0;
    std::vector<int> initlist{1, 14};
    std::vector<int> showdraw{2, 3, 4, 5};
    std::vector<int> drawovershow{8, 11, 12, 13, 17, 18};
    std::vector<int> showitem{6, 7, 9, 10, 15, 16};
    // Stand on the bottom edge of the screen.
    std::vector<int> bottomKeys{14, 15, 16};
    // Their skins carry writing.
    std::vector<int> signKeys{4, 5, 18};

    // The narrator and the friends are there: the chapter goes the way its story state says.
    void Initok();
    // The signs take the writing of the game's language.
    void Lang();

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

    // To the fruit game.
    engine::Sequence IE_Plot_1();
    engine::Sequence IE_Plot_1_01();
    engine::Sequence IE_Plot_2();
    engine::Sequence IE_Plot_3();
    engine::Sequence IE_Plot_4();
    engine::Sequence IE_Plot_5();

    // Back from the won game.
    engine::Sequence IE_Plot_GameBack();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowAllGroups();
    // What a finished drawing brings out, by its key.
    void BringOut(AniData& drawn);
    // Shows the record playing `first` once, then looping `then`.
    void ShowThenLoop(int key, const char* first, const char* then);
    engine::Sequence IE_SecondChime();
};

}  // namespace Game
