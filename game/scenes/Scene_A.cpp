#include "game/scenes/Scene_A.h"

#include <algorithm>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/sound/SoundManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/core/SoundExtension.h"
#include "game/story/AniAlpha.h"
#include "game/story/AniAlphaShow.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameCamera.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_A);

namespace {

namespace Events = Constant::AdjestEvent;

constexpr int kChapterA = 4;
constexpr const char* kSkin = "duifu";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kFlashSeconds = 1;
// A friend leaving a plot drops to this opacity and vanishes.
constexpr float kFadeOutAlpha = 0.2f;
constexpr int kEntranceSound = 1039;
constexpr int kIrisSound = 1147;
constexpr int kFanfare = 1166;

// Keys of the scene's own animated objects that the plots move.
constexpr int kFriendsHouse = 2;
constexpr int kBalloon = 3;  // stays still until the opening story has been told
constexpr int kPhotoStudio = 5;
constexpr int kTownSign = 14;  // its skins carry the writing of each language
constexpr int kHomeHouse = 15;
constexpr int kFestiveBurst = 16;
constexpr int kWelcomeArch = 23;

// What a tap on a scene object does in the state its record is in.
struct TapReaction {
    std::string_view tap;
    std::string_view loop;  // empty: the tap's last pose stays
    int nextState;
};

constexpr TapReaction kDefaultTap{"touch", "idle", 1};

struct TapRow {
    std::vector<int> keys;
    int sound;
    TapReaction inState1;
    TapReaction inState2;
};

const std::vector<TapRow>& TapTable() {
    static const std::vector<TapRow> rows{
        {{2}, 1027, kDefaultTap, kDefaultTap},
        {{3}, 1036, {"touch", "idle", 2}, {"touch2", "idle2", 1}},
        {{4}, 1037, kDefaultTap, kDefaultTap},
        {{5, 6, 7, 11, 23, 25}, 1029, kDefaultTap, kDefaultTap},
        {{9}, 1029, {"touch2", "idle", 2}, {"touch2", "idle2", 1}},
        {{10}, 1033, kDefaultTap, kDefaultTap},
        {{14}, 1034, kDefaultTap, kDefaultTap},
        {{8, 17, 18, 19, 20}, 1035, {"touch", "", 2}, {"touch2", "idle", 1}},
        {{21, 22}, 1029, {"touch", "idle", 2}, {"touch", "idle2", 1}},
        {{24}, 1029, {"touch", "idle", 2}, {"touch2", "idle", 1}},
    };
    return rows;
}

const TapRow* TapRowOf(int key) {
    for (const TapRow& row : TapTable())
        if (std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end()) return &row;
    return nullptr;
}

engine::GameObject* ObjectOf(engine::Component* component) { return component ? component->gameObject() : nullptr; }

void SetTimeScale(AniData* record, float scale) {
    if (record && record->ani) record->ani->timeScale = scale;
}

void MoveLocalXY(engine::GameObject* obj, float x, float y) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    t->SetLocalPosition({x, y, t->localPosition().z});
}

}  // namespace

void Scene_A::Start() {
    objlist = GetComponent<GameObjList>();
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->storyastate();
    if (objlist) {
        TakeAnimatedObjects(*objlist);
        TakePlotObjects(*objlist);
    } else {
        engine::Log::Error("Scene_A: the scene '{}' has no object list", name());
    }
    LoadCharacters();
    PinToScreenEdges();
}

void Scene_A::TakeAnimatedObjects(GameObjList& list) {
    for (int key = kFirstAnimated; key <= kLastAnimated; ++key) {
        engine::GameObject* obj = list.Get_GameObj(key);
        auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton) {
            engine::Log::Warning("Scene_A: object list position {} holds no animated object", key);
            continue;
        }
        AniData record;
        record.id = key;
        record.state = 1;
        record.objname = obj->name();
        record.ani = skeleton;
        obj->SetActive(false);
        const bool tappable = record.Has_Ani("touch") || record.Has_Ani("touch2");
        SkeletonList[key] = std::move(record);
        if (!tappable) continue;
        if (EventTriggerListener* listener = EventTriggerListener::GetListener(obj))
            listener->onPointerClick +=
                [this](engine::GameObject* go, engine::PointerEventData& data) { ani_click(go, data); };
    }
}

