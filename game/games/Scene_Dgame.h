#pragma once
// Chapter D's windmill game, played with the voice. Two to four windmills
// stand among things to blow away; the narrator asks for their number and the
// game counts them on its number strip. Then every loud sound into the
// microphone spins the next windmill, which blows its share of the things
// away; the last one blows away the rest and the win screen follows. A
// second play with another count leads back to chapter D's story. Without a
// microphone, in a room too loud to tell a voice from, or when no voice has
// come through for a long while, a tap button does what the voice does.
#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "game/games/MiniGameComm.h"
#include "game/story/AniData.h"

namespace Game {

class Scene_Dgame : public MiniGameComm {
public:
    STORY_COMPONENT(Scene_Dgame)
    Scene_Dgame() = default;

    // Object list positions.
    enum Obj {
        kFirstWindmill = 1,  // 1 to 4
        kNumberStrip = 5,
        kNumberMask = 6,
        kObjectsParent = 7,
        kWindmillGroup = 8,
        kTapBut = 19,
    };
    static constexpr int kMostWindmills = 4;
    static constexpr int kFewestWindmills = 2;
    static constexpr int kSceneId = 11;
    static constexpr int kStorySceneId = 10;
    static constexpr int kPlaysPerVisit = 2;
    static constexpr float kThreshold = 0.3f;
    static constexpr float kIdlePromptSeconds = 14.22f;
    // How long the room is heard before the first listening, and how long a
    // child may stay unheard before the tap button comes to help.
    static constexpr float kRoomSeconds = 1;
    static constexpr float kQuietSeconds = 20;
    static constexpr int kDeviceWaitFrames = 300;

    std::vector<AniData> fengchelist;
    std::vector<engine::WeakRef<engine::GameObject>> delobj;
    int hasCounts = 0;
    int NeedNums = 0;
    int HasNums = 0;
    int onceDelCounts = 0;
    bool DoState = false;
    bool HasMicro = false;
    std::string mDeviceName;
    int _soundid = 0;
    int gamenums = 0;

    // The microphone check is over, whatever its answer.
    bool micChecked = false;
    // The room's loudness before the first listening; below 0 until heard.
    float roomNoise = -1;
    // The play's windmills have all been counted and popped: voice or taps are taken.
    bool ready = false;

    // The objects of a windmill's share: from `first` up to, not including, `end`.
    struct Share {
        int first = 0;
        int end = 0;
    };
    // The share the windmill `spun` (1 for the first) of `need` clears of `objects`.
    static Share ShareOf(int objects, int need, int spun);
    // A count of 2 to 4 other than `previous`.
    static int NextCount(int previous);
    // Where the number strip stands to show `n`.
    static float StripX(int n);

    void VoiceCallBack(float volume);
    void Test_click(engine::GameObject* go, engine::PointerEventData& data);
    void Success_callback(std::vector<std::any>& list);
    bool TapButtonShown() const;
    // The voice trigger is listening for the child now.
    bool Listening() const;

protected:
    void StartGame() override;
    void OnDestroy() override;

private:
    void TakeObjects();
    void TakeWindmills();
    engine::Sequence IE_CheckMicro();
    void initgame();
    engine::Sequence IE_SoundDo();
    engine::Sequence IE_SoundDoAll();
    void SetNums(int n);
    void DoNumsScale();
    engine::Sequence IE_DoObj_tween(engine::GameObject* windmill);
    void StartVoice();
    engine::Sequence IE_StartVoice();
    engine::Sequence IE_HearRoom();
    engine::Sequence IE_WatchQuiet(int listening);
    engine::Sequence IE_StartDo();
    engine::Sequence Hiden();
    void Success();
    void Tips_callback();
    void ShowTapButton(const std::string& why);
    void EndVoice();
    AniData* Windmill(int number);

    engine::WeakRef<engine::GameObject> numberStrip_;
    engine::WeakRef<engine::GameObject> mask_;
    engine::WeakRef<engine::GameObject> group_;
    engine::WeakRef<engine::GameObject> tapBut_;
    // Counts the listenings, so a quiet watch knows whether its own is still on.
    int listenings_ = 0;
    bool permissionAnswered_ = false;
    bool permissionGranted_ = false;
    double hearRoomUntil_ = 0;
};

}  // namespace Game
