#pragma once
// What the six chapter stories share. A chapter script derives from it and,
// once its object starts, loads the narrator, the three friends and the
// mask, flash and white overlays through these calls; it then moves the
// camera, places the characters, pauses the scene's animations, plays the
// closing sequence (the narrator alone on stage with her closing line and the
// chapter buttons) and keeps the idle hint running, which points a finger at
// the next thing to do when the child has not touched the screen for a while.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/story/AniData.h"
#include "game/story/GameCamera.h"
#include "game/story/MaskComponent.h"

namespace framework {
class Asset;
}

namespace Game {

struct StoryChapter;

// Told once the fourth character has arrived; it gets the list the load was given.
using LoadCommonCallback = std::function<void(std::vector<std::any>&)>;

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
    void Add_xueqiao_click();
    virtual void xueqiao_click(engine::GameObject* go, engine::PointerEventData& eventData);

    // Sound `sound_id`, `times` - 0.6 s from now.
    engine::Sequence PlaySound(float times, int sound_id);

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
    StoryComm(const StoryComm& other) : Component(other) {}

    // The table row of the running chapter; null outside the six story scenes.
    static const StoryChapter* CurrentChapter();
    // A sound, voice line or music by its table id; nothing without the sound service.
    static void PlaySoundId(int id);
    static void PlayPlotSoundId(int id);
    static void PlayMusicId(int id);

private:
    // Instantiates the prefab under the scene root once it arrives; a failed load is logged and ignored.
    void LoadPrefab(const std::string& path, std::function<void(engine::GameObject&)> placed);
    void OnRoleLoaded(engine::GameObject& instance, const std::string& skin, int id);
    void OnNarratorLoaded(engine::GameObject& instance, const std::string& skin);
    void OnMaskLoaded(engine::GameObject& instance);
    void OnAlphaLoaded(engine::GameObject& instance);
    void OnBackdropLoaded(engine::GameObject& instance);
    // A friend back under the scene root at its usual place; one not loaded is skipped.
    void ResetCharacter(engine::SkeletonAnimation* character, engine::Vector3 position, float scale, bool showstate);
    // A plot placement (position and scale), shown.
    void Place(engine::SkeletonAnimation* character, engine::Vector3 position, float scale);
    void PlayNarratorEffect(const std::string& skin);
    void ShowClosingButtons(const StoryChapter& chapter);
};

}  // namespace Game
