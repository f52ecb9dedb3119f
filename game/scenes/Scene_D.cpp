/*
 * Runs chapter D as timed steps over numbered scene objects. Start collects the objects and loads
 * the cast, then Initok picks a path from the story state: a fresh scene, everything shown, plot 7
 * after a won game, or plot 6 to retell the way into the game. Finished drawings arrive in
 * call_back, which counts them in drawoknums and at the fourth starts DrawOver_Show and with it
 * plot 1. The plots hand over by starting their successor, so a plot entered directly from Initok
 * must set up camera, backdrop and skeletons itself.
 */
#include "game/scenes/Scene_D.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameSound.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"

namespace Game {

STORY_REGISTER_COMPONENT(Scene_D);

namespace {

constexpr const char* kBaoSkin = "hl_yifu";
constexpr const char* kYangSkin = "hl_yitu";
constexpr const char* kXiongSkin = "hl_yifu";
constexpr const char* kNarratorSkin = "hl";
constexpr float kPlotCameraSize = 1.7f;
constexpr float kTourCameraSize = 3;
constexpr float kFlashSeconds = 1;
// The friends look on this long before the iris closes into the windmill game.
constexpr float kLookOnSeconds = 7;
constexpr int kWoodPop = 1074;

// Each drawable key, the hint target its frame sits at.
constexpr DrawingTask kDrawables[] = {{Scene_D::kChanging, 0}, {3, 2}, {4, 1}, {Scene_D::kChainStart, 3}};

// Keys, sounds, reaction (tap, loop afterwards, next state), in state; keys
// 1 and 2 answer "touch", then "idle", silently. The strawberry and the ice
// cream answer two ways in turn.
const TapTable kTaps = {{
    {{3}, {1082}, {"touch", "idle2", 1}},
    {{4}, {1080}, {"touch", "idle2", 2}, 1},
    {{4}, {1093}, {"touch2", "idle3", 1}, 2},
    {{5}, {1087}, {"touch", "idle3", 2}, 1},
    {{5}, {1087}, {"touch2", "idle2", 1}, 2},
    {{6}, {1092}},
    {{7}, {1095}},
    {{8}, {1096}},
    {{9}, {1098}},
    {{Scene_D::kChangedInto}, {1081}},
    {{13}, {1083}},
    {{11, 12, 14, 15, 16, 17}, {kWoodPop}},
}};

// The picture beside yang in plot 3 and the way it slides.
constexpr engine::Vector3 kSlidePicturePosition{0.4f, -0.07f, 4.72f};
constexpr float kSlidePictureScale = 1.2f;
constexpr float kSlideToX = -0.35f;
constexpr float kSlideSeconds = 1.5f;

// Where bao and yang stand side by side.
constexpr engine::Vector3 kPairBao{-0.81f, -1.96f, 5};
// The two places differ only in height: -2.26 for the "d09_2" pose of plot 5, -2.07 for the
// "d11_2" pose of plot 11.
constexpr engine::Vector3 kPairYangBefore{1.36f, -2.26f, 5.1f};
constexpr engine::Vector3 kPairYangAfter{1.36f, -2.07f, 5.1f};
constexpr float kPairScale = 0.3f;

// The food parade.
// The game's pictures are drawn shapes.
constexpr const char* kParadePicture = "d09.json";
constexpr engine::Vector3 kParadeStart{-2, 0, 0};
constexpr engine::Vector3 kParadeEnd{-23.6f, 0, 0};
// The container travels from x -2 to -23.6, which is 21.6 units in 12 s or 1.8 a second. That
// equals kFoodSpacing, so one food picture passes a given point each second; changing the spacing,
// the end or the time alone breaks this pace.
constexpr float kParadeSeconds = 12;
constexpr float kFoodZ = -1;

// The camera tour of the story into the mini-game.
constexpr CameraLeg kTour[] = {
    {{4.4f, -0.2f}, kTourCameraSize, 1.3f},
    {{3.8f, 1.9f}, kTourCameraSize, 1.3f},
    {{-4.2f, -0.58f}, kTourCameraSize, 2},
    {{0, 0}, StoryComm::kDesignCameraSize, 2.4f},
};

}  // namespace

// Filled in the constructor so that the skip is in place before Start and before Initok can enter
// any group.
Scene_D::Scene_D() { entranceStart = {{kBottomKey, kBottomEntranceSkip}}; }

// The story state, records and plot objects are taken before LoadCast, because its callback runs
// Initok, which relies on them. Without an object list only an error is logged: the cast still
// loads and the chapter still opens, so later code has to cope with missing records and plot
// objects.
void Scene_D::Start() {
    objlist = GetComponent<GameObjList>();
    if (SettingCon* settings = SettingCon::init()) _storystate = settings->GetStoryState();
    if (objlist) {
        TakeAnimatedObjects(*objlist, {.firstPosition = kFirstAnimated, .lastPosition = kLastAnimated,
                                       .drawingTasks = showdraw});
        TakePlotObjects(*objlist);
    } else {
        engine::Log::Error("Scene_D: the scene '{}' has no object list", name());
    }
    LoadCast({kBaoSkin, kYangSkin, kXiongSkin, kNarratorSkin}, [this](std::vector<std::any>&) { Initok(); });
    AssetUtility::ResetPos_bottom({kBottomKey}, SkeletonList);
}

// Missing parade pieces give a warning here and do not stop the chapter; StartFoodParade and plot
// 9 check the references again before using them.
void Scene_D::TakePlotObjects(GameObjList& objects) {
    // The parade's picture and container stay as the scene has them until the parade.
    image09 = objects.Get_GameObj(kImage09);
    list = objects.Get_GameObj(kList);
    if (!image09 || !list) engine::Log::Warning("Scene_D: the food parade's picture or container is missing");
    paopao = TakePlotAnimation(objects, kPaopao);
    plot003image = TakePlotObject(objects, kPlot003Image);
}

void Scene_D::Update() { Check_Update(); }

// The groups.

void Scene_D::interscene(int state) { EnterOrShowGroup(initlist, state, "idle", true); }

// Any state but 0 rebuilds the look the pictures have after drawing. Key 2 is hidden, since key 10
// stands in its place through drawovershow.
void Scene_D::showdraw_item(int state) {
    if (state == 0) {
        EnterGroup(showdraw, "");
        return;
    }
    for (int key : showdraw) {
        AniData* record = Record(key);
        if (!record) continue;
        // State 1 is what the first kTaps rows of keys 4 and 5 ask for, so their first tap answers
        // with "touch". It is set on the hidden key 2 as well.
        record->state = 1;
        if (key == kChanging) {
            SetActive(record->obj(), false);
            continue;
        }
        SetActive(record->obj(), true);
        // The loops match state 1 in kTaps: key 4 returns to state 1 with "idle3", key 5 with
        // "idle2". Any other loop here would change after the first full round of taps.
        record->play_ani(key == 4 ? "idle3" : "idle2", true);
    }
}

void Scene_D::showdraw_other(int state) { EnterOrShowGroup(showitem, state, "", true); }

void Scene_D::showdrawover_item() { ShowGroup(drawovershow, "idle", true); }

void Scene_D::ShowAllGroups() {
    interscene(1);
    showdraw_item(1);
    showdraw_other(1);
    showdrawover_item();
}

void Scene_D::Initok() {
    OpenByStoryState({.fresh =
                          [this] {
                              interscene(0);
                              showdraw_item(0);
                          },
                      .finished = [this] { ShowAllGroups(); },
                      .afterGame = [this] { return IE_Plot_7_Gameback(); },
                      .intoGameAgain = [this] { return IE_Plot_6(); }});
}

// Taps and drawings.

void Scene_D::ani_click(engine::GameObject* go, engine::PointerEventData&) {
    AniData* record = TakeTap(go);
    if (!record || OpenIfUntraced(*record, go, kDrawables)) return;
    React(*record, kTaps);
}

// A call without a matching record returns before the count, so it cannot bring the story closer.
void Scene_D::call_back(std::vector<std::any>& arr) {
    AniData* record = TakeFinishedDrawing(arr);
    if (!record) return;
    ++drawoknums;
    BringOut(record->id);
    // The equality holds once as the counter climbs, at 4, so a further finished drawing would not
    // start the story a second time.
    if (drawoknums == kDrawings) {
        Check_Draw_end();
        StartSequence(DrawOver_Show());
    }
}

void Scene_D::BringOut(int key) {
    // Marked before the record is looked up, so the hint is settled even if the record is missing.
    // Keys and hint targets are numbered differently: key 4 belongs to target 1, key 3 to target
    // 2.
    MarkHintDone(HintTargetOf(kDrawables, key));
    AniData* record = Record(key);
    if (!record) return;
    switch (key) {
        case kChanging:
            SetActive(record->obj(), false);
            ShowRecord(kChangedInto, true);
            if (AniData* changed = Record(kChangedInto)) changed->play_ani("touch", false);
            break;
        case kChainStart:
            record->play_ani("idle2", true);
            // kChain together with kChangedInto makes up drawovershow, the group that
            // ShowAllGroups uses to show the same result on a later visit. A key added to one list
            // belongs in the other too.
            for (int next : kChain) {
                ShowRecord(next, true);
                if (AniData* shown = Record(next)) shown->play_ani("idle", true);
            }
            break;
        default: record->play_ani("touch", false); break;
    }
}

engine::Sequence Scene_D::DrawOver_Show() {
    showdraw_other(0);
    // A fixed time that is not tied to the entrances: a longer entrance among showitem needs a
    // longer wait, or plot 1 starts over it.
    co_await engine::Wait(6);
    StartSequence(IE_Plot_1());
}

// Neither friend is hidden afterwards. Both callers are followed by a plot that calls ReSet_Rol
// and LoopFriends for the whole cast.
void Scene_D::PairUp(std::string_view baoAnimation, engine::Vector3 yangPosition, std::string_view yangAnimation) {
    Place(bao.get(), kPairBao, kPairScale);
    Play(bao.get(), baoAnimation, false);
    Place(yang.get(), yangPosition, kPairScale);
    Play(yang.get(), yangAnimation, false);
}

// To the windmill game.

engine::Sequence Scene_D::IE_Plot_1() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(false, true);
    GameSound::PlayPlot(1078);
    // The narrator's visit runs beside the camera tour, and it is the visit that leads on to plot
    // 2. The end of the tour starts nothing, so the tour should fit within the visit.
    StartSequence(IE_Plot_1_01());
    co_await IE_CameraTour(kTour);
}

