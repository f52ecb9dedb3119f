// The parents' screen: the multiplication at the door, its one-second pause,
// the door shrinking away once after a wrong answer, the tabs, the option
// rows with the stored choice in red, and every choice stored and applied.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/ui/StartuiCon.h"
#include "game/wellbeing/ParentSetuiCon.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using Game::GameEntry;
using Game::ParentSetuiCon;

// The fixture addresses every part of the form by its index in the form's object list, using the
// constants of ParentSetuiCon. Gate() dereferences ParentSetuiCon::Inst unchecked, so a test must
// open the form before using it or any helper built on it, such as Red, Right or Wrong.
class ParentSetuiConTest : public ui_test::UIFormFixture {
protected:
    // Has to stay a void function, because a failing ASSERT_TRUE returns from it without a value.
    void OpenGate() {
        BootGame();
        ASSERT_TRUE(OpenAndWait("ParentSetui", "default", std::string()));
        Step(70);  // the door has grown in
    }
    ParentSetuiCon& Gate() { return *ParentSetuiCon::Inst; }
    engine::GameObject* Obj(int index) { return FormObject("ParentSetui", index); }
    bool Active(int index) { return Obj(index) && Obj(index)->activeInHierarchy(); }
    // The caption is the Text on the button's first child, so a change in the order of the
    // children breaks every helper that reads a label.
    std::string Label(int index) {
        engine::Transform* child = Obj(index)->transform()->GetChild(0);
        return child->gameObject()->GetComponent<engine::Text>()->text;
    }
    bool Tappable(int index) { return Obj(index)->GetComponent<engine::Button>()->interactable; }
    // The chosen colour is written into the label's own text, so a search for sel_color there
    // tells whether the option is marked.
    bool Red(int index) { return Label(index).find(Gate().sel_color) != std::string::npos; }
    int Answer(int position) { return std::stoi(Label(ParentSetuiCon::kFirstAnswer + position)); }
    // Takes the place after the right one and wraps round: with the right answer at 2, (2 + 1) % 3
    // gives place 0.
    int Wrong() { return ParentSetuiCon::kFirstAnswer + (Gate().QuestionAnswer_Index + 1) % 3; }
    int Right() { return ParentSetuiCon::kFirstAnswer + Gate().QuestionAnswer_Index; }
    // Sixty-five frames outlast the pause after an answer; the pause test below finds the door
    // still up after 50.
    void PassTheGate() {
        Click(Obj(Right()));
        Step(65);
    }
    Game::SettingCon& Settings() { return *Game::SettingCon::init(); }
};

TEST_F(ParentSetuiConTest, TheQuestionTwoTimesThreeHasOneRightAnswerAndTwoWrongOnes) {
    OpenGate();
    // The place of the right answer may differ from one question to the next, so a single round
    // would prove little.
    for (int round = 0; round < 20; ++round) {
        Gate().AskQuestion(2, 3);
        EXPECT_EQ(Obj(ParentSetuiCon::kTextQuestion)->GetComponent<engine::Text>()->text, "2X3=");
        EXPECT_EQ(Gate().QuestionAnswer, 6);
        int sixes = 0;
        for (int position = 0; position < 3; ++position) {
            const int shown = Answer(position);
            EXPECT_EQ(shown, Gate().Answer[position]);
            if (shown == 6) {
                ++sixes;
                EXPECT_EQ(position, Gate().QuestionAnswer_Index);
            } else {
                // Wrong answers keep to 11 to 89, which can never equal the product 6, so exactly
                // one of the three buttons may show it.
                EXPECT_GE(shown, 11);
                EXPECT_LE(shown, 89);
            }
        }
        EXPECT_EQ(sixes, 1);
    }
}

