/*
 * Drives the start screen from the title's entrance to the request for chapter A. Each opening
 * hides the start button and plays the title; when the title's entrance completes, the start and
 * parents buttons are shown, and the start button plays its own entrance before settling into its
 * idle loop. The first opening also looks up the form's objects, binds the taps and decides
 * whether the privacy notice is shown. Accepting the notice records the agreement, while
 * cancelling it quits the game.
 */
#include "game/ui/StartuiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "game/core/Analytics.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(StartuiCon);

namespace {
// The privacy link's underline fits the link's text in each language.
constexpr int kUnderlineZh = 8;
constexpr int kUnderlineEn = 12;

// The track entry started, or null (logged by the state) when the graphic or animation is missing.
engine::TrackEntry* Play(engine::SkeletonGraphic* graphic, const char* animation, bool loop) {
    engine::AnimationState* state = graphic ? graphic->state() : nullptr;
    return state ? state->SetAnimation(0, animation, loop) : nullptr;
}
}  // namespace

engine::SkeletonGraphic* StartuiCon::GraphicAt(int index) const {
    engine::GameObject* obj = ObjAt(index);
    return obj ? obj->GetComponent<engine::SkeletonGraphic>() : nullptr;
}

void StartuiCon::UIOpen(const std::any& userData) {
    if (TakeInstanceOnce()) SetUpOnce();
    if (UIController* ui = UIController::init()) ui->closeui("Logoui", std::string("Logoui"));
    GameSound::PlayMusic(kMusicId);
    // On a later opening the button is still active from the last one, so it is hidden until the
    // title has appeared again.
    SetActive(Startgame ? Startgame->gameObject() : nullptr, false);
    PlayTitle();
}

void StartuiCon::SetUpOnce() {
    parents_but = ObjAt(kParents);
    pingjia_but = ObjAt(kPingjia);
    moregame_but = ObjAt(kMoregame);
    logoani = GraphicAt(kTitle);
    Startgame = GraphicAt(kStartButton);
    showDebugButton = ObjAt(kDebugButton);
    alert_yinsi = ObjAt(kNotice);
    noticeBox_ = ObjAt(kNoticeBox);
    // BindButtons takes several click targets from the references filled above, so it has to
    // follow them.
    BindButtons();

    SetActive(Startgame ? Startgame->gameObject() : nullptr, false);
    SetActive(parents_but.get(), false);
    SetActive(pingjia_but.get(), false);
    SetActive(moregame_but.get(), false);
    engine::GameObject* link = ObjAt(kNoticeLinkText);
    if (auto* text = link ? link->GetComponent<engine::Text>() : nullptr)
        AssetUtility::SetURLUnderLine(*text, AssetUtility::Lang == "zh" ? kUnderlineZh : kUnderlineEn);
    else
        engine::Log::Warning("Startui: the privacy link has no text to underline.");

    SetActive(alert_yinsi.get(), false);
    SettingCon* settings = SettingCon::init();
    // Only a stored 0 brings the notice up, and AcceptNotice stores 1. Without a settings object
    // the notice stays hidden.
    if (settings && settings->agree_PrivacyPolicy() == 0) {
        SetActive(alert_yinsi.get(), true);
        OpenAlpha();
    }
}

void StartuiCon::BindButtons() {
    BindClick(Startgame ? Startgame->gameObject() : nullptr, [this] { StartGame(); });
    BindClick(parents_but.get(), [this] { OpenParents(); });
    BindClick(showDebugButton.get(), [this] { debugTaps.TapAndToggle(); });
    BindClick(ObjAt(kNoticeReopen), [this] { ReopenNotice(); });
    BindClick(ObjAt(kNoticeCancel), [this] { CancelNotice(); });
    BindClick(ObjAt(kNoticeAccept), [this] { AcceptNotice(); });
}

