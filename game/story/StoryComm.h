#pragma once
// What the six chapter stories share. A chapter script derives from it and,
// once its object starts, takes its animated objects into records and loads
// the narrator, the three friends and the mask, flash and white overlays
// through these calls; it then shows its objects in groups, answers taps
// from its tap table, moves the camera, places the characters, shows and
// fades its plot animations, pauses the scene's animations, plays the
// closing sequence (the narrator alone on stage with her closing line and the
// chapter buttons) and keeps the idle hint running, which points a finger at
// the next thing to do when the child has not touched the screen for a while.
#include <any>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/story/AniData.h"
#include "game/core/SoundIds.h"
#include "game/story/GameCamera.h"
#include "game/story/GameObjList.h"
#include "game/story/MaskComponent.h"
#include "game/story/TapTable.h"

namespace Game {

struct Chapter;

// Told once the fourth character has arrived; it gets the list the load was given.
using LoadCommonCallback = std::function<void(std::vector<std::any>&)>;

// The skins a chapter dresses its friends and its narrator in.
struct CastSkins {
    std::string bao;
    std::string yang;
    std::string xiong;
    std::string narrator;
};

// Which entries of the scene's object list are the chapter's animated
// objects, and how they become records: key = position - keyOffset, state 0
// for the drawing tasks (not drawn yet) and 1 for every other object.
struct AnimatedObjects {
    int firstPosition;
    int lastPosition;
    int keyOffset = 0;
    std::vector<int> drawingTasks{};
    // Only objects with a "touch" or "touch2" answer taps; otherwise all do.
    bool onlyTouchable = false;
};

// A drawing task's object key and the hint target its frame sits at.
struct DrawingTask {
    int key;
    int hintTarget;
};

// One leg of a chapter's camera tour: where the camera goes, at what size, over how long.
struct CameraLeg {
    engine::Vector2 pos;
    float size;
    float seconds;
};

// How a chapter B to F opens by the story state it read at its start.
struct StoryOpenings {
    std::function<void()> fresh;                       // the opening objects and the drawing tasks enter
    std::function<void()> finished;                    // the whole scene as it is once everything is drawn
    std::function<engine::Sequence()> afterGame;       // the plot after a won mini-game
    std::function<engine::Sequence()> intoGameAgain;   // the plot into a mini-game left early
};

class StoryComm : public engine::Component {
public:
    StoryComm() = default;

    // Character ids of Load_Role.
    enum Role { kAllRoles = 0, kBao = 1, kYang = 2, kXiong = 3 };
    // Loads that count towards the chapter's start: three friends and the narrator.
    static constexpr int kCharacterLoads = 4;
    // SetCamera reads this size as the camera size fitted to the screen.
    static constexpr float kDesignCameraSize = GameCamera::kDesignSize;
    static constexpr float kNarratorScale = 0.7f;
    static constexpr float kWhiteBackdropZ = 7;
    static constexpr float kFlashInSeconds = 0.05f;
    static constexpr float kCloseLoadUISeconds = 0.1f;
    // A timed sound starts this long before the animation it follows ends.
    static constexpr float kSoundLead = 0.6f;
    static constexpr float kClosingVoiceDelay = 2;
    static constexpr float kFirstDrawHintDelay = 2;
    static constexpr float kInitialIdleSpan = 10;
    static constexpr int kHintTargets = 4;
    static constexpr int kNarratorTapSound = 1038;
    static constexpr int kEntranceSound = 1039;
    static constexpr int kClosingMusic = 1165;
    static constexpr int kDrawnSound = 1059;
    // The waving friends are seen this long before the iris closes over them.
    static constexpr float kIrisWait = 5;
    // A friend or plot animation leaving a plot drops to this opacity and vanishes.
    static constexpr float kFadeOutAlpha = 0.2f;
    static constexpr float kPictureFadeInSeconds = 1;
    static constexpr float kPictureFadeOutSeconds = 0.5f;

    engine::WeakRef<engine::SkeletonAnimation> xueqiao;
    engine::WeakRef<engine::SkeletonAnimation> bao;
    engine::WeakRef<engine::SkeletonAnimation> xiong;
    engine::WeakRef<engine::SkeletonAnimation> yang;
    engine::WeakRef<MaskComponent> Mask;
    engine::WeakRef<engine::GameObject> Bg_alpha_waite;
    engine::WeakRef<engine::GameObject> alphasprite;
    engine::WeakRef<engine::GameObject> xueqiaosp1;
    engine::WeakRef<engine::GameObject> xueqiaosp2;
    engine::WeakRef<engine::SkeletonAnimation> xueani;
    bool anistate = false;
    int _storystate = 0;
    int loadCounts = 0;
    bool Do_startcheck = false;
    bool Do_every = false;
    float Do_timespan = kInitialIdleSpan;
    float Do_timebegin = 0;
    bool isIdleTips = false;
    std::vector<int> stateList;
    std::vector<engine::Vector2> posList;
    // The chapter's own animated objects, by key.
    AniDataMap SkeletonList;
    // Objects whose entrance starts part-way into "ruchang": key to seconds skipped.
    std::map<int, float> entranceStart;

