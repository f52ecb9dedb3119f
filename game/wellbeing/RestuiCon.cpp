/*
 * Counts a rest down in wall-clock seconds and asks for the next scene when none are left. UIOpen
 * triggers the one-time set-up, which requests the three friends' prefabs, then starts the sounds
 * and notes the start time. UIUpdate works out the remainder afresh from that time instead of
 * adding up frames. startrest links the two ends: ReserData raises it and EndRest lowers it, so a
 * rest ends once. The friends arrive by callback, and the count does not wait for them.
 */
#include "game/wellbeing/RestuiCon.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/DRScenes.h"
#include "game/core/DataTableExtension.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

STORY_REGISTER_COMPONENT(RestuiCon);

// The pointer to member says where a row's graphic is stored, so one load path serves all three
// friends.
const RestuiCon::Friend RestuiCon::kFriends[3] = {
    {"Assets/Game/Res/Entityprefab/ui_bao.prefab", &RestuiCon::bao, {11, -280.26f, 0}, 0.3f},
    {"Assets/Game/Res/Entityprefab/ui_yang.prefab", &RestuiCon::yang, {-296, -280.26f, 0}, 0.33f},
    {"Assets/Game/Res/Entityprefab/ui_xiong.prefab", &RestuiCon::xiong, {272, -284.89f, 0}, 0.3f},
};

void RestuiCon::UIOpen(const std::any&) {
    if (TakeInstanceOnce()) SetUpOnce();
    if (Donothing_Tips* tips = GameEntry::Donothing_tips()) tips->Check(false);
    if (Timetxt) Timetxt->text.clear();
    ReserData();
}

void RestuiCon::SetUpOnce() {
    engine::GameObject* label = ObjAt(kTimetxt);
    Timetxt = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!Timetxt) engine::Log::Warning("Restui: there is no countdown label; the rest is counted all the same.");
    for (const Friend& which : kFriends) LoadFriend(which);
}

void RestuiCon::LoadFriend(const Friend& which) {
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!resource) {
        engine::Log::Warning("Restui: there is no asset service to load '{}'.", which.asset);
        return;
    }
    // The weak reference turns the callback into a no-op if the screen is gone by then. `which` is
    // captured by reference, so it must be a row of the static kFriends, not a temporary.
    resource->LoadAsset(which.asset, framework::AssetKind::Prefab,
                        {[self = engine::WeakRef<RestuiCon>(this), &which](
                             const std::string&, const framework::Asset& asset, const std::any&) {
                             if (self) self->OnFriendLoaded(which, asset);
                         },
                         {}});
}

void RestuiCon::OnFriendLoaded(const Friend& which, const framework::Asset& asset) {
    engine::GameObject* prefab = asset.prefab();
    if (!prefab) return;
    engine::GameObject* dancer = engine::Instantiate(*prefab, transform());
    dancer->transform()->SetLocalPosition(which.position);
    dancer->transform()->SetLocalScale({which.scale, which.scale, which.scale});
    dancer->transform()->SetLocalEulerAngles({0, 0, 0});
    auto* graphic = dancer->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!graphic) {
        engine::Log::Warning("Restui: '{}' has no skeleton graphic; that friend stays away.", which.asset);
        return;
    }
    // The skin is set before Initialize and the animation after it, on the state present by then.
    // Without a state the friend is still shown and stored, only not animated.
    graphic->initialSkinName = kFriendSkin;
    if (engine::Skeleton* skeleton = graphic->skeleton()) skeleton->SetSkin(kFriendSkin);
    graphic->Initialize(true);
    if (engine::AnimationState* state = graphic->state()) state->SetAnimation(0, kFriendAnimation, true);
    dancer->SetActive(true);
    this->*which.field = graphic;
}

void RestuiCon::ReserData() {
    GameSound::PlayPlot(kRestSoundId);
    GameSound::PlayMusic(kMusicId);
    startrest = true;
    startresttimes = AssetUtility::MudTimes();
}

// With Resttimes 5, Numsval 60 and 120 seconds rested this gives 300 - 120 = 180. The cast drops
// fractions, so 0.5 already counts as 0. A missing service also gives 0, which makes UIUpdate end
// the rest.
int RestuiCon::RemainingSeconds() const {
    const CheckPlayTimes* playTimes = GameEntry::PlayTimes();
    const GameEntry* entry = GameEntry::init();
    if (!playTimes || !entry) return 0;
    return int(entry->ParentSetData().Resttimes * playTimes->Numsval - HasRestTimes);
}

void RestuiCon::UIUpdate(float, float) {
    if (!startrest) return;
    // Set first because RemainingSeconds reads it. The subtraction comes before the cast, since a
    // float holds whole numbers exactly only up to 16777216.
    HasRestTimes = float(AssetUtility::MudTimes() - startresttimes);
    const int remaining = RemainingSeconds();
    if (Timetxt) Timetxt->text = std::to_string(remaining);
    if (remaining <= 0) EndRest();
}

void RestuiCon::EndRest() {
    startrest = false;
    CheckPlayTimes* playTimes = GameEntry::PlayTimes();
    if (!playTimes) {
        engine::Log::Error("Restui: the rest is over but the play count is not there; the start screen comes back.");
        GameEntry::set_ChangeSceneId(SceneIds::kStartScreen);
        return;
    }
    playTimes->StartCheck();
    const int last = playTimes->LastSeceid;
    if (last == SceneIds::kRest) {
        // Nothing to go back to would leave the child on this screen for good.
        engine::Log::Warning("Restui: no scene was remembered; the start screen comes back.");
        GameEntry::set_ChangeSceneId(SceneIds::kStartScreen);
        return;
    }
    const DRScenes* row = DataTableExtension::GetDataRow<DRScenes>(last);
    // A story game goes back one id, so 12 becomes 11; a scene without a row keeps its own id.
    GameEntry::set_ChangeSceneId(row && row->IsStoryGame == 1 ? last - 1 : last);
}

}  // namespace Game