void StartuiCon::PlayTitle() {
    if (logoani) {
        // "zh" selects the skin "zhcn"; every other language gets "en". The skin has to be named
        // before Initialize(true) sets the graphic up again.
        const char* skin = AssetUtility::Lang == "zh" ? "zhcn" : "en";
        logoani->initialSkinName = skin;
        if (engine::Skeleton* skeleton = logoani->skeleton()) skeleton->SetSkin(skin);
        logoani->Initialize(true);
    }
    GameSound::Play(kTitleSoundId);
    Play(Startgame.get(), "idle", true);
    if (engine::TrackEntry* title = Play(logoani.get(), "chuxian", false)) {
        // The handler belongs to the track entry just started, so each opening attaches its own to
        // a new entry.
        title->Complete += [this](engine::TrackEntry*) { OnTitleAppeared(); };
        return;
    }
    // Without its title the screen would never show its buttons.
    engine::Log::Error("Startui: the title or its \"chuxian\" animation is missing; the buttons show at once.");
    OnTitleAppeared();
}

// Reached from the title's Complete event, or straight from PlayTitle when the title cannot play.
// In the second case logoani may be null, which Play accepts.
void StartuiCon::OnTitleAppeared() {
    Play(logoani.get(), "idle", true);
    // The button is made active before its entrance is started on it below.
    SetActive(Startgame ? Startgame->gameObject() : nullptr, true);
    SetActive(parents_but.get(), true);
    if (engine::TrackEntry* button = Play(Startgame.get(), "chuxian", false))
        button->Complete += [this](engine::TrackEntry*) { OnStartButtonAppeared(); };
    GameSound::Play(kStartButtonSoundId);
}

// The entrance plays only once, so the idle loop takes over track 0 when it completes.
void StartuiCon::OnStartButtonAppeared() { Play(Startgame.get(), "idle", true); }

void StartuiCon::UIUpdate(float, float) { debugTaps.Tick(engine::Time::time()); }

void StartuiCon::UIClose(bool, const std::any&) { Play(Startgame.get(), "chuxian", false); }

void StartuiCon::StartGame() {
    btn_sount();
    Play(Startgame.get(), "touch", false);
    // The scene change is only requested here, by setting the id of the scene to go to.
    GameEntry::set_ChangeSceneId(SceneIds::kChapterA);
    Analytics::SendWithUser(Constant::AdjestEvent::EntersceneA_Event, Constant::AdjestEvent::EntersceneA_User);
}

void StartuiCon::OpenParents() {
    btn_sount();
    if (UIController* ui = UIController::init()) ui->openui("ParentSetui", "default", std::string());
}

// Shows the notice whatever was agreed before, and leaves the stored agreement alone.
void StartuiCon::ReopenNotice() { SetActive(alert_yinsi.get(), true); }

// Nothing is written to the settings, so a refusal leaves the stored agreement as it was.
void StartuiCon::CancelNotice() {
    btn_sount();
    engine::Log::Info("Startui: the privacy notice was declined; the game quits.");
    engine::Engine::Current().Quit();
}

void StartuiCon::AcceptNotice() {
    // Set while the box shrinks, so a second tap in that time cannot start another tween on the
    // same box.
    if (close_state) return;
    close_state = true;
    // Stored before the animation begins, so the agreement does not depend on the shrinking being
    // finished.
    if (SettingCon* settings = SettingCon::init()) settings->set_agree_PrivacyPolicy(1);
    btn_sount();
    engine::Transform* box = noticeBox_ ? noticeBox_->transform() : nullptr;
    if (!box) {
        engine::Log::Warning("Startui: the privacy notice has no box to shrink; it closes at once.");
        SetActive(alert_yinsi.get(), false);
        // No tween will run to clear the flag on this path, so it is cleared here; otherwise a
        // reopened notice could not be accepted.
        close_state = false;
        return;
    }
    box->SetLocalScale({1, 1, 1});
    // InBack makes the box swell slightly past full size before it shrinks to 0.
    engine::Tween::DOScale(box, 0, kNoticeCloseSeconds).SetEase(engine::Ease::InBack).OnComplete([this, box] {
        SetActive(alert_yinsi.get(), false);
        // The box is back at full size once the notice is hidden; left at 0, it would be invisible
        // when ReopenNotice shows the notice again.
        box->SetLocalScale({1, 1, 1});
        close_state = false;
    });
}

}  // namespace Game