    // The chapter's animated objects become records, hidden; those that
    // answer taps get `ani_click`. A position without a skeleton is logged and skipped.
    void TakeAnimatedObjects(GameObjList& list, const AnimatedObjects& which);
    // A plot's animation or picture at a list position, hidden until its plot; null (logged) when missing.
    engine::SkeletonAnimation* TakePlotAnimation(GameObjList& list, int position);
    engine::GameObject* TakePlotObject(GameObjList& list, int position);
    // The record of a key; null (logged) when the chapter has none.
    AniData* Record(int key);
    engine::GameObject* RecordObject(int key);
    void ShowRecord(int key, bool show);

    // Groups of records. Entering: shown, "ruchang" once with the entrance
    // sound 0.6 s before its end, then `after` looped (empty: the entrance's
    // last pose stays). Shown: already there, playing `animation`.
    void EnterGroup(const std::vector<int>& keys, std::string_view after);
    void ShowGroup(const std::vector<int>& keys, std::string_view animation, bool loop);
    // Story state 0 enters the group with `after` to follow; any other shows
    // it as it is once everything is drawn, idling (looped or once).
    void EnterOrShowGroup(const std::vector<int>& keys, int state, std::string_view after, bool loopIdle);
    // Objects whose skins carry writing take the skin of the game's language: "zhcn" or "en".
    void WearLanguageSkin(const std::vector<int>& keys);
    // Objects drawn hanging from the top edge move up by as much as the fitted view grows.
    void HangFromTopEdge(const std::vector<int>& keys);

    // Taps on the chapter's objects. The default answers every object with
    // the default reaction; chapters answer from their own tap tables.
    virtual void ani_click(engine::GameObject* go, engine::PointerEventData& eventData);
    // The tapped object's record, now busy; null for no record, a key of 0 or
    // less, or a record still busy with its last tap.
    AniData* TakeTap(engine::GameObject* go);
    // The interaction event, the row's sounds and the tap animation; after it
    // IE_TouchAni_end loops the row's loop and steps the record's state.
    void React(AniData& record, const TapTable& table);
    engine::Sequence IE_TouchAni_end(int key, float seconds, std::string loop, int nextState);

    // The curtain lifts on the chapter the way its story state says: fresh
    // with its drawing tasks, finished with its plot after the game (the next
    // entry shows it finished), finished with the chapter buttons (the next
    // entry starts afresh), or finished with the plot into the game again. A
    // new player sees the chapter buttons at once.
    void OpenByStoryState(const StoryOpenings& openings);

    // Drawing tasks. Opens the drawing screen on the chapter's picture of
    // `hintTarget` ("0" for none); `done` gets the five-entry list back.
    void OpenDrawing(const AniData& record, engine::GameObject* tapped, int hintTarget,
                     std::function<void(std::vector<std::any>&)> done);
    // Closes the drawing screen; the record of the drawn key arr[0], null (logged) without one.
    AniData* TakeDrawn(std::vector<std::any>& arr);
    void MarkHintDone(int target);
    static int HintTargetOf(std::span<const DrawingTask> tasks, int key);
    // A tap on a picture not traced yet opens its drawing, and the picture
    // is ready for another try at once; false for a record drawn already.
    bool OpenIfUntraced(AniData& record, engine::GameObject* tapped, std::span<const DrawingTask> tasks);
    // The drawing screen is done with the picture of arr[0]; a chapter without drawings ignores it.
    virtual void call_back(std::vector<std::any>& arr);
    // Closes the drawing screen; the drawn record plays its drawn look with
    // the drawn sound and counts as drawn. Null (logged) for no record or one
    // drawn already.
    AniData* TakeFinishedDrawing(std::vector<std::any>& arr);

    // Plot animations and pictures; a missing one is skipped.
    static void Play(engine::SkeletonAnimation* target, std::string_view animation, bool loop);
    // Shows the animation's object and plays the animation once.
    static void ShowPlotAnimation(engine::SkeletonAnimation* target, std::string_view animation);
    static void Hide(engine::SkeletonAnimation* target);
    // Drops to `alpha` and vanishes (hidden, opacity restored for its next showing).
    static void FadeOut(engine::SkeletonAnimation* target, float alpha = kFadeOutAlpha);
    static void SetTimeScale(AniData* record, float scale);
    // A close-up: the spoken line, the character at its plot place (one of
    // the Plot_ placements), its animation once.
    void CloseUp(engine::SkeletonAnimation* who, void (StoryComm::*place)(), PlotSoundId line,
                 std::string_view animation);
    // Fades in from nothing at `scale`, growing to `growTo` meanwhile.
    static void ShowPicture(engine::GameObject* picture, float scale, float growTo);
    static void HidePicture(engine::GameObject* picture);
    void HideFriends();
    void LoopFriends(std::string_view animation);

