#pragma once
// Chapter C's bean game. Bao pours 40 beans into a container and Xiong waves;
// every shake of the device opens the machine, scatters the beans and moves
// some of them one look further. A bean reaching its last look leaves two
// pieces behind. When every bean is there, Yang pushes the container, the
// beans come out with an effect and the win screen follows. Without a motion
// sensor the S key, a quick side-to-side drag over the container or the
// automation's shake do the same. Two plays lead back to chapter C's story.
#include <any>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/games/MiniGameComm.h"
#include "game/story/AniData.h"

namespace Game {

class Scene_Cgame : public MiniGameComm {
public:
    STORY_COMPONENT(Scene_Cgame)
    Scene_Cgame() = default;

    // Object list positions.
    enum Obj {
        kBeanTemplates = 1,
        kBeanParent = 2,
        kTestBut = 3,
        kEffect = 4,
        kFirstMachinePart = 6,  // 6 and 7 open at every shake
        kStandingSkeleton = 8,
        kShakeHint = 9,
        kContainer = 10,
    };
    // Children of the bean templates: the looks of stages 1 to 4 and the two pieces.
    static constexpr int kStageLook[] = {0, 1, 2, 8};
    static constexpr int kPieceLook[] = {4, 5};

    static constexpr int kBeanCount = 40;
    static constexpr int kLastStage = 4;
    // Shake number n (3, 4, 5) moves every bean of stage n - 2 on.
    static constexpr int kFirstForcingShake = 3;
    static constexpr int kSceneId = 9;
    static constexpr int kStorySceneId = 8;
    static constexpr int kPlaysPerVisit = 2;
    static constexpr float kIdlePromptSeconds = 14;

    struct objdata {
        int id = 0;
        int state = 1;  // 1 to 4 a bean's stage, 5 and 6 the pieces
        int oldstate = 1;
        engine::WeakRef<engine::GameObject> obj;
    };

    std::map<int, objdata> obj_list;
    int creatObjCounts = 0;
    bool creatObjstate = false;
    float createskeletontimes = 0.2f;
    int Do_nums = 0;
    bool DoActstate = false;
    bool OkState = false;
    // In g: the least change of the y reading between two frames that counts as a shake.
    float distance = 1;
    float old_y = 0;
    float new_y = 0;
    float currentDistance = 0;
    AniDataMap SkeletonList;
    engine::WeakRef<engine::SkeletonAnimation> bao;
    engine::WeakRef<engine::SkeletonAnimation> yang;
    engine::WeakRef<engine::SkeletonAnimation> xiong;
    engine::WeakRef<engine::GameObject> pingzisp;
    engine::WeakRef<engine::SkeletonAnimation> effect;
    int gamenums = 0;

    engine::WeakRef<engine::GameObject> beanTemplates;
    engine::WeakRef<engine::GameObject> beanParent;
    engine::WeakRef<engine::GameObject> testBut;

    // Whether a shake would be taken now.
    bool Can_wave() const;
    void yaopingzi();
    void Zhendong();
    void testbut_click(engine::GameObject* go, engine::PointerEventData& data);
    // How many beans of a stage a shake moves on, of `count` there: all of a
    // lone bean or a forced stage, otherwise a random number below `count`.
    static int TakenOf(int count, bool forced);
    // Moves the bean of `key` one stage on, leaving the pieces at stage 4.
    void Advance(int key);
    // Beans still below the last stage.
    int BeansToGo() const;
    void Success_callback(std::vector<std::any>& list);

protected:
    void StartGame() override;
    void Update() override;

private:
    void TakeObjects();
    void HideAtStart();
    void TakeMachine();
    void LoadCharacters();
    void OnCharacterLoaded(engine::GameObject& instance, int which);

    engine::Sequence initgame();
    void ResetBeans();
    engine::Sequence IE_CreatObj();
    engine::Sequence IE_Wave();
    engine::Sequence IE_Shake();
    void MoveStagesOn();
    void ScatterBeans();
    engine::Sequence IE_CheckOk();
    engine::Sequence IE_Success();
    void Tips_callback();
    engine::Sequence IE_ShowHint(float seconds);

    void ReadAccelerometer();
    void WatchDrag();
    void DestroyBeans();
    engine::GameObject* Look(int child) const;
    engine::GameObject* Part(int key) const;
    static void Play(engine::SkeletonAnimation* target, const char* animation, bool loop);

    // The side-to-side drag that stands in for a shake: where the finger
    // turned last (bean parent space), which way it goes and how many turns.
    bool dragging_ = false;
    float dragTurnX_ = 0;
    float dragLastX_ = 0;
    int dragWay_ = 0;
    int dragStrokes_ = 0;
};

}  // namespace Game
