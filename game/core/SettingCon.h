#pragma once
// The game's typed front to the settings store: everything it remembers
// between runs, under fixed keys, each with its default. It keeps no values
// of its own; every property reads or writes the store. A stored value
// outside what its property may hold reads as its default, with a warning.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace framework {
class SettingsStore;
}

namespace Game {

class SettingCon : public engine::Component {
public:
    STORY_COMPONENT(SettingCon)
    SettingCon() = default;

    // The parents' times stored at the first start, in minutes.
    static constexpr float kDefaultPlayMinutes = 30;
    static constexpr float kDefaultRestMinutes = 3;

    // The one instance, on the settings service's object (added there the
    // first time); null, with an error line, before the start scene exists.
    static SettingCon* init();

    int gamenums() const;
    void set_gamenums(int value);
    int isNewPlayer() const;
    void set_isNewPlayer(int value);
    int storyastate() const;
    void set_storyastate(int value);
    int storybstate() const;
    void set_storybstate(int value);
    int storycstate() const;
    void set_storycstate(int value);
    int storydstate() const;
    void set_storydstate(int value);
    int storyestate() const;
    void set_storyestate(int value);
    int storyfstate() const;
    void set_storyfstate(int value);
    int storyFtoAstate() const;
    void set_storyFtoAstate(int value);
    int storyoverToA() const;
    void set_storyoverToA(int value);
    float ParentSets_playtimes() const;
    void set_ParentSets_playtimes(float value);
    float ParentSets_resttiems() const;
    void set_ParentSets_resttiems(float value);
    int agree_PrivacyPolicy() const;
    void set_agree_PrivacyPolicy(int value);
    // The parent's volumes, 0 to 1, full until a parent turns one down:
    // music, sound effects (screen buttons included), and the spoken lines.
    float volume_music() const;
    void set_volume_music(float value);
    float volume_sound() const;
    void set_volume_sound(float value);
    float volume_voice() const;
    void set_volume_voice(float value);
    // 1 while the spoken lines are written on screen as they sound, 0 when a parent has turned that off.
    int captions() const;
    void set_captions(int value);

    // Every chapter back to Constant::StoryState::ReStart.
    void ResetStoryState();
    // Writes the state of the running scene's chapter (a mini-game writes its
    // chapter's); outside the chapters nothing is written.
    void SetStoryState(int state);
    // The running chapter story's state; 0 in any other scene, mini-games included.
    int GetStoryState() const;

    // Sends the analytics event `key` once per installation.
    void ADjust_SendUser(std::string_view key);
    // Stores the local date and time of this start under "lastgametime".
    void SetStartTime();
    // Sends the seven-day return events when the stored start time is at most
    // seven whole days from now.
    void Adiust_7Day();

    // The chapter key of a scene id: stories only, or stories and their mini-games.
    static std::string StoryStateKey(int sceneId, bool includeMiniGames);

private:
    static framework::SettingsStore& store();
    static inline engine::WeakRef<SettingCon> _inst;
};

}  // namespace Game