TEST_F(ParentSetuiConTest, EveryOpeningAsksANewQuestionWithFactorsFromTwoToNine) {
    OpenGate();
    std::set<int> products;
    for (int opening = 0; opening < 40; ++opening) {
        Gate().ResetQuestion();
        const std::string question = Obj(ParentSetuiCon::kTextQuestion)->GetComponent<engine::Text>()->text;
        // Both factors are single digits, so they sit at characters 0 and 2: "7X8=" gives 7 and 8,
        // and the product must be 56.
        const int a = question[0] - '0', b = question[2] - '0';
        EXPECT_GE(a, 2);
        EXPECT_LE(a, 9);
        EXPECT_GE(b, 2);
        EXPECT_LE(b, 9);
        EXPECT_EQ(Gate().QuestionAnswer, a * b);
        products.insert(Gate().QuestionAnswer);
    }
    // Asks only for some variety over the 40 questions, so that no particular random sequence is
    // needed.
    EXPECT_GT(products.size(), 5u);
}

TEST_F(ParentSetuiConTest, ARightAnswerShowsTheTimeTabWithTheStoredChoicesRedAfterAPause) {
    OpenGate();
    const int right = Right();
    Click(Obj(right));
    EXPECT_EQ(Obj(ParentSetuiCon::kTextAnswer)->GetComponent<engine::Text>()->text, std::to_string(Gate().QuestionAnswer));
    // Frame 50 falls inside the pause and frame 65 after it, which brackets its end without fixing
    // the exact frame.
    Step(50);
    EXPECT_TRUE(Active(ParentSetuiCon::kQuestionFather)) << "the choice stays on show for a second";
    Step(15);
    EXPECT_FALSE(Active(ParentSetuiCon::kQuestionFather));
    EXPECT_TRUE(Active(ParentSetuiCon::kTimePanel));
    EXPECT_FALSE(Active(ParentSetuiCon::kAboutPanel));
    engine::Transform* time = Obj(ParentSetuiCon::kTimeTab)->transform();
    engine::Transform* about = Obj(ParentSetuiCon::kAboutTab)->transform();
    // The chosen tab holds sibling index 7 at full size, while the one beside it drops to 6 and
    // shrinks to 0.8.
    EXPECT_EQ(time->GetSiblingIndex(), 7);
    EXPECT_EQ(about->GetSiblingIndex(), 6);
    EXPECT_FLOAT_EQ(time->localScale().x, 1);
    EXPECT_FLOAT_EQ(about->localScale().x, 0.8f);
    // The defaults: 30 minutes of play, 3 of rest.
    for (int i = 0; i < 3; ++i) {
        // The play options are 15, 30 and 45 minutes, so the default 30 is the middle one; the
        // default rest of 3 is the first of its row. A stored option cannot be tapped again.
        const bool stored = i == 1;
        EXPECT_EQ(Red(ParentSetuiCon::kFirstPlayOption + i), stored) << Label(ParentSetuiCon::kFirstPlayOption + i);
        EXPECT_EQ(Tappable(ParentSetuiCon::kFirstPlayOption + i), !stored);
        EXPECT_EQ(Red(ParentSetuiCon::kFirstRestOption + i), i == 0);
        // The literal {#} must be gone from red and plain labels alike.
        EXPECT_EQ(Label(ParentSetuiCon::kFirstPlayOption + i).find("{#}"), std::string::npos);
    }
}

TEST_F(ParentSetuiConTest, TheTabsShowTheirPanelsAndDrawTheChosenOneOnTop) {
    OpenGate();
    PassTheGate();
    struct Case {
        int tab;
        int shown;
    } cases[] = {{ParentSetuiCon::kAboutTab, ParentSetuiCon::kAboutPanel},
                 {ParentSetuiCon::kSoundTab, ParentSetuiCon::kSoundPanel},
                 {ParentSetuiCon::kTimeTab, ParentSetuiCon::kTimePanel}};
    // The time tab is already open once the gate is passed, so it comes last and each click is a
    // real change of panel.
    for (const Case& c : cases) {
        Click(Obj(c.tab));
        for (int panel : {ParentSetuiCon::kTimePanel, ParentSetuiCon::kAboutPanel, ParentSetuiCon::kSoundPanel})
            EXPECT_EQ(Active(panel), panel == c.shown) << "tab " << c.tab << ", panel " << panel;
        EXPECT_EQ(Obj(c.tab)->transform()->GetSiblingIndex(), 7);
        EXPECT_FLOAT_EQ(Obj(c.tab)->transform()->localScale().x, 1);
    }
}

