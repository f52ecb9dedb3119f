// The start screen: the title grows in and then brings the start and parents
// buttons; the start button asks for chapter A; the privacy notice on the
// first run; the underlined link in each language; the hidden debug button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/ui/StartuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using engine::LogLevel;
using Game::GameEntry;
using Game::StartuiCon;

// The helpers take an index into the objects of the Startui form, so the form has to be loaded
// before they are used; BootGame sees to that.
class StartuiConTest : public ui_test::UIFormFixture {
protected:
    engine::GameObject* Obj(int index) { return FormObject("Startui", index); }
    // A missing object counts as inactive, so an expectation that something is shown fails instead
    // of crashing.
    bool Active(int index) { return Obj(index) && Obj(index)->activeInHierarchy(); }
    engine::SkeletonGraphic* Graphic(int index) { return Obj(index)->GetComponent<engine::SkeletonGraphic>(); }
    // Gives the clip on track 0 as one string, with " (loop)" added when it repeats, or "-" when
    // nothing plays. One comparison thus checks both the clip and its looping: "idle (loop)"
    // differs from an "idle" played once.
    std::string Playing(int index) {
        engine::TrackEntry* entry = Graphic(index)->state()->GetCurrent(0);
        return entry ? entry->animation()->name + (entry->loop ? " (loop)" : "") : "-";
    }
    // The 70 frames outlast the closing of the notice, which the first-run test finds finished 30
    // + 21 + 14 = 65 frames after its taps. Tests that need the buttons call this first, so that
    // the notice no longer stands over the screen.
    void AcceptTheNotice() {
        Click(Obj(StartuiCon::kNoticeAccept));
        Step(70);
    }
    int Agreed() { return Game::SettingCon::init()->agree_PrivacyPolicy(); }
};

TEST_F(StartuiConTest, TheTitleGrowsInThenTheButtonsAppearAndTheStartButtonBreathes) {
    // Marked before the boot, because the title's sound and the music start while the screen
    // opens.
    MarkSounds();
    BootGame();
    EXPECT_FALSE(Active(StartuiCon::kStartButton));
    EXPECT_FALSE(Active(StartuiCon::kParents));
    EXPECT_FALSE(Active(StartuiCon::kPingjia));
    EXPECT_FALSE(Active(StartuiCon::kMoregame));
    EXPECT_EQ(Playing(StartuiCon::kTitle), "chuxian");
    EXPECT_EQ(Graphic(StartuiCon::kTitle)->skeleton()->skin()->name(), "en");
    EXPECT_EQ(PlaysOf("Sounds", 1157), 1);
    EXPECT_EQ(PlaysOf("Sounds", 1164), 1) << "the start music";

    // The start button's appearance marks the end of the title's clip: by then the title must have
    // gone over to its loop and the button must be playing its own entrance.
    ASSERT_TRUE(StepUntil([this] { return Active(StartuiCon::kStartButton); }, 120));
    EXPECT_EQ(Playing(StartuiCon::kTitle), "idle (loop)");
    EXPECT_TRUE(Active(StartuiCon::kParents));
    EXPECT_EQ(Playing(StartuiCon::kStartButton), "chuxian");
    EXPECT_EQ(PlaysOf("Sounds", 1152), 1);
    ASSERT_TRUE(StepUntil([this] { return Playing(StartuiCon::kStartButton) == "idle (loop)"; }, 60));
    EXPECT_FALSE(Active(StartuiCon::kPingjia)) << "never shown";
    EXPECT_FALSE(Active(StartuiCon::kMoregame));
    EXPECT_FALSE(Visible("Logoui")) << "the start screen closes the logo";
}

// Guards against work that piles up with each opening. If every opening added one more listener
// for the end of the title's clip, sound 1152 would play twice or more on the later rounds.
TEST_F(StartuiConTest, OpeningTheStartScreenAgainAnnouncesTheStartButtonOnce) {
    BootGame();
    Step(120);
    // Counts from 2 because the boot was the first opening.
    for (int opening = 2; opening <= 3; ++opening) {
        Game::UIController::init()->closeui("Startui");
        // Closing already puts the button back to its entrance clip, so the next opening doesn't
        // start from the idle loop.
        EXPECT_EQ(Playing(StartuiCon::kStartButton), "chuxian") << "ready to appear again";
        MarkSounds();
        Game::UIController::init()->openui("Startui", "default");
        EXPECT_FALSE(Active(StartuiCon::kStartButton));
        // 150 frames leave time for the title to grow in and for the button's entrance to run
        // through to its loop.
        Step(150);
        EXPECT_EQ(PlaysOf("Sounds", 1152), 1) << "opening " << opening;
        EXPECT_EQ(Playing(StartuiCon::kStartButton), "idle (loop)");
    }
}

TEST_F(StartuiConTest, TheStartButtonAsksForChapterAAndCountsTheVisit) {
    BootGame();
    AcceptTheNotice();
    Step(120);
    Game::XPhoneFun& sdk = *GameEntry::plantform()->sdk();
    // The calls made during the boot are left out: only those after this mark are searched for the
    // visit's two events.
    const size_t mark = sdk.hostCalls().count();
    MarkSounds();
    Click(Obj(StartuiCon::kStartButton));
    // The tap only asks for scene 4, chapter A. The request is read right after the click, while
    // the start screen is still there to show its "touch" clip.
    EXPECT_EQ(GameEntry::ChangeSceneId(), 4);
    EXPECT_EQ(Playing(StartuiCon::kStartButton), "touch");
    EXPECT_EQ(PlaysOf("Sounds", 1002), 1);
    std::vector<std::string> keys;
    for (const Game::HostCall& call : sdk.hostCalls().Since(mark)) keys.push_back(call.key);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "EntersceneA_Event"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "EntersceneA_User"), keys.end());
}

