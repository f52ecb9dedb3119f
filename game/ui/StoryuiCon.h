#pragma once
// The overlay over every chapter story and mini-game: home, previous and next
// chapter (with an attention animation that repeats every 15 s), the chapter
// switch, chapter A's photo controls and photo popup, chapter F's game
// counter, a pointing-finger hint for drawing tasks and, while the debug
// window is open, buttons that jump straight to any scene and to the two
// home rooms. Scenes reach it through `init`; every opening starts with all
// of these hidden but the home button, so each scene shows what it needs.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace Game {

class StoryuiCon : public ScreenCon<StoryuiCon> {
public:
    STORY_COMPONENT(StoryuiCon)
    StoryuiCon() = default;

    // Positions in the form's object list.
    enum Obj {
        kToMainBut = 0,
        kLastStoryBut = 1,
        kNextStoryBut = 2,
        kFirstDebugBut = 3,
        kDebugButCount = 12,
        kHomeBut = 15,
        kChangeStoryBut = 16,
        kAGameButs = 21,
        kPhotoBut = 22,
        kChangeCameraBut = 23,
        kFGameNums = 26,
        kFNums = 27,
        kAGamePhoto = 31,
        kShowPhoto = 32,
        kSave = 33,
        kCancel = 34,
        kClose = 35,
        kQuestionText = 36,
        kAGameScale = 37,
        kTextSaveOk = 38,
        kTextSaveFailed = 39,
        kDrawLineTips = 41,
        kFingerAni = 43,
        kFirstHomeJumpBut = 44,
        kHomeJumpButCount = 2,
    };

    struct DebugJump {
        std::string buttonName;  // the chapter's letter, and "game" after it for the mini-game; "home", "home 2"
        int sceneId;
    };
    // The debug buttons, in the order of the object list, and the scene each asks for.
    static const std::vector<DebugJump>& DebugJumps();

    static constexpr int kNarratorCurtain = 1;
    static constexpr float kButAniSeconds = 1;
    static constexpr float kButAniRepeatSeconds = 15;
    static constexpr float kTipsSeconds = 4;
    static constexpr const char* kFingerAnimation = "tap";
    static constexpr const char* kChapterButAnimation = "idle";
    static constexpr int kCountdownPlotSoundId = 1031;
    static constexpr int kShutterSoundId = 1032;
    static constexpr float kCountdownSeconds = 3.7f;
    // The photo always covers the widest screen the scenes are drawn for.
    static constexpr engine::Rect kPhotoPixels{0, 0, 1580, 720};
    static constexpr float kPopupSeconds = 1;
    static constexpr float kSavedNoteSeconds = 2;

    static inline engine::WeakRef<StoryuiCon>& init = Instance;

    engine::WeakRef<engine::GameObject> tomain_but;
    engine::WeakRef<engine::GameObject> laststory_but;
    engine::WeakRef<engine::GameObject> nextstory_but;
    std::vector<engine::WeakRef<engine::GameObject>> scene_buts;
    engine::WeakRef<engine::GameObject> home_but;
    engine::WeakRef<engine::GameObject> changestory_but;
    engine::WeakRef<engine::GameObject> A_gamebut;
    engine::WeakRef<engine::GameObject> photo_but;
    engine::WeakRef<engine::GameObject> changecamera_but;
    engine::WeakRef<engine::GameObject> F_gamenums;
    engine::WeakRef<engine::Text> fnums;
    engine::WeakRef<engine::GameObject> A_gamephoto;
    engine::WeakRef<engine::Image> showphoto;
    engine::WeakRef<engine::GameObject> Save;
    engine::WeakRef<engine::GameObject> cancel;
    engine::WeakRef<engine::GameObject> close;
    engine::WeakRef<engine::GameObject> questionText;
    engine::WeakRef<engine::GameObject> agame_scale;
    engine::WeakRef<engine::GameObject> Textsaveok;
    engine::WeakRef<engine::GameObject> Textsavefailed;  // the photo could not be saved
    engine::WeakRef<engine::GameObject> DrawLinetips;
    engine::WeakRef<engine::SkeletonGraphic> finger_ani;

    bool showbutani = false;  // the chapter buttons' attention animation repeats
    bool closestate = false;  // the photo popup is closing
    bool isphoto = false;     // a photo is being taken

    void UIOpen(const std::any& userData) override;
    void UIUpdate(float elapseSeconds, float realElapseSeconds) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    // Shows or hides the next chapter button; `tips` also starts the attention animation.
    void show_right_but(bool state, bool tips);
    // Shows or hides both chapter buttons (hiding stops their own loops), then Set_butAni(showani).
    void showlastandnextbut(bool state, bool showani);
    void showlastandnextbut(bool state);
    // Pulses the chapter buttons and repeats every 15 s while the flag holds; false does nothing.
    void Set_butAni(bool showani);
    void showorhidenAgame_but(bool state);
    // The chapter switch button.
    void showorHideBut(bool state);
    // Chapter F's game counter, showing `nums`.
    void Show_fgamenums(int nums, bool state);
    // The finger hint over the world point (x, y) for 4 s; false hides it at once.
    void Show_DrawlineTips(bool state, float x, float y);
    // The photo popup for a photo just taken.
    void show_agame_obj(std::shared_ptr<engine::Texture> photo);

    void tomain_click();
    void last_click();
    void next_click();
    void changestory_but_click();
    // The debug button of that name asks for its scene at once.
    void c_click(const std::string& buttonName);
    void photo_but_click();
    void changecamera_but_click();
    void agame_Save_click();
    void agame_cancel_click();
    void agame_close_click();
    // Shrinks the photo popup away after `times` seconds (at once for 0).
    void Close_aGame(float times);

private:
    void SetUpOnce();
    void TakeObjects();
    void BindButtons();
    void ShowHomeButtonForScene();
    void ShowDebugButtons();
    void ResetForOpening();
    // A scene change already asked for: scene-changing taps are ignored until it is made.
    static bool ChangePending();
    void GoToLastScene();
    void GoToNextScene();
    void ShowChapterButton(engine::GameObject* button, bool state);
    void PulseChapterButtons();
    void CloseAGameNow();
    bool HudPointOf(engine::Vector2 worldPoint, engine::Vector3& local) const;
    engine::Sequence IE_ButAniRepeat();
    engine::Sequence IE_HideTips();
    engine::Sequence IE_TakePhoto();
    engine::Sequence IE_Close_aGame(float times);

    engine::SequenceHandle butAniRepeat_;
    engine::SequenceHandle hideTips_;
};

}  // namespace Game
