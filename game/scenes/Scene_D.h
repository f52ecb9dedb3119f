#pragma once
// Chapter D, the land of flowers and windmills. On a fresh visit the
// windmill town and four pictures to trace come in; the tulip's drawing turns
// its bud into a flower and the ice cream's brings five treats out one after
// another. Once all four are drawn the rest of the town comes in, the camera
// tours it, the friends find the windmills still on the white backdrop (a
// picture of them slides in beside yang, and a bubble shows how to breathe in
// and blow), and an iris leads into the windmill game. Back from a won game
// the mill grinds flour, eighteen treats parade across a full-screen picture,
// the friends cheer and the narrator closes the chapter; back from a game
// left early, the way into the game is told again.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "game/story/GameObjList.h"
#include "game/story/StoryComm.h"

namespace Game {

class Scene_D : public StoryComm {
public:
    STORY_COMPONENT(Scene_D)
    Scene_D();

    // Object list positions of the scene's own pieces.
    static constexpr int kFirstAnimated = 1;
    static constexpr int kLastAnimated = 17;
    static constexpr int kPaopao = 21;
    static constexpr int kImage09 = 25;
    static constexpr int kList = 26;
    static constexpr int kPlot003Image = 27;
    // Enters at the bottom edge, 3 s into its entrance.
    static constexpr int kBottomKey = 16;
    static constexpr float kBottomEntranceSkip = 3;
    // Its drawing hides it and brings out kChangedInto in its place.
    static constexpr int kChanging = 2;
    static constexpr int kChangedInto = 10;
    // Its drawing brings out the chain after it, each looping its idle.
    static constexpr int kChainStart = 5;
    static constexpr int kChain[] = {12, 13, 14, 15, 17};
    static constexpr int kDrawings = 4;
    // The food parade: eighteen pictures this far apart, the first six twice.
    static constexpr int kFoodPictures = 18;
    static constexpr int kFoodKinds = 12;
    static constexpr float kFoodSpacing = 1.8f;
    static constexpr float kFoodScale = 0.5f;

    engine::WeakRef<GameObjList> objlist;
    int drawoknums = 0;
    std::vector<int> initlist{1, 16};
    std::vector<int> showdraw{2, 3, 4, 5};
    std::vector<int> drawovershow{10, 12, 13, 14, 15, 17};
    std::vector<int> showitem{6, 7, 8, 9, 11, 16};
    engine::WeakRef<engine::GameObject> image09;
    engine::WeakRef<engine::GameObject> list;
    engine::WeakRef<engine::SkeletonAnimation> paopao;
    engine::WeakRef<engine::GameObject> plot003image;

    // The narrator and the friends are there: the chapter goes the way its story state says.
    void Initok();

    // The groups of the scene. State 0 enters them with "ruchang"; any
    // other shows them as they are once everything is drawn.
    void interscene(int state);
    void showdraw_item(int state);
    void showdraw_other(int state);
    void showdrawover_item();

    void ani_click(engine::GameObject* go, engine::PointerEventData& eventData) override;
    void call_back(std::vector<std::any>& arr) override;

    // The name of the parade's food picture at `index`, "cjf_sc_1" to "cjf_sc_12", then the first six again.
    static std::string FoodPicture(int index);

    engine::Sequence DrawOver_Show();

    // To the windmill game.
    engine::Sequence IE_Plot_1();
    engine::Sequence IE_Plot_1_01();
    engine::Sequence IE_Plot_2();
    engine::Sequence IE_Plot_3();
    engine::Sequence IE_Plot_3_01();
    engine::Sequence IE_Plot_4();
    engine::Sequence IE_Plot_4_01();
    engine::Sequence IE_Plot_5();
    engine::Sequence IE_Plot_6();

    // Back from the won game.
    engine::Sequence IE_Plot_7_Gameback();
    engine::Sequence IE_Plot_8();
    engine::Sequence IE_Plot_9();
    engine::Sequence IE_Plot_10();
    engine::Sequence IE_Plot_11();
    engine::Sequence IE_Plot_12();

protected:
    void Start() override;
    void Update() override;

private:
    void TakePlotObjects(GameObjList& objects);
    void ShowAllGroups();
    // What a finished drawing brings out, by its key.
    void BringOut(int key);
    // Bao and yang side by side on the white backdrop, each playing its animation once.
    void PairUp(std::string_view baoAnimation, engine::Vector3 yangPosition, std::string_view yangAnimation);
    // The parade's full-screen picture fades in and its food pictures are laid out on `list`.
    void StartFoodParade();
    void PlaceFoodPicture(int index, std::shared_ptr<engine::Sprite> picture);
};

}  // namespace Game