    // The mask, the two overlays, the three friends and the narrator, in the
    // order every chapter loads them; the fourth character calls `callBack`.
    void LoadCast(const CastSkins& skins, const LoadCommonCallback& callBack);
    // Loading. arr[0] is the skin name, arr[1] (Load_Role) the character id;
    // both are read at the call, so one list may be reused for the next call.
    virtual void Load_Role(std::vector<std::any>& arr, LoadCommonCallback callBack);
    virtual void Load_xueqiao(std::vector<std::any>& arr, LoadCommonCallback callBack);
    // One more character arrived; the fourth calls `callBack(arr)`.
    void LoadCommonOK(const LoadCommonCallback& callBack, std::vector<std::any>& arr);
    void LoadMask();
    void Load_alpha();
    void Load_Bg_alpha_waite();

    // Overlays and transitions.
    void CloseLoadUI();
    void alpha_white_state(bool showstate, bool colliderstate);
    void Do_alpha(float times);
    void Rest_mask();
    // Size 5 stands for the camera size fitted to the screen; `waittimes` is not used.
    void SetCamera(engine::Vector2 pos, float size, float waittimes, float times);
    void paseAllSkeleton(bool state, AniDataMap& list);

    // Characters.
    void ReSet_Rol(bool showstate, int index);
    void ReSet_bao(bool showstate);
    void ReSet_yang(bool showstate);
    void ReSet_xiong(bool showstate);
    void Plot_baozi();
    void Plot_yang();
    void Plot_yang_B();
    void Plot_yang_D();
    void Plot_xiong();
    void Plot_xiong_B();
    void Plot_xiong_C();
    // A plot placement (position and scale), shown; a character not loaded is logged and skipped.
    void Place(engine::SkeletonAnimation* character, engine::Vector3 position, float scale);
    void Add_xueqiao_click();
    virtual void xueqiao_click(engine::GameObject* go, engine::PointerEventData& eventData);

    // The camera's tour over the scene, each leg waited out.
    engine::Sequence IE_CameraTour(std::span<const CameraLeg> legs);
    // The narrator's short visit during the tour: after `wait` she pops in,
    // winks and vanishes in a flash.
    engine::Sequence IE_NarratorVisit(float wait);

    // The iris closes over the waving friends, then the chapter's mini-game is asked for.
    engine::Sequence IE_Plot_BlockMask(float wait = kIrisWait);
    engine::Sequence IE_Plot_GotoGame();

    // Sound `sound_id`, `times` - 0.6 s from now.
    engine::Sequence PlaySound(float times, SoundId sound_id);

    // The chapter's ending: the narrator alone, her closing line, the chapter buttons.
    engine::Sequence IE_Show_xueqiao();
    virtual engine::Sequence IE_Plot_end();

    // Idle hint; the chapter calls Check_Update every frame.
    void Check_DrawStart(bool idle);
    void Check_Draw_end();
    void Check_Update();
    void Check_Do();
    void Do_check_playsound();
    engine::Sequence PlayPlotSound(float times);
    engine::Sequence Playidle_PlotSound(float times);
    void Do_check_fingertips();
    void Dd_tips(bool state, int index);

protected:
    // The table row of the running chapter; null outside the six story scenes.
    static const Chapter* CurrentChapter();

private:
    // Instantiates the prefab under the scene root once it arrives; a failed
    // load is logged, and `missing` runs instead of `placed`.
    void LoadPrefab(const std::string& path, std::function<void(engine::GameObject&)> placed,
                    std::function<void()> missing = {});
    void CountAbsent(const std::string& path, const LoadCommonCallback& callBack, std::vector<std::any>& arr);
    void OnRoleLoaded(engine::GameObject& instance, const std::string& skin, int id);
    void OnNarratorLoaded(engine::GameObject& instance, const std::string& skin);
    void OnMaskLoaded(engine::GameObject& instance);
    void OnAlphaLoaded(engine::GameObject& instance);
    void OnBackdropLoaded(engine::GameObject& instance);
    // A friend back under the scene root at its usual place; one not loaded is skipped.
    void ResetCharacter(engine::SkeletonAnimation* character, engine::Vector3 position, float scale, bool showstate);
    void PlayNarratorEffect(const std::string& skin);
    void ShowClosingButtons(const Chapter& chapter);
    // Shows the record and plays "ruchang" once (part-way for a key of
    // entranceStart) with the entrance sound 0.6 s before its end.
    void Enter(AniData& record, std::string_view after);
};

}  // namespace Game