engine::Sequence Scene_D::IE_Plot_1_01() {
    co_await IE_NarratorVisit(8.9f);
    StartSequence(IE_Plot_2());
}

engine::Sequence Scene_D::IE_Plot_2() {
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    CloseUp(bao.get(), &StoryComm::Plot_baozi, 1079, "d09_1");
    co_await engine::Wait(6.5f);
    FadeOut(bao.get());
    StartSequence(IE_Plot_3());
}

engine::Sequence Scene_D::IE_Plot_3() {
    // Runs beside this plot on its own clock: the picture appears at 1 s, yang is hidden and the
    // slide starts at 2 s, and the slide ends at 3.5 s. The 4.5 s wait below leaves the picture at
    // rest for one more second before it is hidden.
    StartSequence(IE_Plot_3_01());
    CloseUp(yang.get(), &StoryComm::Plot_yang_D, 1080, "d09_1");
    co_await engine::Wait(4.5f);
    SetActive(plot003image.get(), false);
    StartSequence(IE_Plot_4());
}

engine::Sequence Scene_D::IE_Plot_3_01() {
    co_await engine::Wait(1);
    if (plot003image) {
        plot003image->transform()->SetLocalPosition(kSlidePicturePosition);
        ShowPicture(plot003image.get(), kSlidePictureScale, kSlidePictureScale);
    }
    co_await engine::Wait(1);
    Hide(yang.get());
    if (plot003image) engine::Tween::DOMoveX(plot003image->transform(), kSlideToX, kSlideSeconds);
}

