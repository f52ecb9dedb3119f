#pragma once
// The start screen: the title grows in, then the start button and the parents
// button appear; the start button starts chapter A. On the first run a
// privacy notice covers the screen until it is accepted (cancel quits). A
// hidden corner button opens the debug window after ten quick taps.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/DebugTapWindow.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class SkeletonGraphic;
class TrackEntry;
}  // namespace engine

namespace Game {

class StartuiCon : public ScreenCon<StartuiCon> {
public:
    STORY_COMPONENT(StartuiCon)
    StartuiCon() = default;

    // Positions in the form's object list.
    enum Obj {
        kParents = 0,
        kPingjia = 1,
        kMoregame = 3,
        kTitle = 4,
        kStartButton = 5,
        kDebugButton = 7,
        kNotice = 11,
        kNoticeBox = 12,
        kNoticeReopen = 13,
        kNoticeLinkText = 14,
        kNoticeCancel = 15,
        kNoticeAccept = 16,
    };

    static constexpr int kMusicId = 1164;
    static constexpr int kTitleSoundId = 1157;
    static constexpr int kStartButtonSoundId = 1152;
    static constexpr float kNoticeCloseSeconds = 1;

    static inline engine::WeakRef<StartuiCon>& init = Instance;

    engine::WeakRef<engine::SkeletonGraphic> Startgame;
    engine::WeakRef<engine::GameObject> parents_but;
    engine::WeakRef<engine::GameObject> pingjia_but;
    engine::WeakRef<engine::GameObject> moregame_but;
    engine::WeakRef<engine::SkeletonGraphic> logoani;
    engine::WeakRef<engine::GameObject> showDebugButton;
    DebugTapWindow debugTaps;
    bool close_state = false;
    engine::WeakRef<engine::GameObject> alert_yinsi;

    void UIOpen(const std::any& userData) override;
    void UIUpdate(float elapseSeconds, float realElapseSeconds) override;
    void UIClose(bool isShutdown, const std::any& userData) override;

    // The taps, as the buttons call them.
    void StartGame();
    void OpenParents();
    void ReopenNotice();
    void CancelNotice();
    void AcceptNotice();

private:
    void SetUpOnce();
    void BindButtons();
    void PlayTitle();
    void OnTitleAppeared();
    void OnStartButtonAppeared();
    engine::SkeletonGraphic* GraphicAt(int index) const;

    engine::WeakRef<engine::GameObject> noticeBox_;
};

}  // namespace Game
