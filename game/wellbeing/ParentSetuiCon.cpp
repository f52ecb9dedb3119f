/*
 * Puts a multiplication question in front of the parental settings and keeps the option rows in
 * step with the stored values. UIOpen hides both parts, refreshes the rows and lets the question
 * grow in; a tapped answer stays on show for a moment, then AfterPause either opens the settings
 * on the time tab or closes the screen. Each option tap follows one path: store the value, then
 * redraw its row through RefreshRow from what is stored. SetUpOnce has to run before the rest,
 * since the other methods work on the lists it fills.
 */
#include "game/wellbeing/ParentSetuiCon.h"

#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/GameEntry.h"
#include "game/core/SetActive.h"
#include "game/core/SettingCon.h"
#include "game/ui/ButtonNumber.h"
#include "game/ui/UIController.h"
#include "game/wellbeing/SoundVolumes.h"

namespace Game {

STORY_REGISTER_COMPONENT(ParentSetuiCon);

namespace {


// The label a button holds in its first child.
engine::Text* LabelOf(engine::GameObject* button) {
    engine::Transform* t = button ? button->transform() : nullptr;
    engine::Transform* child = t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
    return child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Only the first occurrence changes, and a text without it stays as it is.
void ReplaceFirst(std::string& text, std::string_view what, std::string_view with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

void SetInteractable(engine::GameObject* button, bool on) {
    if (auto* b = button ? button->GetComponent<engine::Button>() : nullptr) b->interactable = on;
}

engine::Text* TextOf(engine::GameObject* obj) { return obj ? obj->GetComponent<engine::Text>() : nullptr; }

}  // namespace

// The settings are hidden again on every opening, so a question solved earlier does not leave them
// open. The rows are filled while still out of sight.
void ParentSetuiCon::UIOpen(const std::any&) {
    if (TakeInstanceOnce()) SetUpOnce();
    SetActive(questionFather.get(), false);
    SetActive(setting.get(), false);
    if (text_answer) text_answer->text.clear();
    OpenAni_answer();
    InitSel1();
    InitSel2();
    for (int row = 0; row < int(VolumeLists.size()); ++row) InitVolumeRow(row);
    InitCaptionsRow();
}

void ParentSetuiCon::SetUpOnce() {
    questionFather = ObjAt(kQuestionFather);
    text_question = TextOf(ObjAt(kTextQuestion));
    text_answer = TextOf(ObjAt(kTextAnswer));
    Button_questionclose = ObjAt(kQuestionClose);
    setting = ObjAt(kSetting);
    Button_timesetting = ObjAt(kTimeTab);
    Button_aboutus = ObjAt(kAboutTab);
    Button_sound = ObjAt(kSoundTab);
    timesetpanel = ObjAt(kTimePanel);
    aboutuspanel = ObjAt(kAboutPanel);
    soundpanel = ObjAt(kSoundPanel);
    Button_setclose = ObjAt(kSetClose);
    // Answer gets one entry per button because AskQuestion writes into it by index. The buttons
    // stay hidden until a question gives them their numbers.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* answer = ObjAt(kFirstAnswer + i);
        SetActive(answer, false);
        AnswerList.emplace_back(answer);
        Answer.push_back(0);
    }
    TakeOptionRow(kFirstPlayOption, 3, TimeSettingList);
    TakeOptionRow(kFirstRestOption, 3, TimeSettingList1);
    // The order matters: the row index is cast straight to SoundVolumes::Kind when a volume is
    // read or stored.
    const int firstVolume[] = {kFirstMusicOption, kFirstEffectsOption, kFirstVoiceOption};
    for (int row = 0; row < int(VolumeLists.size()); ++row)
        TakeOptionRow(firstVolume[row], kVolumeOptions, VolumeLists[row]);
    TakeOptionRow(kFirstCaptionsOption, int(kCaptionsChoices.size()), CaptionsList);
    BindButtons();
}

void ParentSetuiCon::TakeOptionRow(int first, int count, std::vector<engine::WeakRef<engine::GameObject>>& row) {
    for (int i = 0; i < count; ++i) row.emplace_back(ObjAt(first + i));
}

// Needs the lists from SetUpOnce already filled. The answer and time buttons are passed on
// themselves and identified by their number, while volume and captions options are identified by
// their place in the row.
void ParentSetuiCon::BindButtons() {
    for (auto& answer : AnswerList) {
        engine::GameObject* button = answer.get();
        BindClick(button, [this, button] { Answer_but_click(button); });
    }
    BindClick(Button_questionclose.get(), [this] { Answer_but_close(); });
    for (auto& option : TimeSettingList) {
        engine::GameObject* button = option.get();
        BindClick(button, [this, button] { Button_Timeset(button); });
    }
    for (auto& option : TimeSettingList1) {
        engine::GameObject* button = option.get();
        BindClick(button, [this, button] { Button_Timeset1(button); });
    }
    for (int row = 0; row < int(VolumeLists.size()); ++row)
        for (int option = 0; option < int(VolumeLists[row].size()); ++option)
            BindClick(VolumeLists[row][option].get(), [this, row, option] { Button_Volume(row, option); });
    for (int option = 0; option < int(CaptionsList.size()); ++option)
        BindClick(CaptionsList[option].get(), [this, option] { Button_Captions(option); });
    BindClick(Button_setclose.get(), [this] { Button_setclose_close(); });
    for (engine::GameObject* tab : {Button_timesetting.get(), Button_aboutus.get(), Button_sound.get()})
        BindClick(tab, [this, tab] { setting_click(tab); });
}

void ParentSetuiCon::OpenAni_answer() {
    engine::Transform* panel = questionFather ? questionFather->transform() : nullptr;
    if (!panel) {
        engine::Log::Warning("ParentSetui: there is no question panel; the settings stay behind it.");
        return;
    }
    // The panel is shrunk to nothing in zero seconds before it is shown, so it does not flash at
    // full size ahead of the growth. The question is set below without waiting for the animation.
    engine::Tween::DOScale(panel, 0, 0).OnComplete([this, panel] {
        SetActive(questionFather.get(), true);
        engine::Tween::DOScale(panel, 1, kGateSeconds).SetEase(engine::Ease::OutBack);
    });
    ResetQuestion();
}

void ParentSetuiCon::ResetQuestion() {
    // Range leaves out its upper bound, so the + 1 lets 9 be drawn too. Products run from 4 to 81.
    const int a = engine::Random::Range(kMinFactor, kMaxFactor + 1);
    const int b = engine::Random::Range(kMinFactor, kMaxFactor + 1);
    AskQuestion(a, b);
}

// For 7 and 8 the text reads "7X8=" and the right answer is 56. If the drawn index is 1, the
// second button shows 56 and the other two get numbers from 11 to 89, drawn again whenever they
// hit 56.
void ParentSetuiCon::AskQuestion(int a, int b) {
    QuestionAnswer = a * b;
    if (text_question) text_question->text = std::to_string(a) + "X" + std::to_string(b) + "=";
    QuestionAnswer_Index = engine::Random::Range(0, 3);
    for (int i = 0; i < int(AnswerList.size()); ++i) {
        int shown = QuestionAnswer;
        if (i != QuestionAnswer_Index)
            do shown = engine::Random::Range(kMinWrongAnswer, kMaxWrongAnswer + 1);
            while (shown == QuestionAnswer);
        // Kept beside the label so that Answer_but_click can show the chosen number without
        // reading the button's text.
        Answer[i] = shown;
        if (engine::Text* label = LabelOf(AnswerList[i].get())) label->text = std::to_string(shown);
        SetActive(AnswerList[i].get(), true);
    }
}

void ParentSetuiCon::Answer_but_click(engine::GameObject* button) {
    btn_sount();
    // The number counts from 1 while Answer counts from 0, hence the n - 1 below. A button outside
    // 1 to 3 ends here, with neither pause nor verdict.
    const int n = ButtonNumber(button);
    if (n < 1 || n > int(Answer.size())) {
        engine::Log::Warning("ParentSetui: '{}' is no answer button.", button ? button->name() : "");
        return;
    }
    if (text_answer) text_answer->text = std::to_string(Answer[n - 1]);
    // The form stands at the origin, so this moves nothing: it is the pause with the choice on show.
    engine::Tween::DOLocalMoveX(transform(), 0, kPauseSeconds).OnComplete([this, n] { AfterPause(n); });
}

void ParentSetuiCon::AfterPause(int chosen) {
    // The place is compared, not the number shown: a right answer at index 1 means button 2 was
    // the one to tap.
    if (chosen != QuestionAnswer_Index + 1) {
        CloseAni_Answer();
        return;
    }
    SetActive(questionFather.get(), false);
    ResetSetShow(kTimeTabNo);
}

void ParentSetuiCon::Answer_but_close() {
    btn_sount();
    CloseAni_Answer();
}

void ParentSetuiCon::CloseAni_Answer() {
    // While the panel is shrinking, further requests are ignored, so the form is closed once per
    // shrink.
    if (closestate) return;
    engine::Transform* panel = questionFather ? questionFather->transform() : nullptr;
    auto close = [] {
        if (UIController* ui = UIController::init()) ui->closeui("ParentSetui", std::string());
    };
    // Without a panel there is nothing to animate, and the form closes at once.
    if (!panel) {
        close();
        return;
    }
    closestate = true;
    engine::Tween::DOScale(panel, 1, 0).OnComplete([this, panel, close] {
        engine::Tween::DOScale(panel, 0, kGateSeconds).SetEase(engine::Ease::InBack).OnComplete([this, close] {
            SetActive(questionFather.get(), false);
            // Released before the form closes, so that the question can be closed again after the
            // next opening.
            closestate = false;
            close();
        });
    });
}

void ParentSetuiCon::setting_click(engine::GameObject* tab) {
    btn_sount();
    if (tab == Button_timesetting.get()) ResetSetShow(kTimeTabNo);
    if (tab == Button_aboutus.get()) ResetSetShow(kAboutTabNo);
    if (tab == Button_sound.get()) ResetSetShow(kSoundTabNo);
}

// Shows the one panel whose number matches and hides the others. For tab 2 the loop shrinks the
// sound tab, then the time tab, and the about tab is enlarged last. A value outside 1 to 3 hides
// all three panels and leaves every tab small.
void ParentSetuiCon::ResetSetShow(int LeftBut_state) {
    SetActive(setting.get(), true);
    SetActive(timesetpanel.get(), LeftBut_state == kTimeTabNo);
    SetActive(aboutuspanel.get(), LeftBut_state == kAboutTabNo);
    SetActive(soundpanel.get(), LeftBut_state == kSoundTabNo);
    engine::GameObject* tabs[] = {Button_timesetting.get(), Button_aboutus.get(), Button_sound.get()};
    // Back to front: the sound tab first, so the two first tabs keep their places in front of it.
    for (int i = 2; i >= 0; --i)
        if (i + 1 != LeftBut_state) MarkTab(tabs[i], false);
    // The chosen tab is placed last because moving a sibling shifts those around it; placed
    // earlier, it could be pushed off its position by the others.
    MarkTab(LeftBut_state >= 1 && LeftBut_state <= 3 ? tabs[LeftBut_state - 1] : nullptr, true);
}

void ParentSetuiCon::MarkTab(engine::GameObject* tab, bool chosen) {
    if (!tab) return;
    const float scale = chosen ? 1 : kOtherTabScale;
    tab->transform()->SetLocalScale({scale, scale, scale});
    tab->transform()->SetSiblingIndex(chosen ? kChosenTabSibling : kOtherTabSibling);
}

// Works in two passes: first every option goes back to the normal colour and can be tapped, then
// the one that equals the stored value turns red and is locked. With 30 stored, the play row 15,
// 30, 45 marks its second button. A stored value that equals none of the options leaves the whole
// row free to tap.
void ParentSetuiCon::RefreshRow(std::vector<engine::WeakRef<engine::GameObject>>& row, std::span<const float> values,
                                float stored) {
    for (auto& option : row) {
        SetInteractable(option.get(), true);
        engine::Text* label = LabelOf(option.get());
        if (!label) continue;
        // A label carries the placeholder only until its first refresh; from then on the colour
        // code itself is what gets swapped.
        if (label->text.find(kPlaceholder) != std::string::npos)
            ReplaceFirst(label->text, kPlaceholder, nomal_color);
        else
            ReplaceFirst(label->text, sel_color, nomal_color);
    }
    for (size_t i = 0; i < row.size() && i < values.size(); ++i) {
        if (values[i] != stored) continue;
        SetInteractable(row[i].get(), false);
        // Relies on the first pass having put the normal colour into the label; without it there
        // would be nothing to replace.
        if (engine::Text* label = LabelOf(row[i].get())) ReplaceFirst(label->text, nomal_color, sel_color);
        return;
    }
}

void ParentSetuiCon::InitSel1() {
    const SettingCon* settings = SettingCon::init();
    // The play row uses the first three values, 15, 30 and 45 minutes. Without settings the stored
    // value counts as 0, which matches none of them, so no button is marked.
    RefreshRow(TimeSettingList, std::span(kOptionMinutes).first(3), settings ? settings->ParentSets_playtimes() : 0);
}

void ParentSetuiCon::InitSel2() {
    const SettingCon* settings = SettingCon::init();
    // The rest row uses the last three values of the same table: 3, 5 and 10 minutes.
    RefreshRow(TimeSettingList1, std::span(kOptionMinutes).last(3), settings ? settings->ParentSets_resttiems() : 0);
}

void ParentSetuiCon::InitVolumeRow(int row) {
    RefreshRow(VolumeLists[row], kVolumeLevels, SoundVolumes::Stored(SoundVolumes::Kind(row)));
}

void ParentSetuiCon::InitCaptionsRow() {
    const SettingCon* settings = SettingCon::init();
    // Without settings the row falls back to the first choice, captions on.
    RefreshRow(CaptionsList, kCaptionsChoices, settings ? float(settings->captions()) : kCaptionsChoices[0]);
}

void ParentSetuiCon::Button_Timeset(engine::GameObject* button) {
    btn_sount();
    const int n = ButtonNumber(button);
    if (n >= 1 && n <= 3) _playtime = kOptionMinutes[n - 1];
    const SettingCon* settings = SettingCon::init();
    GameEntry* entry = GameEntry::init();
    if (!settings || !entry) return;
    // InitCommData takes both times together, so the stored rest time is passed along to keep it
    // unchanged. InitSel1 then reads the play time back, and the row shows what is stored rather
    // than what was tapped.
    entry->InitCommData(false, _playtime, settings->ParentSets_resttiems());
    InitSel1();
}

void ParentSetuiCon::Button_Timeset1(engine::GameObject* button) {
    btn_sount();
    const int n = ButtonNumber(button);
    // The rest buttons carry on the numbering of the play buttons, so both index one table: button
    // 5 takes kOptionMinutes[4], 5 minutes. Another number leaves _resttime as it was.
    if (n >= 4 && n <= 6) _resttime = kOptionMinutes[n - 1];
    const SettingCon* settings = SettingCon::init();
    GameEntry* entry = GameEntry::init();
    if (!settings || !entry) return;
    entry->InitCommData(false, settings->ParentSets_playtimes(), _resttime);
    InitSel2();
}

void ParentSetuiCon::Button_Volume(int row, int option) {
    btn_sount();
    // Both indices are checked before they reach the tables or the cast to Kind. Option 1 of any
    // row stands for a volume of 0.3.
    if (row < 0 || row >= int(VolumeLists.size()) || option < 0 || option >= kVolumeOptions) return;
    SoundVolumes::Choose(SoundVolumes::Kind(row), kVolumeLevels[option]);
    InitVolumeRow(row);
}

void ParentSetuiCon::Button_Captions(int option) {
    btn_sount();
    SettingCon* settings = SettingCon::init();
    if (!settings || option < 0 || option >= int(kCaptionsChoices.size())) return;
    // The option is a place in the row, not the value: option 0 stores 1 for on, option 1 stores 0
    // for off.
    settings->set_captions(int(kCaptionsChoices[size_t(option)]));
    InitCaptionsRow();
}

// Closes without the shrinking animation, which belongs to the question panel; that panel is
// already hidden once the settings are open.
void ParentSetuiCon::Button_setclose_close() {
    btn_sount();
    if (UIController* ui = UIController::init()) ui->closeui("ParentSetui", std::string());
}

}  // namespace Game
