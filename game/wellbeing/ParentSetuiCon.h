#pragma once
// The parents' screen. A multiplication a young child cannot be expected to
// solve stands at the door: a wrong choice, or the door's close button,
// shrinks it away and the screen closes. Past it, three tabs: how long the
// child may play and rest, sound volumes, and a word about the game. Every
// choice is stored and applied at once; the stored one shows in red and
// cannot be tapped again.
#include <any>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/ScreenCon.h"

namespace engine {
class Text;
}

namespace Game {

class ParentSetuiCon : public ScreenCon<ParentSetuiCon> {
public:
    STORY_COMPONENT(ParentSetuiCon)
    ParentSetuiCon() = default;

    // Positions in the form's object list; the gaps are decoration.
    enum Obj {
        kQuestionFather = 1,
        kTextQuestion = 2,
        kFirstAnswer = 3,  // three answer buttons
        kTextAnswer = 6,
        kQuestionClose = 7,
        kSetting = 21,
        kTimeTab = 22,
        kAboutTab = 23,
        kTimePanel = 24,
        kFirstPlayOption = 29,  // three play-time buttons
        kFirstRestOption = 32,  // three rest-time buttons
        kSetClose = 36,
        kAboutPanel = 37,
        // The sound tab came later and keeps clear of the positions above.
        kSoundTab = 38,
        kSoundPanel = 39,
        kFirstMusicOption = 40,   // four volume buttons each
        kFirstEffectsOption = 44,
        kFirstVoiceOption = 48,
        kFirstCaptionsOption = 52,  // on, off
    };
    enum Tab { kTimeTabNo = 1, kAboutTabNo = 2, kSoundTabNo = 3 };

    // The option buttons' values, by the number in a button's name minus one.
    static constexpr std::array<float, 6> kOptionMinutes{15, 30, 45, 3, 5, 10};
    static constexpr std::array<float, 4> kVolumeLevels{0, 0.3f, 0.6f, 1};
    static constexpr int kVolumeOptions = int(kVolumeLevels.size());
    // The captions row: written on screen (1) or not (0).
    static constexpr std::array<float, 2> kCaptionsChoices{1, 0};
    static constexpr int kMinFactor = 2, kMaxFactor = 9;
    static constexpr int kMinWrongAnswer = 11, kMaxWrongAnswer = 89;
    static constexpr float kGateSeconds = 1;   // the door grows in and shrinks away
    static constexpr float kPauseSeconds = 1;  // the chosen answer stays on show
    static constexpr int kChosenTabSibling = 7, kOtherTabSibling = 6;
    static constexpr float kOtherTabScale = 0.8f;
    static constexpr const char* kPlaceholder = "{#}";

    static inline engine::WeakRef<ParentSetuiCon>& Inst = Instance;

    engine::WeakRef<engine::GameObject> questionFather;
    engine::WeakRef<engine::Text> text_question;
    int QuestionAnswer = 0;
    int QuestionAnswer_Index = -1;
    std::vector<engine::WeakRef<engine::GameObject>> AnswerList;
    std::vector<int> Answer;
    engine::WeakRef<engine::Text> text_answer;
    engine::WeakRef<engine::GameObject> Button_questionclose;
    engine::WeakRef<engine::GameObject> setting;
    engine::WeakRef<engine::GameObject> Button_timesetting;
    engine::WeakRef<engine::GameObject> Button_aboutus;
    engine::WeakRef<engine::GameObject> Button_sound;
    engine::WeakRef<engine::GameObject> timesetpanel;
    engine::WeakRef<engine::GameObject> aboutuspanel;
    engine::WeakRef<engine::GameObject> soundpanel;
    engine::WeakRef<engine::GameObject> Button_setclose;
    std::vector<engine::WeakRef<engine::GameObject>> TimeSettingList;
    std::vector<engine::WeakRef<engine::GameObject>> TimeSettingList1;
    std::array<std::vector<engine::WeakRef<engine::GameObject>>, 3> VolumeLists;  // music, effects, voices
    std::vector<engine::WeakRef<engine::GameObject>> CaptionsList;
    std::string sel_color = "#FF0202";
    std::string nomal_color = "#5b812c";
    float _playtime = 30;
    float _resttime = 3;
    bool closestate = false;

    void UIOpen(const std::any& userData) override;

    // A new question a×b with a and b drawn from 2 to 9.
    void ResetQuestion();
    // The question a×b with its right answer at a random one of the three places.
    void AskQuestion(int a, int b);

    // The taps, as the buttons call them.
    void Answer_but_click(engine::GameObject* button);
    void Answer_but_close();
    void setting_click(engine::GameObject* tab);
    void Button_Timeset(engine::GameObject* button);
    void Button_Timeset1(engine::GameObject* button);
    void Button_Volume(int row, int option);
    void Button_Captions(int option);
    void Button_setclose_close();

    // Shows the settings on a tab (Tab).
    void ResetSetShow(int LeftBut_state);

private:
    void SetUpOnce();
    void TakeOptionRow(int first, int count, std::vector<engine::WeakRef<engine::GameObject>>& row);
    void BindButtons();
    void OpenAni_answer();
    void CloseAni_Answer();
    void AfterPause(int chosen);
    void InitSel1();
    void InitSel2();
    void InitVolumeRow(int row);
    void InitCaptionsRow();
    void RefreshRow(std::vector<engine::WeakRef<engine::GameObject>>& row, std::span<const float> values,
                    float stored);
    void MarkTab(engine::GameObject* tab, bool chosen);
};

}  // namespace Game
