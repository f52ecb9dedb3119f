// Screens opened and closed by name: made once, shown again without loading,
// hidden by group, addressed by list position, localized when made, and
// sorted by group and place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Text.h"
#include "framework/resource/ResourceLoader.h"
#include "game/ui/UGuiGroupHelper.h"
#include "game/ui/UIConBase.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameObjList.h"
#include "tests/game/ui/UIFormFixture.h"

namespace Game {

// The controller of the probe screens: remembers what the form logic told it.
class ProbeuiCon : public UIConBase {
public:
    // Names the class to the component system, which the registration below the class relies on.
    STORY_COMPONENT(ProbeuiCon)
    ProbeuiCon() = default;
    // Static, so tests can read it without finding the controller. It outlives a test, which is
    // why SetUp empties it.
    static inline std::vector<std::string> calls;

    void UIOpen(const std::any& userData) override { calls.push_back("open " + Text(userData)); }
    void UIClose(bool, const std::any& userData) override { calls.push_back("close " + Text(userData)); }

private:
    // The pointer form of any_cast gives null instead of throwing when the data is empty or
    // another type, and that becomes "-". A bare string literal would hold a const char* and also
    // read "-", so the tests wrap their data in std::string.
    static std::string Text(const std::any& userData) {
        const auto* s = std::any_cast<std::string>(&userData);
        return s ? *s : "-";
    }
};
// The class is looked up by form name plus "Con" in namespace Game, as the warning in the Lonelyui
// test shows, so Probeui gets this controller.
STORY_REGISTER_COMPONENT(ProbeuiCon);

}  // namespace Game

namespace {

using engine::LogLevel;
using Game::ProbeuiCon;
using Game::UIController;

// A probe screen: a form root whose canvas was authored at order `order`, a
// nested canvas two above it, two listed objects and two texts.
std::string ProbePrefab(const std::string& name, int order) {
    // With order 3 the root canvas is authored at 3 and the nested one at 5. The "gameobjs" list
    // fixes the indexes used by FormObject: 0 is Known, 1 is Inner. Inner starts inactive so that
    // the tests also cover objects that are not showing.
    return R"({"name": ")" + name + R"(", "rect": true,
      "components": [{"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(order) + R"(}},
                     {"type": "UIGameObjList", "fields": {"gameobjs": ["Known", "Inner"]}}],
      "children": [
        {"name": "Known", "rect": true, "components": [{"type": "Text", "fields": {"text": "Parents"}}]},
        {"name": "Inner", "rect": true, "active": false,
         "components": [{"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(order + 2) + R"(}},
                        {"type": "Text", "fields": {"text": "Written by hand"}}]}]})";
}

class UIControllerTest : public ui_test::UIFormFixture {
protected:
    void SetUp() override {
        ProbeuiCon::calls.clear();
        // All three are authored at the same order, so any difference between their final orders
        // comes from group and place alone.
        for (const char* name : {"Probeui", "Probe2ui", "Probe3ui"}) WriteProbe(std::string("UI/") + name + ".prefab", ProbePrefab(name, 3));
    }
    UIController& ui() { return *UIController::init(); }
    int RootOrder(const std::string& name) { return Form(name)->gameObject()->GetComponent<engine::Canvas>()->sortingOrder; }
    // Reaches the nested canvas through list entry 1, which works while Inner is inactive.
    int InnerOrder(const std::string& name) {
        return FormObject(name, 1)->GetComponent<engine::Canvas>()->sortingOrder;
    }
};

// Walks one form through open, open while shown, close, close while hidden and open again, with
// the recorded calls showing which of these reached the controller.
TEST_F(UIControllerTest, AHiddenFormOpensAgainAtOnceWithTheNewDataAndAShownOneIsLeftAsItIs) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("Probeui", "default", std::string("first")));
    EXPECT_EQ(ProbeuiCon::calls, (std::vector<std::string>{"open first"}));

    ui().openui("Probeui", "default", std::string("again"));
    Step();
    EXPECT_EQ(ProbeuiCon::calls.size(), 1u) << "a shown form is not opened again";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "界面已经在显示了，重复调用显示Probeui"));

    // Closing only hides the form. It stays made, which lets the later openui show it without a
    // load.
    ui().closeui("Probeui", std::string("bye"));
    EXPECT_FALSE(Visible("Probeui"));
    ui().closeui("Probeui", std::string("twice"));
    // Had the second close gone through, the last entry would be "close twice".
    EXPECT_EQ(ProbeuiCon::calls.back(), "close bye") << "a hidden form is not closed again";

    // Asks for another group on purpose, and checks before any Step, so a load spread over frames
    // would fail here.
    ui().openui("Probeui", "loading", std::string("second"));
    EXPECT_EQ(ProbeuiCon::calls.back(), "open second") << "shown in the same call, nothing loaded";
    EXPECT_EQ(fw().resources().loadingCount(), 0);
    EXPECT_EQ(Form("Probeui")->group()->name(), "default") << "the group it was made in stays";
    EXPECT_EQ(ui().winList.size(), 3u) << "the logo, the start screen and the probe, each once";
}

