#pragma once
// Chapter B's arrow puzzle. One of three maps shows a friend at a start and a
// goal; the child drags arrows (right, up, left, down) into a strip of 14
// slots, or taps an arrow to put it into the first free slot, and presses
// start. The friend walks the program one slot at a time, leaving footprints.
// Reaching the goal wins; a gap, a move into an obstacle or a program that
// stops short is shown with a red, pulsing slot, a spoken hint and a hand.
// Two puzzles on two different maps lead back to chapter B's story.
#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "game/games/MiniGameComm.h"
#include "game/story/ObjButton.h"

namespace Game {

class Scene_Bgame : public MiniGameComm {
public:
    STORY_COMPONENT(Scene_Bgame)
    Scene_Bgame() = default;

    // Object list positions.
    enum Obj {
        kFirstArrow = 1,  // the arrows 1 to 4, "Sprite_award" + direction
        kFirstMap = 5,    // the maps 5 to 7
        kStrip = 8,       // the drop target; its slots are its children "1" to "14"
        kDragSprite = 9,
        kHand = 10,
        kFootprint = 11,
        kStartBut = 15,
        kWalkerHolder = 16,
        kLineTemplate = 17,
        kLineParent = 18,
        kEffect = 19,
        kFirstRaised = 21,  // 21 and 22 go up by 5 - fitted size, 23 and 24 down by as much
        kFirstLowered = 23,
    };

    static constexpr int kSlotCount = 14;
    static constexpr int kDirectionCount = 4;
    static constexpr int kMapCount = 3;
    // An arrow button greys out once its direction fills this many slots.
    static constexpr int kMostPerDirection = 4;
    static constexpr float kSolvedDistance = 1.7f;
    // How far ahead a move looks for an obstacle.
    static constexpr float kObstacleLookAhead = 2;
    static constexpr int kPuzzlesPerVisit = 2;
    static constexpr const char* kArrowPrefix = "Sprite_award";

    // Direction 1 right, 2 up, 3 left, 4 down; 0 (an empty slot) does not move.
    static engine::Vector2 StepOf(int direction);
    static engine::Vector2 StartOf(int map);
    static engine::Vector2 GoalOf(int map);

    // The program, a direction or 0 per slot.
    std::vector<int> now_design = std::vector<int>(kSlotCount, 0);
    std::vector<engine::WeakRef<ObjButton>> towardbut;
    std::vector<engine::WeakRef<engine::GameObject>> design_objlist;
    std::vector<engine::WeakRef<engine::GameObject>> showlist;
    int gametypeindex = -1;
    int gamenums = 0;
    engine::Vector2 NowStartPos{};
    engine::Vector2 NowEndPos{};
    std::vector<engine::Vector2> listv2;
    std::vector<engine::WeakRef<engine::GameObject>> lineList;
    std::vector<engine::WeakRef<engine::GameObject>> footobj_objlist;
    int errorindex = -1;
    int hasbox = -1;
    bool InitOkState = false;
    bool StartState = false;
    bool isDrag = false;
    int Drag_index = 0;
    int Sel_roleindex = 0;
    const char* ani_yiwen = "";
    const char* idleani = "";
    float role_roa = 0;
    engine::WeakRef<engine::SkeletonAnimation> role;
    int error_plotsoundid = -1;
    engine::WeakRef<engine::GameObject> errorobj;
    bool b_errorobj = false;

    engine::WeakRef<engine::GameObject> strip;
    engine::WeakRef<engine::GameObject> dragSprite;
    engine::WeakRef<engine::GameObject> hand;
    engine::WeakRef<engine::GameObject> footprint;
    engine::WeakRef<ObjButton> startBut;
    engine::WeakRef<engine::GameObject> walkerHolder;
    engine::WeakRef<engine::GameObject> lineTemplate;
    engine::WeakRef<engine::GameObject> lineParent;
    engine::WeakRef<engine::SkeletonAnimation> effect;

    // Input, as the arrows, the strip, the slots and the start button report it.
    void but_onDrag(engine::GameObject* go, engine::PointerEventData& data);
    void but_onDrop(engine::GameObject* go, engine::PointerEventData& data);
    void but_onEndDrag(engine::GameObject* go, engine::PointerEventData& data);
    // A tap on an arrow: the same as dragging it onto the strip.
    void but_click(engine::GameObject* go, engine::PointerEventData& data);
    void Design_butclick(engine::GameObject* go, engine::PointerEventData& data);
    void start__butclick(engine::GameObject* go, engine::PointerEventData& data);

    // The direction named by an arrow button ("Sprite_award3" is 3); 0 for any other name.
    static int DirectionOf(const engine::GameObject& arrow);
    // Where the walker holder stands, in its parent's space.
    engine::Vector2 WalkerPosition() const;
    // Whether a move from `from` (walker holder space) in `direction` runs into
    // an obstacle of the map shown.
    bool MoveBlocked(engine::Vector2 from, int direction) const;
    // The lower of hasbox and errorindex that is set; -1 when neither is.
    int ErrorStep() const;
    // The planning a start press does: errorindex, hasbox, listv2 and the path lines.
    void check_way();

    engine::Sequence initgame();
    engine::Sequence IE_Move(int step);
    engine::Sequence Success();
    void MoveOver(int errorStep, int lastStep);
    void Tips_callback();
    void Do_check();
    void Success_callback(std::vector<std::any>& list);

protected:
    void StartGame() override;
    void Update() override;

private:
    void TakeObjects();
    void TakeSlots();
    void HideAtStart();
    void BindInput();
    void ChooseWalker();
    void InitCommon();
    void OnWalkerLoaded(engine::GameObject& instance);
    void ResetGameData();
    void ChooseMap();
    engine::Sequence IE_UnlockErrorVoice();

    bool CanPlan() const { return InitOkState && !StartState; }
    // Into the first empty slot; false (nothing changes) when the program is full.
    bool Place(int direction);
    void Recount();
    void Redraw();
    void ClearErrorMarker();
    void FollowPointer(const engine::PointerEventData& data);
    void DestroyFootprints();
    void DestroyPathLines();
    void DrawLine(engine::Vector2 from, engine::Vector2 to);
    void LeaveFootprint(int direction);

    // The error markings.
    void MarkEmptySlot(int slot);
    void MarkFilledSlot(int slot);
    void Pulse(engine::GameObject& slot);
    void ShowHandSweep(engine::LoopType loopType);
    void ShowHandAt(engine::GameObject& slot);
    void HideHand();

    engine::GameObject* Slot(int index) const;
    engine::GameObject* Marker(int index) const;
    engine::Vector3 WorldOf(engine::Vector2 local) const;
    void PlayWalker(const char* animation, bool loop);
    void TurnWalker(float yRotation);

    engine::Tween handTween_;
};

}  // namespace Game