void Scene_A::TakePlotObjects(GameObjList& list) {
    auto skeletonAt = [&list](int index) {
        engine::GameObject* obj = list.Get_GameObj(index);
        auto* skeleton = obj ? obj->GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (!skeleton) engine::Log::Warning("Scene_A: object list position {} holds no animated object", index);
        return skeleton;
    };
    plot002 = skeletonAt(kPlot002);
    plot004 = skeletonAt(kPlot004);
    p008_1 = list.Get_GameObj(kPicture1);
    p008_2 = list.Get_GameObj(kPicture2);
    plot1bg = list.Get_GameObj(kPlot1Backdrop);
    for (engine::GameObject* obj : {ObjectOf(plot002.get()), ObjectOf(plot004.get()), p008_1.get(), p008_2.get(),
                                    plot1bg.get()})
        SetActive(obj, false);
}

void Scene_A::LoadCharacters() {
    LoadMask();
    Load_Bg_alpha_waite();
    Load_alpha();
    const LoadCommonCallback callBack = [this](std::vector<std::any>& arr) { LoadCallBack(arr); };
    std::vector<std::any> arr;
    for (int role : {kBao, kYang, kXiong}) {
        arr.clear();
        arr.emplace_back(std::string(kSkin));
        arr.emplace_back(role);
        Load_Role(arr, callBack);
    }
    arr.clear();
    arr.emplace_back(std::string(kSkin));
    Load_xueqiao(arr, callBack);
}

void Scene_A::PinToScreenEdges() {
    AssetUtility::ResetPos_bottom({10, 11, kTownSign}, SkeletonList);
    // The sky's pieces hang from the top edge where they were drawn, so they
    // move up by as much as the fitted view grows.
    const float growth = GameCamera::FittedSize() - GameCamera::kDesignSize;
    for (int key : {12, 13}) {
        if (engine::GameObject* obj = RecordObject(key)) {
            engine::Transform* t = obj->transform();
            engine::Vector3 p = t->localPosition();
            p.y += growth;
            t->SetLocalPosition(p);
        }
    }
}

void Scene_A::Update() { Check_Update(); }

void Scene_A::LoadCallBack(std::vector<std::any>&) {
    Initok();
    Lang();
}

void Scene_A::Lang() {
    AniData* sign = Record(kTownSign);
    if (!sign || !sign->ani) return;
    std::string skin;
    if (AssetUtility::Lang == "zh") skin = "zhcn";
    if (AssetUtility::Lang == "en") skin = "en";
    if (skin.empty()) return;
    sign->ani->initialSkinName = skin;
    sign->ani->Initialize(true);
}

void Scene_A::interscene(bool show) {
    for (auto& [key, record] : SkeletonList) {
        if (std::find(endshow.begin(), endshow.end(), key) != endshow.end()) continue;
        SetActive(record.obj(), show);
        if (show) record.play_ani("idle", true);
    }
    if (!show) return;
    if (AniData* balloon = Record(kBalloon)) {
        balloon->play_ani("idle", false);
        SetTimeScale(balloon, 0);
    }
    PlaySoundId(kEntranceSound);
}

