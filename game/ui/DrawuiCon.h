#pragma once
// The drawing screen: a picture flies from its frame in the story scene to the
// middle of the screen as an outline of dots, the child traces it with the
// tracing engine, the finished picture pops up in colour with its voice line
// and flies back to its frame, and then the chapter's callback is told. A hand
// shows the next stretch after 6 s without a touch; the close button cancels
// the task, or after the picture is done cuts its voice line short.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/core/SoundIds.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class Image;
}

namespace framework {
class Asset;
}

namespace Game {

class NewDrawingComponent;

// The chapter's completion callback; it gets the whole opening list.
using draw_callback = std::function<void(std::vector<std::any>&)>;

class DrawuiCon : public ScreenCon<DrawuiCon> {
public:
    STORY_COMPONENT(DrawuiCon)
    DrawuiCon() = default;

    // Positions in the form's object list.
    enum Obj {
        kCloseButton = 1,
        kFingerLine = 2,
        kLineParent = 3,
        kDrawing = 4,
        kHolder = 5,
        kAnchorSprite = 7,
        kPointLine = 6,
        kFirstEffect = 8,
        kHand = 13,
    };
    // Positions in the opening list.
    enum Data { kTappedId = 0, kTappedName = 1, kCallback = 2, kTappedObject = 3, kPicture = 4, kDataCount = 5 };

    // A picture some chapter draws, with its frame's place in the chapter's story scene.
    struct PictureRow {
        std::string picture;
        std::string prefab;
        engine::Vector2 scenePosition;
        PlotSoundId voiceId;
        float voiceSeconds;
        float returnScale;
    };
    // Every chapter's pictures, chapter by chapter, as the chapter table lists them.
    static const std::vector<PictureRow>& Pictures();
    // Any other picture name (chapters pass "0" for an object without a
    // picture): this template, from the middle, with no voice line after it.
    static constexpr const char* kFallbackPrefab = "drawgame1";
    static constexpr float kSpareReturnScale = 0.5f;
    static constexpr const char* kLocalizedPicture = "cpic4";
    static constexpr const char* kLocalizedPictureKey = "Drawui.mxigemaozi";
    // The dots' colour of the chapter that draws the picture.
    static engine::Color ChapterColor(const std::string& picture);

    static constexpr int kOpenSoundId = 1039;
    static constexpr int kShowSoundId = 1040;
    static constexpr int kFlyBackSoundId = 1041;
    static constexpr float kFlySeconds = 0.4f;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kFinishPause = 1.5f;
    static constexpr float kHintSeconds = 1;
    static constexpr int kHandSortingLayer = 10;
    static constexpr float kAnchorSize = 30;
    static constexpr float kOddDotSize = 11;
    static constexpr float kEvenDotSize = 7.2f;

    static inline engine::WeakRef<DrawuiCon>& Inst = Instance;

    engine::WeakRef<engine::GameObject> pointline;
    engine::WeakRef<engine::GameObject> tempmoveline;
    engine::WeakRef<engine::GameObject> lineList;
    std::vector<engine::WeakRef<engine::GameObject>> effect_overline;
    engine::WeakRef<NewDrawingComponent> _DrawCon;
    engine::WeakRef<engine::GameObject> loadobjfather;
    engine::WeakRef<engine::GameObject> loaddrawobj;
    engine::WeakRef<engine::GameObject> showpic;
    engine::WeakRef<engine::GameObject> drawpic;
    engine::WeakRef<engine::GameObject> pointlist;
    engine::WeakRef<engine::Image> image;
    engine::WeakRef<engine::GameObject> tipsimage;
    std::vector<std::any> op_udata;
    engine::Vector2 objpos;
    float Scale_val = kSpareReturnScale;
    std::optional<PlotSoundId> Msgsoundid;  // none for a picture no chapter draws
    float Msgsoundid_tiems = 0;
    int sound_reid = 0;
    bool Isfinsh = false;
    bool Do_startcheck = false;
    bool Do_every = false;
    float Do_timespan = 6;
    float Do_timebegin = 0;

    void UIOpen(const std::any& userData) override;
    void UIUpdate(float elapseSeconds, float realElapseSeconds) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    void Finsh();
    void Check_Start();
    void close_bun_click();
    // The hint: the hand runs along the next stretch to draw.
    void Do_thing();

private:
    void SetUpOnce();
    void LookUpPicture(const std::string& picture, std::string& prefab, engine::Vector2& scenePosition);
    engine::Vector2 ScreenPositionOf(engine::Vector2 scenePosition) const;
    void loadOK(const framework::Asset& asset);
    void SetPointListColor();
    void OnFlownIn();
    void FlyBack(std::function<void()> whenShrunk);
    void InvokeCallbackOnce();
    std::string pictureName() const;
    engine::Sequence IE_Finsh();
    engine::Sequence IE_do_ani();
};

}  // namespace Game
