#pragma once
// Chapter F's rhythm game. A friend dressed for the show stands on the stage;
// after a spoken welcome and a 3-2-1 countdown the music starts and ten
// pieces of fruit slide down the two chutes, the left one first and then by
// turns. A finger landing on a piece near its chute's mark is "perfect" and
// the friend eats it; anywhere else it is a "miss" and the piece bounces on;
// a piece nobody tapped falls away as a miss. The win screen lights a star
// for every two perfect pieces. A second play leads back to chapter F's story.
#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/games/MiniGameComm.h"
#include "game/story/Fgameobj.h"

namespace Game {

class Scene_Fgame : public MiniGameComm {
public:
    STORY_COMPONENT(Scene_Fgame)
    Scene_Fgame() = default;

    // Object list positions.
    enum Obj {
        kStage = 1,
        kPerfectEffect = 2,
        kMissEffect = 3,
        kFruitParent = 4,
        kItemTemplate = 6,
        kLeftLane = 7,
        kRightLane = 8,
        kRoleHolder = 16,
        kEntranceEffect = 17,
        kFirstRaised = 21,  // 21 and 22 go up by 5 - fitted size
    };
    enum Lane { kLeft = 1, kRight = 2 };
    enum Tip { kPerfect = 1, kMissedTap = 2, kFallen = 3 };

    static constexpr int kItemsPerLane = 50;
    static constexpr int kItemsPerPlay = 10;
    static constexpr int kPlaysPerVisit = 2;
    static constexpr int kOpeningVoices = 8;
    static constexpr float kPerfectDistance = 1.2f;
    static constexpr float kIdlePromptSeconds = 14;
    static constexpr float kRoleScale = 0.25f;

    // The mark on lane `lane`'s chute, in the lane's own space.
    static engine::Vector2 MarkOf(int lane);
    // How far `item` lies from its lane's mark.
    static float DistanceToMark(const Fgameobj& item);

    std::vector<engine::WeakRef<Fgameobj>> leftlist;
    std::vector<engine::WeakRef<Fgameobj>> rightlist;
    // Pieces are being launched in this play (the scripts' StartGame flag;
    // the name is taken by the game's start).
    bool launching = false;
    int showfoodnums = 0;
    int WinCount = 0;
    int _randomindex = 0;
    int gamenums = 0;
    double starttmes = 0;

    int Sel_roleindex = 0;  // 1 bao, 2 xiong, 3 yang
    std::string ani_name;
    std::string skin;
    std::string res;
    float roa = 180;
    engine::WeakRef<engine::SkeletonAnimation> role;

    // A piece shows its tip: perfect, a missed tap, or fallen through.
    void Show_Tips(engine::GameObject* item, int type);
    // A finger comes down on a piece.
    void item_click(engine::GameObject* go, engine::PointerEventData& data);
    void Success_callback(std::vector<std::any>& list);

protected:
    void StartGame() override;
    void Update() override;

private:
    void TakeObjects();
    void CollectFruit();
    void ChooseRole();
    void LoadRole();
    void OnRoleLoaded(engine::GameObject& instance);
    engine::Sequence IE_Prepare();
    void MakeItems(int lane, std::vector<engine::WeakRef<Fgameobj>>& items);
    engine::Sequence IE_Play();
    engine::Sequence IE_Lane(int lane);
    void Launch(Fgameobj& item);
    engine::Sequence IE_End();
    void RunTipEffect(engine::GameObject* item, engine::GameObject* copy, int type);
    void PlayRole(std::string_view animation, bool loop);

    engine::WeakRef<engine::SkeletonAnimation> stage_;
    engine::WeakRef<engine::GameObject> perfectEffect_;
    engine::WeakRef<engine::GameObject> missEffect_;
    engine::WeakRef<engine::GameObject> itemTemplate_;
    engine::WeakRef<engine::GameObject> leftLane_;
    engine::WeakRef<engine::GameObject> rightLane_;
    engine::WeakRef<engine::GameObject> roleHolder_;
    engine::WeakRef<engine::SkeletonAnimation> entranceEffect_;
    std::vector<engine::WeakRef<engine::GameObject>> fruit_;
    int music_ = 0;
};

}  // namespace Game