void Scene_A::Initok() {
    CloseLoadUI();
    SettingCon* settings = SettingCon::init();
    if (!settings) return;
    StoryuiCon* hud = StoryuiCon::init.get();
    if (settings->isNewPlayer() == 1) {
        if (hud)
            hud->show_right_but(true, false);
        else
            engine::Log::Warning("Scene_A: there is no story HUD to show the next chapter button");
    }
    if (settings->storyoverToA() == 1) {
        settings->set_storyoverToA(0);
        interscene(true);
        ShowRecord(kFriendsHouse, false);
        ShowRecord(kHomeHouse, true);
        if (xueqiao) {
            xueqiao->gameObject()->SetActive(true);
            xueqiao->state()->SetAnimation(0, "idle2", true);
        }
        Add_xueqiao_click();
        if (UIController* ui = UIController::init())
            ui->openui("changestoryui", "default", std::any(std::vector<std::any>{std::any(1)}));
        return;
    }
    if (settings->storyFtoAstate() == 1) {
        settings->set_storyFtoAstate(0);
        interscene(true);
        ShowRecord(kFriendsHouse, false);
        ShowRecord(kHomeHouse, true);
        StartSequence(IE_Plot_11(), "IE_Plot_11");
        if (GameEntry* entry = GameEntry::init()) {
            entry->Adjust(Events::BacksceneA_Event);
            entry->Adjust_user(Events::BacksceneA_User);
        }
        return;
    }
    switch (_storystate) {
        case Constant::StoryState::ReStart:
            interscene(true);
            StartSequence(IE_Start_Plot(), "IE_Start_Plot");
            break;
        case Constant::StoryState::GameBack:
        case Constant::StoryState::GameBack_Er:
            interscene(true);
            StartSequence(IE_Plot_12(), "IE_Plot_12");
            settings->set_isNewPlayer(1);
            break;
        default: break;
    }
}

AniData* Scene_A::Record(int key) {
    auto found = SkeletonList.find(key);
    if (found != SkeletonList.end()) return &found->second;
    engine::Log::Warning("Scene_A: there is no animated object {}", key);
    return nullptr;
}

engine::GameObject* Scene_A::RecordObject(int key) {
    AniData* record = Record(key);
    return record ? record->obj() : nullptr;
}

void Scene_A::ShowRecord(int key, bool show) { SetActive(RecordObject(key), show); }

void Scene_A::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    if (!go) return;
    auto found = std::find_if(SkeletonList.begin(), SkeletonList.end(),
                              [go](const auto& entry) { return entry.second.objname == go->name(); });
    if (found == SkeletonList.end() || found->first <= 0) return;
    AniData& record = found->second;
    if (record.isClick) return;
    if (GameEntry* entry = GameEntry::init()) entry->Adjust(Events::Interactivescene_click);
    record.isClick = true;

    const TapRow* row = TapRowOf(record.id);
    TapReaction reaction = kDefaultTap;
    if (row && record.state == 1) reaction = row->inState1;
    if (row && record.state == 2) reaction = row->inState2;
    if (row) PlaySoundId(row->sound);

    record.play_ani(reaction.tap, false);
    StartSequence(IE_TouchAni_end(record.id, record.getanitimes(reaction.tap), std::string(reaction.loop),
                                  reaction.nextState),
                  "IE_TouchAni_end");
}

engine::Sequence Scene_A::IE_TouchAni_end(int key, float seconds, std::string loop, int nextState) {
    co_await engine::Wait(seconds);
    AniData* record = Record(key);
    if (!record) co_return;
    if (!loop.empty()) record->play_ani(loop, true);
    record->state = nextState;
    record->isClick = false;
}

void Scene_A::PlaySound(const std::string& resname) {
    framework::SoundManager* sound = GameEntry::Sound();
    if (!sound) {
        engine::Log::Warning("Scene_A: there is no sound service to play '{}'", resname);
        return;
    }
    sound->PlaySound(SoundExtension::SoundPath(resname), "Sound", SoundExtension::kSoundLoadPriority);
}

void Scene_A::Play(engine::SkeletonAnimation* target, const char* animation, bool loop) {
    if (target) target->state()->SetAnimation(0, animation, loop);
}

void Scene_A::ShowPlotAnimation(engine::SkeletonAnimation* target, const char* animation) {
    if (!target) return;
    target->gameObject()->SetActive(true);
    Play(target, animation, false);
}

void Scene_A::FadeOut(engine::SkeletonAnimation* target) {
    if (target) target->gameObject()->GetOrAddComponent<AniAlpha>()->SetAlpha(kFadeOutAlpha);
}

