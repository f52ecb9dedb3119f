/*
 * Follows entities from the request to show them until they are recycled, including requests that
 * are cancelled, repeated or impossible. ShowEntity starts a load, an engine step finishes it, and
 * the logic component then gets its callbacks and an event goes out. TestEntityLogic writes each
 * callback into a global list, while the fixture collects success and failure events, so tests can
 * compare the exact order of steps. Most tests show entities, step the engine, and then look at
 * both records.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "framework/entity/EntityEvents.h"
#include "tests/framework/FrameworkFixture.h"

using framework::Entity;
using framework::EntityLogic;

using framework_test::TextOf;

namespace {

// Global because the manager creates the logic from its class name, which leaves a test no chance
// to hand the component a list or a manager.
std::vector<std::string> g_steps;
framework::EntityManager* g_manager = nullptr;

// Records each callback as "id.step:data", for example "3.hide:bye". User data that isn't a
// std::string is written as "-".
class TestEntityLogic : public EntityLogic {
public:
    STORY_COMPONENT(TestEntityLogic)
    TestEntityLogic() = default;
    void OnInit(const std::any& u) override {
        Add("init", TextOf(u));
        // Hides the entity from within its own init, while the manager is still busy showing it.
        if (TextOf(u) == "hide on init") g_manager->HideEntity(entity()->id());
    }
    void OnShow(const std::any& u) override { Add("show", TextOf(u)); }
    void OnUpdate(float, float) override { Add("update", ""); }
    void OnHide(bool isShutdown, const std::any& u) override { Add(isShutdown ? "hide(shutdown)" : "hide", TextOf(u)); }
    void OnRecycle() override { Add("recycle", ""); }

private:
    void Add(const std::string& step, const std::string& data) {
        // The id falls back to -1 when no entity is attached. Empty data drops the colon as well,
        // which gives "3.update".
        g_steps.push_back(std::to_string(entity() ? entity()->id() : -1) + "." + step +
                          (data.empty() ? "" : ":" + data));
    }
};
// Makes the class known under its name, which is how ShowEntity is told what logic to attach.
STORY_REGISTER_COMPONENT(TestEntityLogic);

// Prepares two prefabs and the "default" group that Show relies on. The globals outlive each test,
// so the constructor empties the step list and points g_manager at the manager of this test's own
// engine.
class EntityTest : public framework_test::FrameworkFixture {
protected:
    EntityTest() {
        g_steps.clear();
        g_manager = &entities();
        WritePrefab("Game/Res/Scene/scene_a.prefab", "scene_a");
        WritePrefab("Game/Res/Scene/scene_b.prefab", "scene_b");
        entities().AddEntityGroup("default");
        fw().events().Subscribe<framework::ShowEntitySuccessEventArgs>(
            [this](const void*, const framework::ShowEntitySuccessEventArgs& e) {
                shownEvents.push_back(std::to_string(e.entity->id()) + ":" + TextOf(e.userData));
            });
        fw().events().Subscribe<framework::ShowEntityFailureEventArgs>(
            [this](const void*, const framework::ShowEntityFailureEventArgs& e) {
                failedEvents.push_back(std::to_string(e.entityId) + ":" + e.errorMessage);
            });
    }
    framework::EntityManager& entities() { return fw().entities(); }
    // Takes the user data as std::string so that TextOf can recognise it; a bare literal would be
    // stored as a const char pointer and read as "-".
    void Show(int id, const std::string& scene, std::string userData = "data") {
        entities().ShowEntity(id, "TestEntityLogic", "Assets/Game/Res/Scene/" + scene + ".prefab", "default",
                              std::move(userData));
    }

    std::vector<std::string> shownEvents;
    std::vector<std::string> failedEvents;
};

TEST_F(EntityTest, ShownEntityIsAFreshInstanceWithItsLogicAndAnEvent) {
    Show(3, "scene_a");
    // Until the engine steps, the id counts as loading but not as an entity.
    EXPECT_TRUE(entities().IsLoadingEntity(3));
    EXPECT_FALSE(entities().HasEntity(3));
    engine().Step();

    Entity* e = entities().GetEntity(3);
    ASSERT_TRUE(e);
    EXPECT_FALSE(entities().IsLoadingEntity(3));
    EXPECT_EQ(e->gameObject()->name(), "scene_a(Clone)");
    // The instance is a copy of the prefab and must not carry over its template mark.
    EXPECT_FALSE(e->gameObject()->isTemplate());
    EXPECT_EQ(e->gameObject()->transform()->parent(), entities().GetEntityGroup("default")->root()->transform());
    EXPECT_EQ(e->logic()->entity(), e);
    EXPECT_EQ(e->assetName(), "Assets/Game/Res/Scene/scene_a.prefab");
    // Shown in the framework's update, it takes part in that update.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"3.init:data", "3.show:data", "3.update"}));
    EXPECT_EQ(shownEvents, (std::vector<std::string>{"3:data"}));
}

TEST_F(EntityTest, HiddenEntityIsDestroyedAndItsIdServesAFreshInstance) {
    Show(3, "scene_a");
    engine().Step();
    // A weak reference, so that the test can see when the object is really gone.
    engine::WeakRef<engine::GameObject> first = entities().GetEntity(3)->gameObject();
    g_steps.clear();

    entities().HideEntity(3, std::string("bye"));
    // Both callbacks have run by the time HideEntity returns. The object itself is merely inactive
    // at that point and is gone after the next step.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"3.hide:bye", "3.recycle"}));
    EXPECT_FALSE(entities().HasEntity(3));
    EXPECT_FALSE(first->activeSelf());
    // The id is free again at once, even though the old object has not been destroyed yet.
    Show(3, "scene_a", "again");
    engine().Step();
    EXPECT_FALSE(first);

    Entity* again = entities().GetEntity(3);
    ASSERT_TRUE(again);
    EXPECT_NE(again->gameObject(), nullptr);
    EXPECT_EQ(shownEvents, (std::vector<std::string>{"3:data", "3:again"}));
}

TEST_F(EntityTest, IdAlreadyShownOrLoadingIsAnErrorAndNothingElse) {
    Show(3, "scene_a");
    // Asks for another asset under the same id, so the name check below shows that the first
    // request won. The refusal is logged but fires no failure event.
    Show(3, "scene_b");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Entity id '3' is already loading"));
    engine().Step();
    Show(3, "scene_b");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Entity id '3' is already shown"));
    engine().StepFrames(2);
    EXPECT_EQ(entities().GetEntity(3)->gameObject()->name(), "scene_a(Clone)");
    EXPECT_EQ(shownEvents.size(), 1u);
    EXPECT_TRUE(failedEvents.empty());
}

TEST_F(EntityTest, HidingLoadsUnderWayMeansTheyAreNeverShown) {
    Show(3, "scene_a");
    Show(4, "scene_b");
    entities().HideAllLoadingEntities();
    EXPECT_FALSE(entities().IsLoadingEntity(3));
    // Steps more frames than a load needs, so a cancelled load that still came through would be
    // noticed.
    engine().StepFrames(3);
    EXPECT_FALSE(entities().HasEntity(3));
    EXPECT_FALSE(entities().HasEntity(4));
    EXPECT_TRUE(g_steps.empty());
    EXPECT_TRUE(shownEvents.empty());
    EXPECT_TRUE(engine().world().FindObjectsOfType<TestEntityLogic>(true).empty());
}

TEST_F(EntityTest, IdHiddenWhileLoadingAndShownAgainShowsOnlyTheNewAsset) {
    Show(3, "scene_a", "old");
    entities().HideEntity(3);
    // Reuses the id while the cancelled request may still be in progress. The result of scene_a
    // must not be taken for the answer to this request, so ids alone can't tell the two apart.
    Show(3, "scene_b", "new");
    engine().StepFrames(2);
    ASSERT_TRUE(entities().HasEntity(3));
    EXPECT_EQ(entities().GetEntity(3)->gameObject()->name(), "scene_b(Clone)");
    EXPECT_EQ(shownEvents, (std::vector<std::string>{"3:new"}));
}

TEST_F(EntityTest, EntityHiddenByItsOwnInitIsNeitherShownNorAnnounced) {
    Show(3, "scene_a", "hide on init");
    engine().StepFrames(2);
    // There is no show, no update and no success event after the init. The "-" is there because
    // the logic calls HideEntity without user data.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"3.init:hide on init", "3.hide:-", "3.recycle"}));
    EXPECT_FALSE(entities().HasEntity(3));
    EXPECT_TRUE(shownEvents.empty());
}

TEST_F(EntityTest, HideAllLoadedHidesEveryShownEntity) {
    entities().AddEntityGroup("props");
    Show(3, "scene_a");
    // Uses a second group, since hiding all loaded entities has to reach across groups. It passes
    // no user data.
    entities().ShowEntity(4, "TestEntityLogic", "Assets/Game/Res/Scene/scene_b.prefab", "props");
    engine().Step();
    g_steps.clear();
    entities().HideAllLoadedEntities();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"3.hide:-", "3.recycle", "4.hide:-", "4.recycle"}));
    EXPECT_TRUE(entities().GetAllLoadedEntities().empty());
    engine().Step();
    EXPECT_TRUE(engine().world().FindObjectsOfType<TestEntityLogic>(true).empty());
}

// Covers two kinds of failure. An unknown group or an unregistered logic is refused in the call
// itself, with a logged error and no event. A missing asset or a component that isn't an entity
// logic is reported by a failure event, here checked after one frame.
TEST_F(EntityTest, ShowThatCanNotBeCarriedOut) {
    entities().ShowEntity(5, "TestEntityLogic", "Assets/Game/Res/Scene/nowhere.prefab", "default", std::string("x"));
    entities().ShowEntity(6, "TestEntityLogic", "Assets/Game/Res/Scene/scene_a.prefab", "nogroup");
    entities().ShowEntity(7, "NoSuchLogic", "Assets/Game/Res/Scene/scene_a.prefab", "default");
    // UIGroupHelper is a registered component, so it gets past the name check that stops
    // NoSuchLogic and fails for its type instead.
    entities().ShowEntity(8, "UIGroupHelper", "Assets/Game/Res/Scene/scene_a.prefab", "default");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Entity group 'nogroup' does not exist"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "'NoSuchLogic' is not registered"));
    EXPECT_FALSE(entities().IsLoadingEntity(6));
    EXPECT_FALSE(entities().IsLoadingEntity(7));
    engine().Step();
    ASSERT_EQ(failedEvents.size(), 2u);
    EXPECT_EQ(failedEvents[0].rfind("5:", 0), 0u);
    EXPECT_NE(failedEvents[0].find("nowhere.prefab"), std::string::npos);
    // Exactly two events, for 5 and then 8, also prove that 6 and 7 sent none.
    EXPECT_EQ(failedEvents[1], "8:'UIGroupHelper' is not an entity logic");
    EXPECT_TRUE(entities().GetAllLoadedEntities().empty());
    EXPECT_EQ(entities().loadingCount(), 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Can not show entity '5'"));
}

TEST_F(EntityTest, ShutdownTellsTheLogicTheProgramIsEnding) {
    Show(3, "scene_a");
    engine().Step();
    g_steps.clear();
    fw().Shutdown();
    // The shutdown flag lets the logic tell the end of the program from an ordinary hide.
    // Recycling follows in both cases.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"3.hide(shutdown):-", "3.recycle"}));
}

}  // namespace