TEST_F(UIControllerTest, ClosingTheDefaultGroupSparesTheCurtainAndTheRestScreen) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("Probeui", "default"));
    ASSERT_TRUE(OpenAndWait("Probe2ui", "loading"));
    ASSERT_TRUE(OpenAndWait("Probe3ui", "alert"));
    // Probeui and the start screen share the default group and go; the forms in "loading" and
    // "alert" stay.
    ui().closeAllui_default();
    EXPECT_FALSE(Visible("Probeui"));
    EXPECT_FALSE(Visible("Startui"));
    EXPECT_TRUE(Visible("Probe2ui"));
    EXPECT_TRUE(Visible("Probe3ui"));
}

// Two objects are listed, so 0 and 1 are valid, and -1 and 2 are the nearest positions outside on
// either side.
TEST_F(UIControllerTest, ListPositionsOutsideTheListGiveNothingAndChangeNothing) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("Probeui", "default"));
    auto* list = dynamic_cast<Game::UIGameObjList*>(Form("Probeui")->logic());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Get_GameObj(-1), nullptr);
    EXPECT_EQ(list->Get_GameObj(2), nullptr);
    EXPECT_EQ(list->Get_GameObj(0)->name(), "Known");
    // Writing just past the end must not grow the list, which the size check after both calls
    // confirms.
    list->Set_GameObj(2, list->Get_GameObj(0));
    list->Set_GameObj(-1, list->Get_GameObj(0));
    EXPECT_EQ(list->gameobjs.size(), 2u);
    // A valid position is replaced, not inserted, so both entries now point at Known.
    list->Set_GameObj(1, list->Get_GameObj(0));
    EXPECT_EQ(list->Get_GameObj(1)->name(), "Known");
}

// Final order is ten times the group's depth, plus the form's place in the group, plus the
// authored order. In "alert", at depth 2, the first form's root gets 20 + 1 + 3 = 24 and its
// nested canvas 26, while the second form gets 25 and 27.
TEST_F(UIControllerTest, EveryCanvasMovesTenPerGroupAndOnePerFormKeepingItsAuthoredSpacing) {
    BootGame();
    ASSERT_TRUE(OpenAndWait("Probeui", "alert"));
    EXPECT_EQ(RootOrder("Probeui"), 10 * 2 + 1 + 3);
    EXPECT_EQ(InnerOrder("Probeui"), 10 * 2 + 1 + 5) << "an inactive canvas moves too";

    ASSERT_TRUE(OpenAndWait("Probe2ui", "alert"));
    EXPECT_EQ(RootOrder("Probe2ui"), 10 * 2 + 2 + 3) << "the newer form lies one above";
    EXPECT_EQ(RootOrder("Probeui"), 10 * 2 + 1 + 3);

    // After the round trip Probeui is still at 24, beneath Probe2ui at 25. Adding the offset
    // afresh on each showing would push it higher every time.
    ui().closeui("Probeui");
    ui().openui("Probeui", "alert");
    EXPECT_EQ(RootOrder("Probeui"), 10 * 2 + 1 + 3) << "shown again where it was, not re-stacked";
    EXPECT_EQ(InnerOrder("Probe2ui"), 10 * 2 + 2 + 5);

    // The group's own root canvas carries the depth too: one factor for "loading", against two for
    // "alert".
    auto* loading = fw().ui().GetUIGroup("loading")->root()->GetComponent<engine::Canvas>();
    EXPECT_EQ(loading->sortingOrder, Game::UGuiGroupHelper::DepthFactor * 1);
    EXPECT_TRUE(loading->overrideSorting);
}

// The authored text serves as the dictionary key: "Parents" has an entry in zh-CN, "Written by
// hand" has none.
TEST_F(UIControllerTest, FormTextsShowTheirDictionaryEntryAndStayAsWrittenWithoutOne) {
    BootGame("zh-CN");
    ASSERT_TRUE(OpenAndWait("Probeui", "default"));
    EXPECT_EQ(FormObject("Probeui", 0)->GetComponent<engine::Text>()->text, "家长");
    EXPECT_EQ(FormObject("Probeui", 1)->GetComponent<engine::Text>()->text, "Written by hand")
        << "inactive texts are localized too; one without an entry keeps its words";
}

TEST_F(UIControllerTest, AFormWithoutAControllerClassOpensSaysSoAndIsStillClosedWithItsGroup) {
    BootGame();
    // Written after the boot, which is early enough because the probe folder is already an asset
    // root and the prefab is read only when opened.
    WriteProbe("UI/Lonelyui.prefab", R"({"name": "Lonelyui", "rect": true, "components": [{"type": "UIGameObjList"}]})");
    ASSERT_TRUE(OpenAndWait("Lonelyui", "default"));
    EXPECT_TRUE(Visible("Lonelyui"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "'Game.LonelyuiCon' is not a known controller class"));
    // Hiding by group must work from the form itself, as no controller is there to take part.
    ui().closeAllui_default();
    EXPECT_FALSE(Visible("Lonelyui")) << "still hidden by the scene change";
}

}  // namespace