void Scene_A::HideFriends() {
    for (engine::SkeletonAnimation* friendOnStage : {bao.get(), xiong.get(), yang.get()})
        SetActive(ObjectOf(friendOnStage), false);
}

void Scene_A::LoopFriends(const char* animation) {
    for (engine::SkeletonAnimation* friendOnStage : {yang.get(), xiong.get(), bao.get()})
        Play(friendOnStage, animation, true);
}

void Scene_A::ShowPicture(engine::GameObject* picture, bool grow) {
    if (!picture) return;
    auto* colored = picture->GetComponent<engine::Colored>();
    picture->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    if (colored) {
        engine::Color c = colored->color();
        c.a = 0;
        colored->set_color(c);
    }
    picture->SetActive(true);
    if (colored) engine::Tween::DOFade(colored, 1, 1);
    if (grow) engine::Tween::DOScale(picture->transform(), 0.9f, 1);
}

void Scene_A::HidePicture(engine::GameObject* picture) {
    if (!picture) return;
    auto* colored = picture->GetComponent<engine::Colored>();
    if (!colored) {
        picture->SetActive(false);
        return;
    }
    engine::Tween::DOFade(colored, 0, 0.5f).OnComplete([shown = engine::WeakRef<engine::GameObject>(picture)] {
        if (shown) shown->SetActive(false);
    });
}

// The opening story.

engine::Sequence Scene_A::IE_Start_Plot() {
    alpha_white_state(false, true);
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    StartSequence(IE_Plot_1(), "IE_Plot_1");
}

engine::Sequence Scene_A::IE_Plot_1() {
    co_await engine::Wait(0);
    SetActive(plot1bg.get(), true);
    SetTimeScale(Record(kFriendsHouse), 1);
    SetCamera({-6.9f, 0.5f}, kPlotCameraSize, 0, 0);
    StartSequence(IE_Plot_1_01(), "IE_Plot_1_01");
    PlaySound("Mainflow_01");
    if (AniData* house = Record(kFriendsHouse)) house->play_ani("touch3", false);
    co_await engine::Wait(4);
    if (Mask)
        Mask->Setval(0.48f, 0.44f, 1, [mask = Mask] {
            if (!mask) return;
            MoveLocalXY(mask->gameObject(), 0, 0);
            mask->gameObject()->SetActive(false);
        });
    co_await engine::Wait(2.5f);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_2(), "IE_Plot_2");
}

engine::Sequence Scene_A::IE_Plot_1_01() {
    co_await engine::Wait(0);
    if (Mask)
        Mask->Setval(0.45f, 0.48f, 0, [mask = Mask] {
            if (!mask) return;
            MoveLocalXY(mask->gameObject(), -6.9f, 0.5f);
            mask->gameObject()->SetActive(true);
        });
}

engine::Sequence Scene_A::IE_Plot_2() {
    co_await engine::Wait(0);
    SetActive(plot1bg.get(), false);
    PlaySoundId(1030);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    ShowPlotAnimation(plot004.get(), "A_002-004");
    PlaySoundId(1163);
    co_await engine::Wait(2.2f);
    StartSequence(IE_Plot_3(), "IE_Plot_3");
}

engine::Sequence Scene_A::IE_Plot_3() {
    co_await engine::Wait(0);
    PlayPlotSoundId(1013);
    co_await engine::Wait(3);
    PlayPlotSoundId(1014);
    co_await engine::Wait(4);
    FadeOut(plot004.get());
    StartSequence(IE_Plot_4(), "IE_Plot_4");
}

engine::Sequence Scene_A::IE_Plot_4() {
    co_await engine::Wait(0);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_5(), "IE_Plot_5");
}

engine::Sequence Scene_A::IE_Plot_5() {
    co_await engine::Wait(0);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 0);
    PlayPlotSoundId(1017);
    LoopFriends("a_005");
    StartSequence(IE_Plot_5_01(), "IE_Plot_5_01");
    co_await engine::Wait(9.2f);
    SetActive(plot1bg.get(), false);
    StartSequence(IE_Plot_6(), "IE_Plot_6");
}