engine::Sequence Scene_D::IE_Plot_4() {
    alpha_white_state(true, true);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong, 1081, "d09_1");
    // The bubble shows "xi" from 6 to 9 s and "hu" from 9 to 12 s, then hides, 1.5 s before xiong
    // fades at 13.5 s. Its three waits must add up to less than this plot's wait, or the bubble
    // reaches into plot 5.
    StartSequence(IE_Plot_4_01());
    co_await engine::Wait(13.5f);
    FadeOut(xiong.get());
    StartSequence(IE_Plot_5());
}

engine::Sequence Scene_D::IE_Plot_4_01() {
    co_await engine::Wait(6);
    if (paopao) paopao->gameObject()->SetActive(true);
    Play(paopao.get(), "xi", true);
    co_await engine::Wait(3);
    Play(paopao.get(), "hu", true);
    co_await engine::Wait(3);
    Hide(paopao.get());
}

engine::Sequence Scene_D::IE_Plot_5() {
    alpha_white_state(true, true);
    GameSound::PlayPlot(1082);
    GameSound::PlayPlot(1083);
    PairUp("d09_2", kPairYangBefore, "d09_2");
    co_await engine::Wait(3);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_6());
}

// Reached from plot 5 and also straight from Initok when the way into the game is told again, so
// it cannot count on anything plots 1 to 5 have set.
engine::Sequence Scene_D::IE_Plot_6() {
    co_await engine::Wait(0);
    paseAllSkeleton(true, SkeletonList);
    GameSound::PlayPlot(1085);
    alpha_white_state(false, true);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("d_pangbai");
    StartSequence(IE_Plot_BlockMask(kLookOnSeconds));
}

// Back from the won game.

engine::Sequence Scene_D::IE_Plot_7_Gameback() {
    co_await engine::Wait(0);
    // The matching call with false comes at the end of plot 12, so a new way out of this chain of
    // plots must make that call too.
    paseAllSkeleton(true, SkeletonList);
    alpha_white_state(true, true);
    SetCamera({0, 0}, kPlotCameraSize, 0, 0);
    CloseUp(yang.get(), &StoryComm::Plot_yang_D, 1090, "d11_1");
    co_await engine::Wait(5);
    FadeOut(yang.get());
    StartSequence(IE_Plot_8());
}

