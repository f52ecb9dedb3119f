#pragma once
// The big tappable character of the home scene and the main menu. A tap plays
// one of its tap animations, a main-menu choice plays its send-off before the
// curtain, and after each it returns to its standing loop "2stand1". It
// relies on the skeleton's animations 4 to 8 being taps and 9 to 11 send-offs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace Game {

class AniCon : public engine::Component {
public:
    STORY_COMPONENT(AniCon)
    AniCon() = default;

    int state = 0;  // 1 once the object has started

    // The object's skeleton (world or UI); null when it has none.
    engine::SkeletonInstance* ani() const;
    engine::GameObject* obj() const { return gameObject(); }
    const std::vector<const engine::Animation*>& Anilist();

    float getanitimes(std::string_view name);
    // 0 for a position outside the list.
    float getanitimes_index(int index);
    // Plays the animation at `index` once; returns its duration (0 when there is none).
    float play_ani(int index);

    // A tap: one of the tap animations 4 to 8, each as likely.
    void Main_click();
    // The send-off before a main-menu destination, then the curtain with `type`.
    void ui_scene_action(std::string type);
    void ID_baozi_playani(int index);

    // Fixed poses for the scene assets to bind.
    void bao_play_c05();
    void xiong_play_c05();
    void yang_play_c05();
    void xiong_play_c05_01();
    void play_c05_common(bool loop);
    void play_c07_bao_idel();
    void play_c07_bao_create();
    void play_c07_xiong_huishou();
    void play_c07_xiong_idel();

protected:
    void Start() override { state = 1; }

private:
    // The animation played, or null when there is none at `index`.
    const engine::Animation* PlayAt(int index);
    engine::Sequence IE_PlayAfterDelay(int index);
    engine::Sequence IE_SceneAction(std::string type);
    // Back to the standing loop after the animation just played; once.
    void ListenForComplete();
    void Pose(const char* skin, const char* animation, bool loop);

    std::vector<const engine::Animation*> anilist;
};

}  // namespace Game