engine::Sequence Scene_A::IE_Plot_5_01() {
    co_await engine::Wait(3.5f);
    SetActive(plot1bg.get(), true);
    HideFriends();
    SetCamera({-7.07f, -0.22f}, kPlotCameraSize, 0, 0.5f);
    co_await engine::Wait(0.5f);
    if (AniData* home = Record(kHomeHouse)) {
        home->play_ani("idle", true);
        if (engine::GameObject* obj = home->obj()) obj->GetOrAddComponent<AniAlphaShow>()->SetAlpha_show(1);
    }
    co_await engine::Wait(1.5f);
    StartSequence(IE_Plot_5_02(), "IE_Plot_5_02");
}

engine::Sequence Scene_A::IE_Plot_5_02() {
    co_await engine::Wait(1);
    if (engine::GameObject* home = RecordObject(kHomeHouse)) home->GetOrAddComponent<AniAlphaShow>()->SetAlpha_hide(1);
}

engine::Sequence Scene_A::IE_Plot_6() {
    co_await engine::Wait(0);
    PlayPlotSoundId(1018);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    Plot_yang();
    Play(yang.get(), "a01_2", false);
    co_await engine::Wait(5.5f);
    FadeOut(yang.get());
    StartSequence(IE_Plot_7(), "IE_Plot_7");
}

engine::Sequence Scene_A::IE_Plot_7() {
    co_await engine::Wait(0);
    PlayPlotSoundId(1019);
    Plot_xiong();
    Play(xiong.get(), "a_007", false);
    co_await engine::Wait(3);
    PlayPlotSoundId(1020);
    co_await engine::Wait(1.5f);
    FadeOut(xiong.get());
    StartSequence(IE_Plot_7_1(), "IE_Plot_7_1");
}

engine::Sequence Scene_A::IE_Plot_7_1() {
    alpha_white_state(false, true);
    co_await engine::Wait(0);
    ShowPicture(p008_1.get(), true);
    co_await engine::Wait(3.5f);
    HidePicture(p008_1.get());
    ShowPicture(p008_2.get(), false);
    co_await engine::Wait(3.5f);
    HidePicture(p008_2.get());
    StartSequence(IE_Plot_8(), "IE_Plot_8");
}

engine::Sequence Scene_A::IE_Plot_8() {
    co_await engine::Wait(0);
    PlaySoundId(kIrisSound);
    ShowPlotAnimation(plot002.get(), "A_08");
    co_await engine::Wait(3.9f);
    SetActive(ObjectOf(plot002.get()), false);
    StartSequence(IE_Plot_9(), "IE_Plot_9");
}

engine::Sequence Scene_A::IE_Plot_9() {
    co_await engine::Wait(0);
    PlayPlotSoundId(1021);
    Plot_baozi();
    Play(bao.get(), "a_009", false);
    co_await engine::Wait(3);
    PlayPlotSoundId(1022);
    co_await engine::Wait(3);
    Do_alpha(kFlashSeconds);
    SetActive(ObjectOf(bao.get()), false);
    StartSequence(IE_Plot_9_01(), "IE_Plot_9_01");
}

engine::Sequence Scene_A::IE_Plot_9_01() {
    co_await engine::Wait(0);
    paseAllSkeleton(false, SkeletonList);
    SetTimeScale(Record(kBalloon), 1);
    if (AniData* house = Record(kFriendsHouse)) house->play_ani("idle", true);
    ShowPlotAnimation(plot002.get(), "A_09");
    co_await engine::Wait(5);
    SetActive(ObjectOf(plot002.get()), false);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Show_xueqiao(), "IE_Show_xueqiao");
}

// On to the photo booth.

engine::Sequence Scene_A::IE_Plot_11() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    if (AniData* studio = Record(kPhotoStudio)) studio->play_ani("idle2", true);
    if (AniData* balloon = Record(kBalloon)) {
        balloon->play_ani("idle2", false);
        SetTimeScale(balloon, 0);
    }
    if (AniData* arch = Record(kWelcomeArch)) {
        SetActive(arch->obj(), true);
        arch->play_ani("idle", true);
    }
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 0);
    PlayPlotSoundId(1026);
    LoopFriends("a01_1");
    StartSequence(IE_Plot_11_002(), "IE_Plot_11_002");
    co_await engine::Wait(5.5f);
    HideFriends();
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_14(), "IE_Plot_14");
}