TEST_F(ParentSetuiConTest, TwoQuickWrongAnswersShrinkTheDoorAwayOnceAndCloseTheScreen) {
    OpenGate();
    // Read once before the first click, so both clicks land on the same button.
    const int wrong = Wrong();
    Click(Obj(wrong));
    Step(10);
    Click(Obj(wrong));
    // The clicks are about 10 frames apart, so here the first pause has run out and the second has
    // a few frames left. It ends inside the loop below, while the door is already moving.
    Step(55);  // the first pause is over: the door starts to shrink
    ASSERT_TRUE(Gate().closestate);
    // The door swells a little and then shrinks; a second closing would start it over at full size.
    engine::Transform* door = Obj(ParentSetuiCon::kQuestionFather)->transform();
    float last = door->localScale().x;
    bool shrinking = false;
    for (int frame = 0; frame < 70 && Visible("ParentSetui"); ++frame) {
        Step(1);
        const float now = door->localScale().x;
        // Checked only after the door has fallen below 0.95, since the swell before that grows.
        // The flag is updated after the check, so the frame that crosses 0.95 is not judged but
        // every later one is. The 1e-4 allows for rounding.
        if (shrinking) EXPECT_LE(now, last + 1e-4f) << "the second pause must not start the door over";
        shrinking = shrinking || now < 0.95f;
        last = now;
    }
    // Without this the loop could pass without ever having compared two sizes.
    EXPECT_TRUE(shrinking);
    ASSERT_TRUE(StepUntil([this] { return !Visible("ParentSetui"); }, 60));
    EXPECT_FALSE(Gate().closestate);
    EXPECT_TRUE(Visible("Startui"));
}

TEST_F(ParentSetuiConTest, TheDoorsCloseButtonShrinksTheScreenAwayAndReopeningAsksAgain) {
    OpenGate();
    Click(Obj(ParentSetuiCon::kQuestionClose));
    ASSERT_TRUE(StepUntil([this] { return !Visible("ParentSetui"); }, 80));
    ASSERT_TRUE(OpenAndWait("ParentSetui", "default", std::string()));
    Step(70);
    EXPECT_TRUE(Active(ParentSetuiCon::kQuestionFather));
    EXPECT_FALSE(Active(ParentSetuiCon::kSetting));
    EXPECT_TRUE(Obj(ParentSetuiCon::kTextAnswer)->GetComponent<engine::Text>()->text.empty());
}

TEST_F(ParentSetuiConTest, ChoosingFifteenMinutesStoresItKeepsTheRestAndJudgesTheCountByIt) {
    OpenGate();
    PassTheGate();
    // Five is not the default rest, so a play choice that wrote the default 3 back would be
    // caught.
    Settings().set_ParentSets_resttiems(5);
    Click(Obj(ParentSetuiCon::kFirstPlayOption));
    EXPECT_EQ(Settings().ParentSets_playtimes(), 15.0f);
    EXPECT_EQ(Settings().ParentSets_resttiems(), 5.0f);
    // The choice must reach the game's running data as well as the stored settings.
    EXPECT_EQ(GameEntry::init()->ParentSetData().Playtimes, 15.0f);
    EXPECT_EQ(GameEntry::init()->ParentSetData().Resttimes, 5.0f);
    EXPECT_TRUE(Red(ParentSetuiCon::kFirstPlayOption));
    EXPECT_FALSE(Tappable(ParentSetuiCon::kFirstPlayOption));
    EXPECT_FALSE(Red(ParentSetuiCon::kFirstPlayOption + 1)) << "the old choice is green again";
    EXPECT_TRUE(Tappable(ParentSetuiCon::kFirstPlayOption + 1));

    // The same check the other way round: choosing a rest of 10 must leave the 15 minutes of play
    // alone.
    Click(Obj(ParentSetuiCon::kFirstRestOption + 2));
    EXPECT_EQ(Settings().ParentSets_resttiems(), 10.0f);
    EXPECT_EQ(Settings().ParentSets_playtimes(), 15.0f);
}