TEST_F(StartuiConTest, TheParentsButtonOpensTheParentScreenOverTheStartScreen) {
    BootGame();
    AcceptTheNotice();
    Step(120);
    Click(Obj(StartuiCon::kParents));
    Step(3);
    EXPECT_TRUE(Visible("ParentSetui"));
    // The log is checked as well, so that a form that failed to load is told apart from one that
    // is merely slow to show.
    EXPECT_FALSE(log.Has(LogLevel::Error, "Can not open UI form"));
    EXPECT_TRUE(Visible("Startui"));
}

TEST_F(StartuiConTest, TheFirstRunShowsTheNoticeFadingInAndAcceptingItKeepsItAway) {
    BootGame();
    EXPECT_TRUE(Active(StartuiCon::kNotice));
    // The fade works on the CanvasGroup at the form's root, so it covers everything on the screen,
    // the notice included. It must end at exactly 1, not just close to it.
    auto* group = Form("Startui")->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 1.0f) << "the screen fades in";
    Step(20);
    EXPECT_EQ(group->alpha, 1.0f);

    MarkSounds();
    Click(Obj(StartuiCon::kNoticeAccept));
    // The second tap comes while the box is already shrinking. Taken, it would play the sound
    // again and start a second closing.
    Click(Obj(StartuiCon::kNoticeAccept));
    EXPECT_EQ(Agreed(), 1);
    EXPECT_EQ(PlaysOf("Sounds", 1002), 1) << "a tap while the notice closes is ignored";
    auto boxScale = [this] { return Obj(StartuiCon::kNoticeBox)->transform()->localScale().x; };
    // Three looks at one shrinking curve. After 30 frames the box is still larger than its normal
    // size, after 51 it is between 0 and 1, and after 65 the notice is switched off and the scale
    // is back at 1.
    Step(30);
    EXPECT_GT(boxScale(), 1.0f) << "the ease-in-back swells a little before it shrinks";
    Step(21);
    EXPECT_GT(boxScale(), 0.0f);
    EXPECT_LT(boxScale(), 1.0f);
    EXPECT_TRUE(Active(StartuiCon::kNotice));
    Step(14);
    EXPECT_FALSE(Active(StartuiCon::kNotice));
    EXPECT_EQ(Obj(StartuiCon::kNoticeBox)->transform()->localScale().x, 1.0f) << "ready for the reopen button";

    Click(Obj(StartuiCon::kNoticeReopen));
    EXPECT_TRUE(Active(StartuiCon::kNotice)) << "the link on the screen shows the notice again";

    // Booting a second time within the test plays the part of the next launch: the consent has to
    // come from the stored setting, as everything on the screen is new.
    BootGame();
    EXPECT_FALSE(Active(StartuiCon::kNotice)) << "the next launch remembers the consent";
}

TEST_F(StartuiConTest, CancellingTheNoticeQuitsTheGame) {
    BootGame();
    EXPECT_FALSE(app().engine().quitRequested());
    Click(Obj(StartuiCon::kNoticeCancel));
    EXPECT_TRUE(app().engine().quitRequested());
    // Refusing stores no consent, so the notice is due again at the next launch.
    EXPECT_EQ(Agreed(), 0);
}

// One language with the title skin it must choose and the length of the underline below the
// privacy link.
struct LanguageCase {
    const char* lang;
    const char* skin;
    size_t underscores;  // the first and the count more
};

// Joins the screen's helpers with a parameter, so the same test runs once for each language.
class StartuiLanguageTest : public StartuiConTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StartuiLanguageTest, TheTitleSkinAndThePrivacyLinksUnderlineFollowTheLanguage) {
    BootGame(GetParam().lang);
    EXPECT_EQ(Graphic(StartuiCon::kTitle)->skeleton()->skin()->name(), GetParam().skin);
    engine::GameObject* link = Obj(StartuiCon::kNoticeLinkText);
    // The underline is a text object of its own below the link's text. Exactly one child is asked
    // for, so a second underline made by mistake would fail here.
    ASSERT_EQ(link->transform()->childCount(), 1);
    const std::string underline = link->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text;
    // The line is drawn with underscore characters: nine of them for zh-CN, thirteen for en-US.
    EXPECT_EQ(underline, std::string(GetParam().underscores, '_'));
}

INSTANTIATE_TEST_SUITE_P(Languages, StartuiLanguageTest,
                         ::testing::Values(LanguageCase{"zh-CN", "zhcn", 9}, LanguageCase{"en-US", "en", 13}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.skin); });

TEST_F(StartuiConTest, TenQuickTapsOnTheHiddenCornerToggleTheDebugWindowAndAnEleventhTogglesItBack) {
    BootGame();
    AcceptTheNotice();
    engine::GameObject* corner = Obj(StartuiCon::kDebugButton);
    // Nine taps, six frames (0.1 s) apart, count as quick but are still one short. The tenth tap
    // then opens the window, and the eleventh, straight after it, closes it again without ten new
    // taps.
    for (int tap = 1; tap <= 9; ++tap) {
        Click(corner);
        Step(6);
    }
    EXPECT_FALSE(fw().debugger().activeWindow());
    Click(corner);
    EXPECT_TRUE(fw().debugger().activeWindow());
    Click(corner);
    EXPECT_FALSE(fw().debugger().activeWindow());
}

}  // namespace