engine::Sequence Scene_A::IE_Plot_11_002() {
    co_await engine::Wait(0);
    PlaySoundId(kFanfare);
    if (AniData* burst = Record(kFestiveBurst)) {
        SetTimeScale(burst, 1);
        SetActive(burst->obj(), true);
        burst->play_ani("ruchang", true);
    }
    co_await engine::Wait(1.4f);
    PlaySoundId(kFanfare);
    co_await engine::Wait(1.4f);
    ShowRecord(kFestiveBurst, false);
}

engine::Sequence Scene_A::IE_Plot_14() {
    co_await engine::Wait(0);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    PlayPlotSoundId(1029);
    Plot_xiong();
    Play(xiong.get(), "end", false);
    co_await engine::Wait(4.4f);
    FadeOut(xiong.get());
    GameEntry::set_ChangeSceneId(GameEntry::NowSceneId() + 1);
}

// Back from the photo booth.

engine::Sequence Scene_A::IE_Plot_12() {
    alpha_white_state(true, true);
    co_await engine::Wait(0);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    PlayPlotSoundId(1027);
    Plot_baozi();
    Play(bao.get(), "a01_2", false);
    co_await engine::Wait(3);
    FadeOut(bao.get());
    StartSequence(IE_Plot_13(), "IE_Plot_13");
}

engine::Sequence Scene_A::IE_Plot_13() {
    co_await engine::Wait(0);
    PlayPlotSoundId(1028);
    Plot_yang();
    Play(yang.get(), "a17", false);
    co_await engine::Wait(5);
    FadeOut(yang.get());
    StartSequence(IE_Plot_11_01(), "IE_Plot_11_01");
}

engine::Sequence Scene_A::IE_Plot_11_01() {
    co_await engine::Wait(0);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    PlaySoundId(kIrisSound);
    PlayPlotSoundId(1171);
    ShowPlotAnimation(plot002.get(), "A_08");
    co_await engine::Wait(12.3f);
    PlayMusicId(1165);
    if (!plot002) co_return;
    if (EventTriggerListener* listener = EventTriggerListener::GetListener(plot002->gameObject()))
        listener->onPointerClick +=
            [this](engine::GameObject* go, engine::PointerEventData& data) { plot002_ani_click(go, data); };
    Play(plot002.get(), "jiangpai  idle", true);
}

void Scene_A::plot002_ani_click(engine::GameObject*, engine::PointerEventData&) {
    if (closestate) return;
    closestate = true;
    if (GameEntry* entry = GameEntry::init()) entry->Adjust(Events::Pass_level_Click);
    PlaySoundId(kFanfare);
    Play(plot002.get(), "jiangpai touch", false);
    engine::Tween::DOLocalMoveZ(transform(), 0, 3).OnComplete([self = engine::WeakRef<Scene_A>(this)] {
        if (self) self->StartSequence(self->IE_Plot_BlockMask(), "IE_Plot_BlockMask");
    });
}

engine::Sequence Scene_A::IE_Plot_BlockMask() {
    co_await engine::Wait(0.5f);
    PlaySoundId(kIrisSound);
    if (Mask) {
        Mask->gameObject()->SetActive(true);
        Mask->Setval(0.45f, 0.52f, 2);
    }
    co_await engine::Wait(2);
    StartSequence(IE_Plot_GotoStart(), "IE_Plot_GotoStart");
}

engine::Sequence Scene_A::IE_Plot_GotoStart() {
    co_await engine::Wait(0);
    if (SettingCon* settings = SettingCon::init()) settings->set_storyoverToA(1);
    GameEntry::set_ChangeSceneId(kChapterA);
    GameEntry::set_ChangeScene(true);
}

}  // namespace Game
