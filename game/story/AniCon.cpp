/*
 * Plays the big character's animations on track 0 of its skeleton. Taps and send-offs both go
 * through ID_baozi_playani, which waits a moment, plays the animation and adds a listener that
 * brings the standing loop back. play_ani and the fixed poses add no such listener, so what they
 * start is not followed by standing on their account. A send-off also opens the curtain, after a
 * fixed wait and not on the animation's completion.
 */
#include "game/story/AniCon.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/story/SkeletonFun.h"
#include "game/ui/UIController.h"

namespace Game {

STORY_REGISTER_COMPONENT(AniCon);

namespace {
// Lets the tap or menu choice that triggered it finish its frame first.
constexpr float kStartDelay = 0.001f;
constexpr int kFirstTap = 4;
constexpr int kLastTap = 8;

struct SendOff {
    int animation;  // -1 for none
    float wait;
};

// A type not listed here gets no send-off animation, and its curtain comes after 1 s.
SendOff SendOffFor(std::string_view type) {
    if (type == "Game" || type == "Theater") return {10, 5};
    if (type == "Pain") return {11, 6};
    if (type == "_Story_C") return {9, 3};
    return {-1, 1};
}
}  // namespace

engine::SkeletonInstance* AniCon::ani() const { return SkeletonFun::Find(gameObject()); }

const std::vector<const engine::Animation*>& AniCon::Anilist() {
    // Filled on first use and then kept for the component's life; while it is empty, each call
    // tries again.
    if (anilist.empty()) anilist = SkeletonFun::Animations(ani());
    return anilist;
}

float AniCon::getanitimes(std::string_view name) {
    const engine::Animation* found = SkeletonFun::Named(Anilist(), name);
    return found ? found->duration : 0;
}

float AniCon::getanitimes_index(int index) {
    if (index < 0 || index >= int(Anilist().size())) return 0;
    return Anilist()[size_t(index)]->duration;
}

const engine::Animation* AniCon::PlayAt(int index) {
    const engine::Animation* animation = SkeletonFun::At(Anilist(), index, "AniCon.play_ani");
    if (animation) ani()->state()->SetAnimation(0, animation, false);
    return animation;
}

float AniCon::play_ani(int index) {
    const engine::Animation* animation = PlayAt(index);
    return animation ? animation->duration : 0;
}

// The upper bound is exclusive, so 8 + 1 keeps animation 8 among the choices.
void AniCon::Main_click() { ID_baozi_playani(engine::Random::Range(kFirstTap, kLastTap + 1)); }

void AniCon::ID_baozi_playani(int index) { StartSequence(IE_PlayAfterDelay(index), "ID_baozi_playani"); }

void AniCon::ui_scene_action(std::string type) { StartSequence(IE_SceneAction(std::move(type)), "ui_scene_action"); }

engine::Sequence AniCon::IE_PlayAfterDelay(int index) {
    co_await engine::Wait(kStartDelay);
    if (PlayAt(index)) ListenForComplete();
}

// The type is taken by value because the sequence still needs it after its waits. For "Game",
// animation 10 starts almost at once and the curtain follows about 5 s after the choice.
engine::Sequence AniCon::IE_SceneAction(std::string type) {
    co_await engine::Wait(kStartDelay);
    const SendOff sendOff = SendOffFor(type);
    if (sendOff.animation >= 0) ID_baozi_playani(sendOff.animation);
    co_await engine::Wait(sendOff.wait);
    if (UIController* ui = UIController::init()) ui->openui("Loadui", "loading", type);
}

void AniCon::ListenForComplete() {
    engine::AnimationState* state = ani()->state();
    // The handler needs its own id to remove itself, but the id exists only once the handler is
    // added; the shared int is filled in afterwards.
    auto id = std::make_shared<int>(0);
    *id = state->Complete += [state, id](engine::TrackEntry*) {
        state->SetAnimation(0, "2stand1", true);
        // Without the removal, later completions would restart the standing loop. It comes last,
        // so the handler uses none of its captures after taking itself out.
        state->Complete.Remove(*id);
    };
}

void AniCon::Pose(const char* skin, const char* animation, bool loop) {
    engine::SkeletonInstance* skeleton = ani();
    if (!skeleton || !skeleton->state()) {
        engine::Log::Warning("AniCon on '{}': no skeleton for the pose '{}'", name(), animation);
        return;
    }
    skeleton->initialSkinName = skin;
    skeleton->state()->SetAnimation(0, animation, loop);
}

void AniCon::bao_play_c05() { Pose("maozi_mxg", "Mainflowdemo_34", true); }
void AniCon::xiong_play_c05() { Pose("maozi_mxg", "Mainflowdemo_35", true); }
void AniCon::yang_play_c05() { Pose("maozi_mxg", "Mainflowdemo_36", true); }
void AniCon::xiong_play_c05_01() { Pose("maozi_mxg", "Mainflowdemo_38", true); }
void AniCon::play_c05_common(bool loop) { Pose("maozi_mxg", "heihei", loop); }
void AniCon::play_c07_bao_idel() { Pose("kkd_yifu", "c_kkd_idle1", true); }
void AniCon::play_c07_bao_create() { Pose("kkd_yifu", "c_kkd_dao", false); }
void AniCon::play_c07_xiong_huishou() { Pose("kkd_yifu", "c_kkd_huishou", true); }
void AniCon::play_c07_xiong_idel() { Pose("kkd_yifu", "c_kkd_idle", true); }

}  // namespace Game
