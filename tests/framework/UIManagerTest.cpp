/*
 * Follows UI forms through the manager by writing down the calls their logic receives. The fixture
 * writes small prefabs, adds two groups at depths 0 and 2, and opens forms with a test logic that
 * appends each step to one shared list. Opening a form for the first time starts a load that
 * finishes when the engine steps, whereas closing, reopening and refocusing act at once. Comparing
 * the whole list therefore checks the order of the calls as well as their data, and tests clear it
 * when the earlier steps do not matter.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Canvas.h"
#include "framework/ui/UIFormEvents.h"
#include "tests/framework/FrameworkFixture.h"

using framework::UIForm;
using framework::UIFormLogic;

using framework_test::TextOf;

namespace {

// Global because the framework creates the logic objects itself from a type name, leaving the
// tests no way to hand them a list. The fixture empties it before each test.
std::vector<std::string> g_steps;

// Records "<form>.<step>"; depth changes as "<form>.depth(G,D) was O".
class TestFormLogic : public UIFormLogic {
public:
    STORY_COMPONENT(TestFormLogic)
    TestFormLogic() = default;
    void OnInit(const std::any& u) override { Add("init:" + TextOf(u)); }
    void OnOpen(const std::any& u) override {
        UIFormLogic::OnOpen(u);
        Add("open:" + TextOf(u));
    }
    void OnUpdate(float, float) override { Add("update"); }
    void OnClose(bool isShutdown, const std::any& u) override {
        UIFormLogic::OnClose(isShutdown, u);
        Add((isShutdown ? "close(shutdown):" : "close:") + TextOf(u));
    }
    void OnRefocus(const std::any& u) override { Add("refocus:" + TextOf(u)); }
    // Runs before the form stores its new depth, so asking the form here gives the old value. The
    // recorded text holds both and would change if the manager updated the form first.
    void OnDepthChanged(int group, int inGroup) override {
        Add(fmt::format("depth({},{}) was {}", group, inGroup, uiForm()->depthInUIGroup()));
    }

private:
    void Add(const std::string& step) {
        // Instances carry a "(Clone)" suffix, which is cut off so that steps show the prefab's
        // name. Without a suffix find returns npos and substr keeps the whole name.
        std::string name = gameObject()->name();
        g_steps.push_back(name.substr(0, name.find("(Clone)")) + "." + step);
    }
};
STORY_REGISTER_COMPONENT(TestFormLogic);

// Remembers the depths it was given, as the game's canvas helper turns them into sorting orders.
class TestGroupHelper : public framework::UIGroupHelper {
public:
    STORY_COMPONENT(TestGroupHelper)
    TestGroupHelper() = default;
    void SetDepth(int depth) override {
        UIGroupHelper::SetDepth(depth);
        sortingOrder = 10 * depth;
    }
    // Stays -1 until the manager passes a depth, so a group that was never given one would show.
    int sortingOrder = -1;
};
// Registration makes the type creatable by name, which is how the fixture asks for it.
STORY_REGISTER_COMPONENT(TestGroupHelper);

class UIManagerTest : public framework_test::FrameworkFixture {
protected:
    UIManagerTest() {
        g_steps.clear();
        for (auto name : {"Startui", "Storyui", "Loadui", "Plain"})
            WritePrefab(std::string("Game/Res/UI/") + name + ".prefab", name);
        // Set before the groups are added, so that both get this helper; the stacking test casts
        // their helpers to it without checking.
        ui().set_groupHelperTypeName("TestGroupHelper");
        ui().AddUIGroup("default", 0);
        ui().AddUIGroup("loading", 2);
        // Collects failures that are reported by event, after OpenUIForm has already returned a
        // serial id.
        fw().events().Subscribe<framework::OpenUIFormFailureEventArgs>(
            [this](const void*, const framework::OpenUIFormFailureEventArgs& e) {
                failures.push_back(e.errorMessage);
            });
    }
    framework::UIManager& ui() { return fw().ui(); }
    // Opening uses the "Assets/" prefix, while the fixture writes the same prefab without it.
    static std::string Path(const std::string& name) { return "Assets/Game/Res/UI/" + name + ".prefab"; }
    // The data is a std::string from the start, so the std::any holds that type and not a char
    // pointer. The last argument names the logic to add when the prefab brings none.
    int Open(const std::string& name, const std::string& group, std::string data = "data") {
        return ui().OpenUIForm(Path(name), group, std::move(data), "TestFormLogic");
    }

    std::vector<std::string> failures;
};

TEST_F(UIManagerTest, FirstOpenLoadsInstantiatesInitialisesAndOpens) {
    const int serial = Open("Startui", "default");
    EXPECT_GT(serial, 0);
    EXPECT_TRUE(ui().IsLoadingUIForm(Path("Startui")));
    EXPECT_FALSE(ui().GetUIForm(Path("Startui")));
    engine().Step();

    UIForm* form = ui().GetUIForm(Path("Startui"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->serialId(), serial);
    EXPECT_EQ(ui().GetUIForm(serial), form);
    EXPECT_TRUE(form->visible());
    EXPECT_EQ(form->group(), ui().GetUIGroup("default"));
    EXPECT_EQ(form->gameObject()->transform()->parent(), ui().GetUIGroup("default")->root()->transform());
    EXPECT_TRUE(ui().instanceRoot()->gameObject()->GetComponent<engine::Canvas>());
    // One frame covers it all: init, open, the depth and the first update. Depth (0,1) means group
    // depth 0 and first place in the group, counted from 1; the 0 before it means not yet placed.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Startui.init:data", "Startui.open:data", "Startui.depth(0,1) was 0",
                                                 "Startui.update"}));
}

TEST_F(UIManagerTest, FormLogicOnThePrefabIsTheOneUsed) {
    WriteAsset("Game/Res/UI/Logoui.prefab",
               R"({"name": "Logoui", "rect": true, "components": [{"type": "TestFormLogic"}]})");
    // No logic type is named here, so the form works only if the component on the prefab is found.
    // The count below shows that no second one was added.
    ui().OpenUIForm(Path("Logoui"), "default", std::string("logo"));
    engine().Step();
    UIForm* form = ui().GetUIForm(Path("Logoui"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->gameObject()->GetComponents<TestFormLogic>().size(), 1u);
    EXPECT_EQ(form->logic()->uiForm(), form);
    EXPECT_EQ(g_steps.front(), "Logoui.init:logo");
}

TEST_F(UIManagerTest, ClosedFormStaysInItsGroupAndReopensAsTheSameInstance) {
    const int serial = Open("Startui", "default");
    engine().Step();
    UIForm* form = ui().GetUIForm(Path("Startui"));
    // A weak reference does not keep the object alive, so the later comparison shows that the
    // closed instance itself survived.
    engine::WeakRef<engine::GameObject> instance = form->gameObject();
    g_steps.clear();

    ui().CloseUIForm(form, std::string("Loaduidata"));
    EXPECT_FALSE(form->visible());
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_TRUE(ui().GetUIGroup("default")->HasForm(form));
    engine().Step();
    // The step after closing adds no update, since a closed form is skipped while it waits in its
    // group.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Startui.close:Loaduidata"}));

    // Reopening happens inside the call: same serial id, nothing loading, and the form is visible
    // again before any frame is stepped.
    EXPECT_EQ(Open("Startui", "default", "second"), serial);
    EXPECT_EQ(fw().resources().loadingCount(), 0);
    EXPECT_EQ(ui().GetUIForm(Path("Startui")), form);
    EXPECT_EQ(form->gameObject(), instance.get());
    EXPECT_TRUE(form->visible());
    EXPECT_EQ(g_steps.back(), "Startui.open:second");
    EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "Startui.init:data"), 0);
}

TEST_F(UIManagerTest, FormsStackInTheirGroupAndLearnTheirDepths) {
    EXPECT_EQ(static_cast<TestGroupHelper*>(ui().GetUIGroup("default")->helper())->sortingOrder, 0);
    EXPECT_EQ(static_cast<TestGroupHelper*>(ui().GetUIGroup("loading")->helper())->sortingOrder, 20);

    Open("Startui", "loading");
    engine().Step();
    g_steps.clear();
    Open("Storyui", "loading");
    engine().Step();
    // The new form goes on top as 2 and hears its depth first. Startui is then told its place
    // again although it stays at 1. Updates run from the top form down.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Storyui.init:data", "Storyui.open:data", "Storyui.depth(2,2) was 0",
                                                 "Startui.depth(2,1) was 1", "Storyui.update", "Startui.update"}));
    UIForm* start = ui().GetUIForm(Path("Startui"));
    EXPECT_EQ(ui().GetUIGroup("loading")->topForm(), ui().GetUIForm(Path("Storyui")));

    g_steps.clear();
    ui().RefocusUIForm(start, std::string("again"));
    // Refocusing swaps the places, 1 to 2 and 2 to 1. Both depth calls come before the refocus
    // call, so the logic already knows its new place by then.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Startui.depth(2,2) was 1", "Storyui.depth(2,1) was 2",
                                                 "Startui.refocus:again"}));
    EXPECT_EQ(start->depthInUIGroup(), 2);

    g_steps.clear();
    // Changing the group's depth is passed on to each form in it with its place kept, top form
    // first, and to the helper, where 3 becomes order 30.
    ui().GetUIGroup("loading")->SetDepth(3);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Startui.depth(3,2) was 2", "Storyui.depth(3,1) was 1"}));
    EXPECT_EQ(static_cast<TestGroupHelper*>(ui().GetUIGroup("loading")->helper())->sortingOrder, 30);
}

TEST_F(UIManagerTest, OnlyOpenFormsAreUpdated) {
    Open("Startui", "default");
    Open("Storyui", "default");
    engine().Step();
    ui().CloseUIForm(ui().GetUIForm(Path("Storyui")));
    g_steps.clear();
    engine().Step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Startui.update"}));
}

TEST_F(UIManagerTest, FormClosedWhileLoadingNeverOpens) {
    const int serial = Open("Loadui", "loading");
    // The form does not exist yet, so the request is withdrawn by serial id. The load may still
    // finish, but no logic is created from it.
    ui().CloseUIForm(serial);
    engine().StepFrames(2);
    EXPECT_FALSE(ui().GetUIForm(Path("Loadui")));
    EXPECT_TRUE(g_steps.empty());
}

TEST_F(UIManagerTest, SecondOpenWhileLoadingOpensOnce) {
    const int serial = Open("Loadui", "loading", "Loadui");
    // A second request joins the pending load and gets the same serial id. Its data is dropped:
    // the form opens with "Loadui", the first caller's, and not with "Main".
    EXPECT_EQ(Open("Loadui", "loading", "Main"), serial);
    engine().Step();
    EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "Loadui.open:Loadui"), 1);
    EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "Loadui.open:Main"), 0);
}

TEST_F(UIManagerTest, OpenThatCanNotBeCarriedOut) {
    // An unknown group is refused on the spot with 0 and an error in the log. It raises no failure
    // event, so the two failures counted below come from the missing file and from the prefab
    // without logic.
    EXPECT_EQ(Open("Startui", "nogroup"), 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "UI group 'nogroup' does not exist"));
    Open("Missing", "default");
    ui().OpenUIForm(Path("Plain"), "default");
    engine().Step();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("Missing.prefab"), std::string::npos);
    EXPECT_NE(failures[1].find("no form logic"), std::string::npos);
    EXPECT_TRUE(ui().GetAllLoadedUIForms().empty());
    EXPECT_TRUE(engine().world().FindObjectsOfType<TestFormLogic>(true).empty());
}

TEST_F(UIManagerTest, DestroyedFormLeavesItsGroupAndOpensAfresh) {
    Open("Startui", "default");
    Open("Storyui", "default");
    engine().Step();
    // Destroys the object directly, without telling the manager, which has to notice and drop the
    // form from its lookup and its group.
    engine().world().Destroy(ui().GetUIForm(Path("Storyui"))->gameObject());
    engine().StepFrames(2);
    EXPECT_FALSE(ui().GetUIForm(Path("Storyui")));
    EXPECT_EQ(ui().GetUIGroup("default")->formCount(), 1);
    EXPECT_EQ(ui().GetUIForm(Path("Startui"))->depthInUIGroup(), 1);
    g_steps.clear();
    Open("Storyui", "default");
    engine().Step();
    // Another init call shows that a new instance was made, unlike reopening a form that was
    // merely closed.
    EXPECT_EQ(g_steps.front(), "Storyui.init:data");
}

TEST_F(UIManagerTest, ShutdownClosesTheOpenForms) {
    Open("Startui", "default");
    Open("Storyui", "default");
    engine().Step();
    ui().CloseUIForm(ui().GetUIForm(Path("Storyui")));
    g_steps.clear();
    fw().Shutdown();
    // Storyui was closed before and must not be closed a second time, so Startui's step is the
    // only one.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Startui.close(shutdown):-"}));
}

}  // namespace