TEST_F(ParentSetuiConTest, AStoredTimeThatMatchesNoOptionLeavesTheRowPlainAndEveryButtonStoresItsOwn) {
    BootGame();
    // Set before the form opens, and equal to none of 15, 30 and 45.
    Settings().set_ParentSets_playtimes(20);
    ASSERT_TRUE(OpenAndWait("ParentSetui", "default", std::string()));
    Step(70);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Red(ParentSetuiCon::kFirstPlayOption + i));
        EXPECT_TRUE(Tappable(ParentSetuiCon::kFirstPlayOption + i));
    }
    PassTheGate();
    Click(Obj(ParentSetuiCon::kFirstPlayOption + 2));
    EXPECT_EQ(Settings().ParentSets_playtimes(), 45.0f);
}

TEST_F(ParentSetuiConTest, AVolumeChoiceIsStoredAndHeardAtOnceInItsSoundGroups) {
    OpenGate();
    PassTheGate();
    Click(Obj(ParentSetuiCon::kSoundTab));
    framework::SoundManager& sound = *GameEntry::Sound();
    struct Case {
        int button;
        const char* group;
        const char* untouched;
        float volume;
    } cases[] = {{ParentSetuiCon::kFirstEffectsOption + 1, "UISound", "Music", 0.3f},
                 {ParentSetuiCon::kFirstMusicOption, "Music", "PlotSound", 0},
                 {ParentSetuiCon::kFirstVoiceOption + 2, "PlotSound", "Sound", 0.6f}};
    for (const Case& c : cases) {
        // Read afresh for each case because earlier cases change the volumes: by the third,
        // "Sound" already stands at the 0.3 chosen in the first.
        const float before = sound.GetSoundGroup(c.untouched)->volume();
        Click(Obj(c.button));
        EXPECT_FLOAT_EQ(sound.GetSoundGroup(c.group)->volume(), c.volume) << c.group;
        EXPECT_FLOAT_EQ(sound.GetSoundGroup(c.untouched)->volume(), before) << c.untouched;
        EXPECT_TRUE(Red(c.button));
        EXPECT_FALSE(Tappable(c.button));
    }
    EXPECT_FLOAT_EQ(Settings().volume_sound(), 0.3f);
    EXPECT_FLOAT_EQ(Settings().volume_music(), 0);
    EXPECT_FLOAT_EQ(Settings().volume_voice(), 0.6f);
    EXPECT_FLOAT_EQ(sound.GetSoundGroup("Sound")->volume(), 0.3f) << "the effects are both groups";

    // Boots again without touching the settings, so the silent music can only come from the stored
    // choice.
    BootGame();
    EXPECT_FLOAT_EQ(GameEntry::Sound()->GetSoundGroup("Music")->volume(), 0) << "a later launch keeps it";
}

TEST_F(ParentSetuiConTest, TheCaptionsSwitchIsStored) {
    OpenGate();
    PassTheGate();
    Click(Obj(ParentSetuiCon::kSoundTab));
    EXPECT_TRUE(Red(ParentSetuiCon::kFirstCaptionsOption)) << "on until a parent turns them off";
    // The second captions option stores 0, and the red mark has to move with it.
    Click(Obj(ParentSetuiCon::kFirstCaptionsOption + 1));
    EXPECT_EQ(Settings().captions(), 0);
    EXPECT_TRUE(Red(ParentSetuiCon::kFirstCaptionsOption + 1));
    EXPECT_FALSE(Red(ParentSetuiCon::kFirstCaptionsOption));
}

TEST_F(ParentSetuiConTest, TheSettingsCloseButtonClosesTheScreen) {
    OpenGate();
    PassTheGate();
    // Marked just before the click, so the sounds of opening the form and passing the gate are not
    // counted.
    MarkSounds();
    Click(Obj(ParentSetuiCon::kSetClose));
    // Expected straight after the click with no further Step, unlike the door's own close button,
    // whose test waits for the shrinking.
    EXPECT_FALSE(Visible("ParentSetui"));
    EXPECT_EQ(PlaysOf("Sounds", 1002), 1);
}

}  // namespace