engine::Sequence Scene_D::IE_Plot_8() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong, 1091, "d11_1");
    co_await engine::Wait(5);
    Hide(xiong.get());
    StartSequence(IE_Plot_9());
}

// Wraps after kFoodKinds: index 0 gives "cjf_sc_1", 11 gives "cjf_sc_12", 12 gives "cjf_sc_1"
// again and 17 gives "cjf_sc_6". The index must not be negative.
std::string Scene_D::FoodPicture(int index) { return fmt::format("cjf_sc_{}", index % kFoodKinds + 1); }

engine::Sequence Scene_D::IE_Plot_9() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1092);
    StartFoodParade();
    co_await engine::Wait(1);
    if (list)
        engine::Tween::DOLocalMove(list->transform(), kParadeEnd, kParadeSeconds).SetEase(engine::Ease::Linear);
    // With the second before it, the container is hidden 12 s after the layout, while the 12 s
    // move that began at 1 s would run until 13 s.
    co_await engine::Wait(11);
    SetActive(list.get(), false);
    HidePicture(image09.get());
    StartSequence(IE_Plot_10());
}

void Scene_D::StartFoodParade() {
    // Only the layout is skipped; plot 9 keeps its sound and its waits, so the story goes on at
    // the same pace.
    if (!image09 || !list) {
        engine::Log::Warning("Scene_D: the food parade has no picture or container");
        return;
    }
    if (auto* renderer = image09->GetComponent<engine::SpriteRenderer>())
        renderer->set_sprite(engine::Sprite::Load(AssetUtility::images_plot(kParadePicture)));
    // The same scale is given as start and end, so the picture keeps the size it has in the scene
    // instead of growing.
    const float scale = image09->transform()->localScale().x;
    ShowPicture(image09.get(), scale, scale);
    list->transform()->SetLocalPosition(kParadeStart);
    list->SetActive(true);
    for (int index = 0; index < kFoodPictures; ++index) {
        // A picture that can not be read (Load logs it) leaves its place in the parade empty.
        if (auto sprite = engine::Sprite::Load(AssetUtility::images_food(FoodPicture(index) + ".json")))
            PlaceFoodPicture(index, std::move(sprite));
    }
}

// Needs a live `list`, which StartFoodParade has checked. The food becomes a child of it, so
// moving or hiding the container does the same to the whole row.
void Scene_D::PlaceFoodPicture(int index, std::shared_ptr<engine::Sprite> picture) {
    engine::GameObject* food = list->world()->CreateGameObject(FoodPicture(index), list->transform());
    auto* renderer = food->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(std::move(picture));
    // The food sorts with the parade's picture and stands in front of it.
    if (auto* backdrop = image09 ? image09->GetComponent<engine::SpriteRenderer>() : nullptr) {
        // Layer and order are copied so that kFoodZ alone decides what is in front.
        renderer->sortingLayerName = backdrop->sortingLayerName;
        renderer->sortingOrder = backdrop->sortingOrder;
    }
    // Index 0 sits at the container's origin and index 17 at x 30.6, so with the container at x -2
    // the row begins at -2 and reaches 28.6.
    food->transform()->SetLocalPosition({float(index) * kFoodSpacing, 0, kFoodZ});
    food->transform()->SetLocalScale({kFoodScale, kFoodScale, kFoodScale});
}

engine::Sequence Scene_D::IE_Plot_10() {
    co_await engine::Wait(0);
    CloseUp(xiong.get(), &StoryComm::Plot_xiong, 1093, "d09_1");
    co_await engine::Wait(3.6f);
    Hide(xiong.get());
    StartSequence(IE_Plot_11());
}

engine::Sequence Scene_D::IE_Plot_11() {
    co_await engine::Wait(0);
    GameSound::PlayPlot(1094);
    GameSound::PlayPlot(1095);
    PairUp("d11", kPairYangAfter, "d11_2");
    co_await engine::Wait(2);
    Do_alpha(kFlashSeconds);
    StartSequence(IE_Plot_12());
}

engine::Sequence Scene_D::IE_Plot_12() {
    co_await engine::Wait(0);
    alpha_white_state(false, true);
    GameSound::PlayPlot(1096);
    ReSet_Rol(true, kAllRoles);
    SetCamera({0, 0}, kDesignCameraSize, 0, 3);
    LoopFriends("daiji");
    co_await engine::Wait(6.5f);
    Do_alpha(kFlashSeconds);
    // Undoes the call with true from plot 7 before the narrator closes the chapter. This path ends
    // in the scene and does not lead into a game.
    paseAllSkeleton(false, SkeletonList);
    StartSequence(IE_Show_xueqiao());
}

}  // namespace Game
