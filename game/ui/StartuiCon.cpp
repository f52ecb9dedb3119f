#include "game/ui/StartuiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetUtility.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/core/SoundExtension.h"
#include "game/ui/UIController.h"
#include "framework/ui/UIForm.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

STORY_REGISTER_COMPONENT(StartuiCon);

namespace {
// The privacy link's underline fits the link's text in each language.
constexpr int kUnderlineZh = 8;
constexpr int kUnderlineEn = 12;

void PlaySound(int id) {
    if (framework::SoundManager* sound = GameEntry::Sound()) SoundExtension::PlaySound(*sound, id);
}

// The track entry started, or null (logged by the state) when the graphic or animation is missing.
engine::TrackEntry* Play(engine::SkeletonGraphic* graphic, const char* animation, bool loop) {
    engine::AnimationState* state = graphic ? graphic->state() : nullptr;
    return state ? state->SetAnimation(0, animation, loop) : nullptr;
}
}  // namespace

engine::GameObject* StartuiCon::Obj(int index) const { return UIobj ? UIobj->Get_GameObj(index) : nullptr; }

engine::SkeletonGraphic* StartuiCon::GraphicAt(int index) const {
    engine::GameObject* obj = Obj(index);
    return obj ? obj->GetComponent<engine::SkeletonGraphic>() : nullptr;
}

void StartuiCon::UIOpen(const std::any& userData) {
    if (!init) SetUpOnce();
    if (UIController* ui = UIController::init()) ui->closeui("Logoui", std::string("Logoui"));
    if (framework::SoundManager* sound = GameEntry::Sound()) SoundExtension::PlayMusic(*sound, kMusicId);
    SetActive(Startgame ? Startgame->gameObject() : nullptr, false);
    PlayTitle();
}

void StartuiCon::SetUpOnce() {
    init = this;
    UIobj = dynamic_cast<UIGameObjList*>(_form ? _form->logic() : nullptr);
    parents_but = Obj(kParents);
    pingjia_but = Obj(kPingjia);
    moregame_but = Obj(kMoregame);
    logoani = GraphicAt(kTitle);
    Startgame = GraphicAt(kStartButton);
    showDebugButton = Obj(kDebugButton);
    alert_yinsi = Obj(kNotice);
    noticeBox_ = Obj(kNoticeBox);
    BindButtons();

    SetActive(Startgame ? Startgame->gameObject() : nullptr, false);
    SetActive(parents_but.get(), false);
    SetActive(pingjia_but.get(), false);
    SetActive(moregame_but.get(), false);
    engine::GameObject* link = Obj(kNoticeLinkText);
    if (auto* text = link ? link->GetComponent<engine::Text>() : nullptr)
        AssetUtility::SetURLUnderLine(*text, AssetUtility::Lang == "zh" ? kUnderlineZh : kUnderlineEn);
    else
        engine::Log::Warning("Startui: the privacy link has no text to underline.");

    SetActive(alert_yinsi.get(), false);
    SettingCon* settings = SettingCon::init();
    if (settings && settings->agree_PrivacyPolicy() == 0) {
        SetActive(alert_yinsi.get(), true);
        OpenAlpha();
    }
}

void StartuiCon::BindButtons() {
    BindClick(Startgame ? Startgame->gameObject() : nullptr, [this] { StartGame(); });
    BindClick(parents_but.get(), [this] { OpenParents(); });
    BindClick(showDebugButton.get(), [this] { debugTaps.TapAndToggle(); });
    BindClick(Obj(kNoticeReopen), [this] { ReopenNotice(); });
    BindClick(Obj(kNoticeCancel), [this] { CancelNotice(); });
    BindClick(Obj(kNoticeAccept), [this] { AcceptNotice(); });
}

void StartuiCon::PlayTitle() {
    if (logoani) {
        const char* skin = AssetUtility::Lang == "zh" ? "zhcn" : "en";
        logoani->initialSkinName = skin;
        if (engine::Skeleton* skeleton = logoani->skeleton()) skeleton->SetSkin(skin);
        logoani->Initialize(true);
    }
    if (engine::TrackEntry* title = Play(logoani.get(), "chuxian", false))
        title->Complete += [this](engine::TrackEntry*) { OnTitleAppeared(); };
    PlaySound(kTitleSoundId);
    Play(Startgame.get(), "idle", true);
}

void StartuiCon::OnTitleAppeared() {
    Play(logoani.get(), "idle", true);
    SetActive(Startgame ? Startgame->gameObject() : nullptr, true);
    SetActive(parents_but.get(), true);
    if (engine::TrackEntry* button = Play(Startgame.get(), "chuxian", false))
        button->Complete += [this](engine::TrackEntry*) { OnStartButtonAppeared(); };
    PlaySound(kStartButtonSoundId);
}

void StartuiCon::OnStartButtonAppeared() { Play(Startgame.get(), "idle", true); }

void StartuiCon::UIUpdate(float, float) { debugTaps.Tick(engine::Time::time()); }

void StartuiCon::UIClose(bool, const std::any&) { Play(Startgame.get(), "chuxian", false); }

void StartuiCon::StartGame() {
    btn_sount();
    Play(Startgame.get(), "touch", false);
    GameEntry* entry = GameEntry::init();
    if (!entry) return;
    GameEntry::set_ChangeSceneId(kStartSceneId);
    entry->Adjust(Constant::AdjestEvent::EntersceneA_Event);
    entry->Adjust_user(Constant::AdjestEvent::EntersceneA_User);
}

void StartuiCon::OpenParents() {
    btn_sount();
    if (UIController* ui = UIController::init()) ui->openui("ParentSetui", "default", std::string());
}

void StartuiCon::ReopenNotice() { SetActive(alert_yinsi.get(), true); }

void StartuiCon::CancelNotice() {
    btn_sount();
    engine::Log::Info("Startui: the privacy notice was declined; the game quits.");
    engine::Engine::Current().Quit();
}

void StartuiCon::AcceptNotice() {
    if (close_state) return;
    close_state = true;
    if (SettingCon* settings = SettingCon::init()) settings->set_agree_PrivacyPolicy(1);
    btn_sount();
    engine::Transform* box = noticeBox_ ? noticeBox_->transform() : nullptr;
    if (!box) {
        engine::Log::Warning("Startui: the privacy notice has no box to shrink; it closes at once.");
        SetActive(alert_yinsi.get(), false);
        close_state = false;
        return;
    }
    box->SetLocalScale({1, 1, 1});
    engine::Tween::DOScale(box, 0, kNoticeCloseSeconds).SetEase(engine::Ease::InBack).OnComplete([this, box] {
        SetActive(alert_yinsi.get(), false);
        box->SetLocalScale({1, 1, 1});
        close_state = false;
    });
}

}  // namespace Game
