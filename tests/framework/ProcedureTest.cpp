/*
 * Drives the procedure manager through starts, changes, updates and shutdown, and checks the exact
 * order of the steps it calls. Recording procedures append each step to the shared g_steps list,
 * and a test steers them by setting the name to change to from the enter or update step. Tests
 * often clear the list after Start, so that they compare only what follows. A separate procedure
 * sums frame times to check game speed, and the last test uses the data store on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/FrameworkFixture.h"

using framework::ProcedureBase;
using framework::ProcedureManager;

namespace {

// Shared by all recording procedures, so the order between different procedures shows in one list.
// It outlives a test, which is why the fixture clears it.
std::vector<std::string> g_steps;

// Records its steps; asks for a change to `next` from its enter or update step.
class Recording : public ProcedureBase {
public:
    // Left empty, neither name asks for a change.
    std::string nextFromEnter;
    std::string nextFromUpdate;
    void OnInit(ProcedureManager&) override { g_steps.push_back(name() + ".init"); }
    void OnEnter(ProcedureManager& owner) override {
        g_steps.push_back(name() + ".enter");
        // The value is logged only when present, so the list shows which procedures were entered
        // after an update step had set it.
        if (owner.data().Has("nextId")) g_steps.push_back("nextId=" + std::to_string(owner.data().Get<int>("nextId")));
        if (!nextFromEnter.empty()) owner.ChangeState(nextFromEnter);
    }
    void OnUpdate(ProcedureManager& owner, float, float) override {
        g_steps.push_back(name() + ".update");
        if (!nextFromUpdate.empty()) {
            // Set before the change is asked for, so the value is already there when the next
            // procedure enters.
            owner.data().Set("nextId", 7);
            owner.ChangeState(nextFromUpdate);
        }
    }
    void OnLeave(ProcedureManager&, bool isShutdown) override {
        g_steps.push_back(name() + (isShutdown ? ".leave(shutdown)" : ".leave"));
    }
    void OnDestroy(ProcedureManager&) override { g_steps.push_back(name() + ".destroy"); }
};
// Separate types with the same behaviour, because Add, Get and ChangeState can pick a procedure by
// its type.
class Launch : public Recording {};
class Change : public Recording {};
class Scene : public Recording {};

class ProcedureTest : public framework_test::FrameworkFixture {
protected:
    ProcedureTest() {
        // Must come before anything is registered, or steps from an earlier test would end up in
        // this one's list.
        g_steps.clear();
        launch = procedures().Add<Launch>("Launch");
        change = procedures().Add<Change>("Change");
        scene = procedures().Add<Scene>("Scene");
    }
    ProcedureManager& procedures() { return fw().procedures(); }
    Launch* launch;
    Change* change;
    Scene* scene;
};

// One Step updates Launch, leaves it and enters Change; Change gets its first update only in the
// following Step.
TEST_F(ProcedureTest, ChangeFromUpdateLeavesThenEntersAndPassesData) {
    launch->nextFromUpdate = "Change";
    procedures().Start("Launch");
    EXPECT_EQ(procedures().currentName(), "Launch");
    engine().Step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Launch.init", "Change.init", "Scene.init", "Launch.enter",
                                                 "Launch.update", "Launch.leave", "Change.enter", "nextId=7"}));
    EXPECT_EQ(procedures().current(), change);
    g_steps.clear();
    engine().Step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Change.update"}));
}

// A single Step passes through all three procedures. Change is entered and left without an update,
// and Scene logs nextId=7 too because the value stays in the data across both changes.
TEST_F(ProcedureTest, ChangeAskedForWhileEnteringIsCarriedOutAfterTheEnterStep) {
    launch->nextFromUpdate = "Change";
    change->nextFromEnter = "Scene";
    procedures().Start("Launch");
    g_steps.clear();
    engine().Step();
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Launch.update", "Launch.leave", "Change.enter", "nextId=7",
                                                 "Change.leave", "Scene.enter", "nextId=7"}));
    EXPECT_EQ(procedures().currentName(), "Scene");
}

TEST_F(ProcedureTest, EntranceThatChangesAtOnce) {
    launch->nextFromEnter = "Scene";
    procedures().Start("Launch");
    // No engine step is needed: Scene is already current when Start returns.
    EXPECT_EQ(procedures().current(), scene);
    EXPECT_EQ(g_steps.back(), "Scene.enter");
}

TEST_F(ProcedureTest, ChangeByTypeFromOutsideAStepHappensAtOnce) {
    procedures().Start("Launch");
    g_steps.clear();
    procedures().ChangeState<Scene>();
    // There is no nextId entry here, since only an update step sets it and no frame has run.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Launch.leave", "Scene.enter"}));
    EXPECT_EQ(procedures().Get<Scene>(), scene);
}

TEST_F(ProcedureTest, UnknownProcedureIsAnErrorAndChangesNothing) {
    // Nothing has been started yet, so even a registered name is refused.
    procedures().ChangeState("Scene");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "not running"));
    procedures().Start("Nowhere");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "'Nowhere' is not registered"));
    EXPECT_FALSE(procedures().started());
    // The failed Start left the manager unstarted, so a proper one still works.
    procedures().Start("Launch");
    g_steps.clear();
    procedures().ChangeState("Procedure_Missing");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "'Procedure_Missing': it is not registered"));
    EXPECT_EQ(procedures().currentName(), "Launch");
    // An empty list shows that the name is checked before the current procedure is left.
    EXPECT_TRUE(g_steps.empty());
    // The fixture already added Scene, so adding it again gives null instead of a second
    // procedure.
    EXPECT_EQ(procedures().Add<Scene>("Scene"), nullptr);
}

TEST_F(ProcedureTest, ShutdownLeavesAndDestroysEveryProcedure) {
    procedures().Start("Launch");
    g_steps.clear();
    fw().Shutdown();
    // Only the current procedure is left, with the shutdown flag set, while all three are
    // destroyed in the order they were added.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"Launch.leave(shutdown)", "Launch.destroy", "Change.destroy",
                                                 "Scene.destroy"}));
    engine().Step();
    // Still the four steps from the shutdown: a later frame no longer reaches the procedures.
    EXPECT_EQ(g_steps.size(), 4u);
}

// Sums the frame times its update step is given.
class Timing : public ProcedureBase {
public:
    void OnUpdate(ProcedureManager&, float elapsed, float realElapsed) override {
        scaled += elapsed;
        real += realElapsed;
    }
    double scaled = 0;
    double real = 0;
};

TEST_F(ProcedureTest, UpdateGetsScaledAndRealFrameTimeAtAnyFrameLength) {
    auto* timing = procedures().Add<Timing>("Timing");
    procedures().Start("Timing");
    // The cast is unchecked and relies on the fixture running its engine on the headless backend.
    auto& backend = static_cast<engine::HeadlessBackend&>(engine().backend());
    // At speed 0 game time stands still while real time goes on, which separates the two arguments
    // of the update step.
    fw().base().set_gameSpeed(0);
    double total = 0;
    // Three seconds are 180 frames at 1/60, 30 at 0.1 and 3 at 1.0, so the real sum should read 3,
    // 6 and 9 after the passes.
    for (double frame : {1.0 / 60, 0.1, 1.0}) {
        SCOPED_TRACE(frame);
        backend.SetFrameSeconds(frame);
        engine().StepSeconds(3);
        total += 3;
        EXPECT_NEAR(timing->real, total, 1e-3);
        EXPECT_EQ(timing->scaled, 0);
    }
    fw().base().set_gameSpeed(2);
    engine().StepSeconds(1);
    EXPECT_NEAR(timing->scaled, 2, 1e-3);
    // The 9 seconds at speed 0 added nothing, so the procedure's own time follows scaled time: 1
    // second at speed 2 gives 2.
    EXPECT_NEAR(procedures().currentTime(), 2, 1e-3);
}

TEST(ProcedureData, KeepsEachTypeAndFallsBackOnMissingOrMismatchedValues) {
    framework_test::LogCapture log;
    framework::ProcedureData data;
    data.Set("nextId", 4);
    data.Set("speed", 1.5f);
    data.Set("story", true);
    data.Set("name", std::string("scene_a"));
    EXPECT_EQ(data.Get<int>("nextId"), 4);
    EXPECT_EQ(data.Get<float>("speed"), 1.5f);
    EXPECT_TRUE(data.Get<bool>("story"));
    EXPECT_EQ(data.Get<std::string>("name"), "scene_a");
    // Setting a name again replaces its value.
    data.Set("nextId", 9);
    EXPECT_EQ(data.Get<int>("nextId"), 9);

    // The stored int 9 is not converted to float; the caller gets its fallback and a warning.
    EXPECT_EQ(data.Get<float>("nextId", -1.0f), -1.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'nextId' holds another type"));
    EXPECT_EQ(data.Get<int>("missing", 1), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'missing' is not set"));
    EXPECT_TRUE(data.Remove("nextId"));
    EXPECT_FALSE(data.Has("nextId"));
}

}  // namespace
