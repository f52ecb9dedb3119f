#pragma once
// The rest screen: when the play time is used up it covers everything, the
// three friends dance and a big number counts the rest down on the wall
// clock, so that time with the device put away counts too. It has no button:
// at zero the play count starts again and the interrupted scene comes back
// (a mini-game's story, since every story starts over after a rest).
#include <any>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace framework {
class Asset;
}

namespace Game {

class RestuiCon : public ScreenCon<RestuiCon> {
public:
    STORY_COMPONENT(RestuiCon)
    RestuiCon() = default;

    // Position of the countdown label in the form's object list.
    static constexpr int kTimetxt = 1;
    static constexpr int kRestSoundId = 1170;
    static constexpr int kMusicId = 1164;
    static constexpr const char* kFriendSkin = "duifu";
    static constexpr const char* kFriendAnimation = "jiazhangshezhi";

    static inline engine::WeakRef<RestuiCon>& Inst = Instance;

    engine::WeakRef<engine::SkeletonGraphic> bao;
    engine::WeakRef<engine::SkeletonGraphic> yang;
    engine::WeakRef<engine::SkeletonGraphic> xiong;
    bool startrest = false;
    int64_t startresttimes = 0;  // wall-clock seconds at which the rest began
    float HasRestTimes = 0;
    engine::WeakRef<engine::Text> Timetxt;

    void UIOpen(const std::any& userData) override;
    void UIUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Whole seconds of rest still owed (0 or less once it is over).
    int RemainingSeconds() const;

private:
    struct Friend {
        const char* asset;
        engine::WeakRef<engine::SkeletonGraphic> RestuiCon::*field;
        engine::Vector3 position;
        float scale;
    };
    static const Friend kFriends[3];

    void SetUpOnce();
    void LoadFriend(const Friend& which);
    void OnFriendLoaded(const Friend& which, const framework::Asset& asset);
    void ReserData();
    void EndRest();
};

}  // namespace Game
