#pragma once
// The curtain over every scene change: the last frame is frozen in a
// snapshot, a curtain slides over it from the right and then shows one of six
// pictures of the story's world, or (for the narrator curtain) two twinkling
// backgrounds and the narrator, until the next scene closes it. A hidden
// corner button opens the debug window after ten quick taps.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/SoundIds.h"
#include "game/ui/DebugTapWindow.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class SkeletonGraphic;
}

namespace framework {
class Asset;
}

namespace Game {

class LoaduiCon : public ScreenCon<LoaduiCon> {
public:
    STORY_COMPONENT(LoaduiCon)
    LoaduiCon() = default;

    // Positions in the form's object list.
    enum Obj {
        kCurtain = 0,
        kFirstPicture = 1,
        kPictureCount = 6,
        kSnapshot = 11,
        kBlink1 = 12,
        kBlink2 = 13,
        kDebugButton = 14,
    };

    static constexpr float kCurtainStartX = 1580;
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kBlinkSeconds = 0.1f;
    static constexpr int kNarratorSoundId = 1038;
    static constexpr PlotSoundId kNarratorPlotSoundIds[] = {1049, 1050, 1051};
    static constexpr const char* kNarratorAsset = "Assets/Game/Res/Entityprefab/ui_xueqiao.prefab";
    static constexpr const char* kNarratorSkin = "duifu";
    static constexpr const char* kNarratorAnimation = "idle4";

    static inline engine::WeakRef<LoaduiCon>& inst = Instance;

    engine::WeakRef<engine::GameObject> bg;
    std::vector<engine::WeakRef<engine::GameObject>> loadlist;
    engine::WeakRef<engine::GameObject> sp;
    engine::WeakRef<engine::GameObject> Imageani1;
    engine::WeakRef<engine::GameObject> Imageani2;
    engine::WeakRef<engine::SkeletonGraphic> xueqiao_ani;
    DebugTapWindow debugTaps;

    void UIOpen(const std::any& userData) override;
    void UIUpdate(float elapseSeconds, float realElapseSeconds) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    // The picture the curtain shows (0 to 5), or -1 while none is showing.
    int shownPicture() const;

private:
    void SetUpOnce();
    void ShowSnapshot();
    void HidePictures();
    void OnCurtainArrived(int picture);
    void StartBlinking();
    void ShowNarrator();
    void OnNarratorLoaded(const framework::Asset& asset);
    void PlayNarrator();
};

}  // namespace Game
