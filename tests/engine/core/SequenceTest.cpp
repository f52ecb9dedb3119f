// Timed sequences: when each kind of wait resumes, how time scale bends them,
// and how a sequence ends (stopped from inside or outside, its owner destroyed
// or deactivated, an error escaping). Every table runs at 1/60 s, 0.1 s and 1 s frames.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "tests/engine/core/EventLog.h"

using namespace engine;
using coretest::EventLog;
using coretest::OnFrameGrid;

namespace {

// Runs coroutines of a test component on a headless engine with a fixed frame length and compares
// what they logged, and when, with an expected timeline. Director's sequences write to an EventLog
// as they pass each wait, and a Guard local adds a line when its coroutine frame goes away. The
// fixture builds log, engine, stage object and Director anew for each test; a test then starts
// sequences, steps the engine and reads the log. Expected times are rounded to the frame grid, so
// one timeline serves each frame length.
struct Expected {
    std::string what;
    double time;
};

// Compares the names first, as a whole list, so a missing, extra or misplaced event fails there
// and the loop can pair entries by index. The fatal assert leaves only this helper; the calling
// test goes on.
void ExpectTimeline(const EventLog& log, const std::vector<Expected>& expected, bool realTime = false) {
    std::vector<std::string> names;
    for (auto& e : expected) names.push_back(e.what);
    ASSERT_EQ(log.Names(), names);
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& ev = log.events()[i];
        EXPECT_NEAR(realTime ? ev.realTime : ev.time, expected[i].time, 1e-6) << expected[i].what;
    }
}

// Logs when the frame it lives in is destroyed: clean-up that must run when a sequence is killed.
struct Guard {
    EventLog* log;
    std::string what;
    // Runs on a normal finish as well as on a kill, so a kill shows as "released" without an "end"
    // before it.
    ~Guard() { log->Add(what); }
};

class Director : public Component {
public:
    STORY_COMPONENT(Director)
    Director() = default;
    explicit Director(EventLog& log) : log_(&log) {}

    Sequence IE_Waits() {
        Add("begin");
        co_await Wait(0);
        Add("wait 0");
        co_await Wait(0.25f);
        Add("wait 0.25");
        co_await Wait(1);
        Add("wait 1");
        co_await NextFrame();
        Add("next frame");
        co_await WaitRealtime(0.5f);
        Add("realtime 0.5");
        // The 1e-9 allows for rounding in the summed clock: at 1/60 s frames 4.05 s is exactly
        // frame 243, and a sum a hair below it would otherwise cost one more frame.
        co_await WaitUntil([] { return Time::time() >= 4.05 - 1e-9; });
        Add("until 4.05");
    }
    Sequence IE_ScaledThenReal() {
        co_await Wait(1);
        Add("scaled 1");
        co_await WaitRealtime(1);
        Add("realtime 1");
    }
    // The name is taken by value because the coroutine keeps its own copy in its frame; a
    // reference to the caller's temporary string would dangle after the first wait.
    Sequence IE_Guarded(std::string name, float seconds) {
        Guard g{log_, name + " released"};
        Add(name + " begin");
        co_await Wait(seconds);
        Add(name + " end");
    }
    // Stopping does not cut off the code that is running. The stretch up to the next co_await
    // still executes, and only the line after that wait must never be logged.
    Sequence IE_StopsItself() {
        Add("stopper begin");
        co_await Wait(1);
        StopAllSequences();
        Add("stopper runs to its next wait");
        co_await Wait(1);
        Add("stopper resumed");
    }
    Sequence IE_DestroysItsOwner() {
        co_await Wait(1);
        // Destruction is put off to the end of the frame, so gameObject() and the log are still
        // usable on the next line.
        Destroy(gameObject());
        Add("destroyer runs to its next wait");
        co_await Wait(0);
        Add("destroyer resumed");
    }
    Sequence IE_Parent() {
        Guard g{log_, "parent released"};
        Add("parent begin");
        co_await IE_Child();
        Add("parent after child");
        co_await Wait(0.5f);
        Add("parent end");
    }
    Sequence IE_Child() {
        Guard g{log_, "child released"};
        Add("child begin");
        co_await Wait(1);
        // Makes the chain three coroutines deep (parent, child, grandchild), each with a Guard, so
        // the tests can see the order in which the frames are released.
        co_await IE_Guarded("grandchild", 1.5f);
        Add("child end");
    }
    Sequence IE_Throws(bool inChild) {
        co_await Wait(1);
        // The inner call waits a second of its own before it throws, so with inChild the failure
        // comes at 2 s, while the outer sequence is awaiting its child.
        if (inChild) co_await IE_Throws(false);
        throw std::runtime_error("lost the key");
    }
    Sequence IE_Ticks() {
        // Never finishes by itself, which makes it the survivor to count when other sequences
        // fail.
        for (int i = 1;; ++i) {
            co_await Wait(1);
            Add("tick " + std::to_string(i));
        }
    }
    // A condition that ends its own sequence, as a plot that gives up does.
    Sequence IE_GivesUpWhileWaiting() {
        // The condition still uses its captured this after the stop, so the callable must outlive
        // that call. Returning true afterwards must not resume the stopped sequence.
        co_await WaitUntil([this] {
            StopAllSequences();
            StartSequence(IE_Guarded("successor", 1));
            return true;
        });
        Add("gave up but resumed");
    }

    // A condition reaches the sequence's own locals, which live as long as it waits.
    Sequence IE_WaitsForItsLocals() {
        std::string note = "a note long enough to live on the heap, not inside the string";
        int checks = 0;
        // Both locals are captured by reference and live in the suspended coroutine's frame. The
        // test is true on the third check only, so the count also shows how often the condition
        // ran.
        co_await WaitUntil([&note, &checks] { return ++checks == 3 && !note.empty(); });
        Add(note + " after " + std::to_string(checks) + " checks");
    }

protected:
    void OnDestroy() override { Add("owner destroyed"); }

private:
    void Add(std::string what) { log_->Add(std::move(what)); }
    // Not owned, and Add uses it without a null check, so a Director that runs sequences or gets
    // destroyed needs the constructor that takes a log.
    EventLog* log_ = nullptr;
};

class Sequences : public ::testing::TestWithParam<double> {
protected:
    double f() const { return GetParam(); }
    double grid(double t) const { return OnFrameGrid(t, f()); }

    // Declared before the engine so that it is destroyed after it: OnDestroy and the Guards may
    // still write here while the engine is torn down.
    EventLog log;
    Engine engine{std::make_unique<HeadlessBackend>(GetParam())};
    GameObject* stage = engine.world().CreateGameObject("stage");
    Director* director = stage->AddComponent<Director>(log);
};

TEST_P(Sequences, EachWaitResumesOnTheFirstFrameItsTimeHasPassed) {
    director->StartSequence(director->IE_Waits(), "waits");
    engine.StepSeconds(7);
    // With 0.1 s frames this gives 0.1, then 0.35 rounded up to 0.4, then 1.4, 1.5 and 2.0. Each
    // wait counts from the frame on which the one before resumed, so the rounding adds up.
    const double w0 = f();
    const double w025 = grid(w0 + 0.25);
    const double w1 = grid(w025 + 1);
    const double next = w1 + f();
    const double real = grid(next + 0.5);
    // A condition is first checked on the frame after its wait begins. With 1 s frames the
    // real-time wait ends at 5, when 4.05 has already passed, yet the sequence resumes at 6.
    const double until = std::max(grid(4.05), real + f());
    ExpectTimeline(log, {{"begin", 0}, {"wait 0", w0}, {"wait 0.25", w025}, {"wait 1", w1}, {"next frame", next},
                         {"realtime 0.5", real}, {"until 4.05", until}});
    EXPECT_EQ(engine.world().sequences().runningCount(), 0u);
}

TEST_P(Sequences, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    // At half speed one scaled second takes two real ones. StepSeconds counts real time, as the
    // frozen part below shows by moving on at scale 0.
    Time::set_timeScale(0.5f);
    director->StartSequence(director->IE_ScaledThenReal());
    engine.StepSeconds(2);
    ASSERT_EQ(log.Names(), std::vector<std::string>{"scaled 1"});
    EXPECT_NEAR(log.RealTimeOf("scaled 1"), grid(2), 1e-6);

    // Frozen: scaled waits stand still, real ones run.
    Time::set_timeScale(0);
    director->StartSequence(director->IE_Guarded("frozen", 0.5f));
    engine.StepSeconds(3);
    EXPECT_NEAR(log.RealTimeOf("realtime 1"), grid(2) + grid(1), 1e-6);
    // TimeOf gives -1 for a name that was never logged.
    EXPECT_EQ(log.TimeOf("frozen end"), -1);

    Time::set_timeScale(1);
    engine.StepSeconds(1);
    // Two real seconds at half speed and three frozen ones pass first; only then does the 0.5 s
    // wait begin to count.
    EXPECT_NEAR(log.RealTimeOf("frozen end"), grid(2) + 3 + grid(0.5), 1e-6);
}

TEST_P(Sequences, StoppingFromInsideEndsEverySequenceOfTheOwnerAtItsNextWait) {
    director->StartSequence(director->IE_StopsItself(), "stopper");
    director->StartSequence(director->IE_Guarded("other", 2), "other");
    engine.StepSeconds(4);
    // "other" is released after the stopper has reached its next wait, not in the middle of the
    // StopAllSequences call.
    ExpectTimeline(log, {{"stopper begin", 0},
                         {"other begin", 0},
                         {"stopper runs to its next wait", grid(1)},
                         {"other released", grid(1)}});
    EXPECT_EQ(engine.world().sequences().runningCount(), 0u);
}

TEST_P(Sequences, StoppingFromOutsideKillsTheSequenceWhereItWaits) {
    auto keep = director->StartSequence(director->IE_Guarded("kept", 3));
    auto stop = director->StartSequence(director->IE_Guarded("stopped", 3));
    engine.StepSeconds(1);
    // Between frames nothing is running, so the kill is immediate: the Guard logs at 1, before
    // "later" begins.
    director->StopSequence(stop);
    EXPECT_FALSE(engine.world().sequences().IsRunning(stop));
    EXPECT_TRUE(engine.world().sequences().IsRunning(keep));
    director->StartSequence(director->IE_Guarded("later", 2));
    engine.StepSeconds(1);
    director->StopAllSequences();
    engine.StepSeconds(3);
    ExpectTimeline(log, {{"kept begin", 0},
                         {"stopped begin", 0},
                         {"stopped released", 1},
                         {"later begin", 1},
                         {"kept released", 2},
                         {"later released", 2}});
}

TEST_P(Sequences, DestroyingTheOwnerEndsItsSequencesAtTheEndOfThatFrame) {
    director->StartSequence(director->IE_Guarded("plot", 2));
    director->StartSequence(director->IE_DestroysItsOwner());
    engine.StepSeconds(4);
    // The order matters: the destroyer finishes its stretch, then OnDestroy runs, and only then is
    // the waiting plot released. Its own end would have come at 2 s.
    ExpectTimeline(log, {{"plot begin", 0},
                         {"destroyer runs to its next wait", grid(1)},
                         {"owner destroyed", grid(1)},
                         {"plot released", grid(1)}});
}

TEST_P(Sequences, DeactivatingTheObjectEndsItsSequencesButDisablingTheComponentDoesNot) {
    director->StartSequence(director->IE_Guarded("plot", 1));
    director->set_enabled(false);
    engine.StepSeconds(1);
    EXPECT_NEAR(log.TimeOf("plot end"), grid(1), 1e-6);

    director->set_enabled(true);
    director->StartSequence(director->IE_Guarded("scene", 2));
    engine.StepSeconds(1);
    // Kills the sequence on the spot at 2 s, one second before its wait would have ended.
    stage->SetActive(false);
    EXPECT_NEAR(log.TimeOf("scene released"), grid(1) + 1, 1e-6);
    Log::SetConsole(false);
    // The coroutine object is created before StartSequence refuses it, but its body does not run
    // until it is started, so "refused begin" never appears.
    EXPECT_FALSE(director->StartSequence(director->IE_Guarded("refused", 1)));
    Log::SetConsole(true);
    EXPECT_EQ(log.TimeOf("refused begin"), -1);
    // Reactivating does not revive a killed sequence: the clock runs on to 4 s, past the 3 s at
    // which "scene" would have ended.
    stage->SetActive(true);
    engine.StepSeconds(2);
    EXPECT_EQ(log.TimeOf("scene end"), -1);
}

TEST_P(Sequences, AwaitingAChildRunsItToItsEndFirst) {
    director->StartSequence(director->IE_Parent(), "parent");
    engine.StepSeconds(4);
    // The parent goes on in the very frame its child ends, with no frame lost between levels. With
    // 1 s frames the grandchild ends at 3 (2.5 rounded up) and the parent at 4, just inside the
    // time stepped.
    const double child = grid(grid(1) + 1.5);
    ExpectTimeline(log, {{"parent begin", 0},
                         {"child begin", 0},
                         {"grandchild begin", grid(1)},
                         {"grandchild end", child},
                         {"grandchild released", child},
                         {"child end", child},
                         {"child released", child},
                         {"parent after child", child},
                         {"parent end", grid(child + 0.5)},
                         {"parent released", grid(child + 0.5)}});
}

TEST_P(Sequences, StoppingAParentKillsTheChildItAwaits) {
    director->StartSequence(director->IE_Parent(), "parent");
    engine.StepSeconds(2);
    director->StopAllSequences();
    // Frames are released from the innermost outwards, as in a normal return, and the grandchild
    // is cut off half a second before its end at 2.5.
    ExpectTimeline(log, {{"parent begin", 0},
                         {"child begin", 0},
                         {"grandchild begin", grid(1)},
                         {"grandchild released", 2},
                         {"child released", 2},
                         {"parent released", 2}});
}

TEST_P(Sequences, AnEscapingErrorIsLoggedByNameAndEndsOnlyItsSequence) {
    Log::SetConsole(false);
    // The recent lines are static and outlive a test, so they are emptied before the errors are
    // compared as a whole list.
    Log::ClearRecent();
    director->StartSequence(director->IE_Ticks(), "ticks");
    director->StartSequence(director->IE_Throws(false), "door");
    director->StartSequence(director->IE_Throws(true), "gate");
    engine.StepSeconds(3);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
    std::vector<std::string> errors;
    for (auto& line : Log::Recent())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"Sequence 'door' ended by an error: lost the key",
                                                "Sequence 'gate' ended by an error: lost the key"}));
    // Only the endless "ticks" is left.
    EXPECT_EQ(engine.world().sequences().runningCount(), 1u);
    Log::SetConsole(true);
}

// Started without a name, a sequence is logged by its coroutine's own name
// (the outermost one when a child throws).
TEST_P(Sequences, UnnamedSequencesAreLoggedByTheirCoroutinesName) {
    Log::SetConsole(false);
    Log::ClearRecent();
    director->StartSequence(director->IE_Throws(true));
    engine.StepSeconds(3);
    stage->SetActive(false);
    EXPECT_FALSE(director->StartSequence(director->IE_Ticks()));
    // Collects whatever is not Info, so an unexpected warning would also fail the comparison.
    std::vector<std::string> lines;
    for (auto& line : Log::Recent())
        if (line.level != LogLevel::Info) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Sequence 'IE_Throws' ended by an error: lost the key",
                                               "Sequence 'IE_Ticks' not started: 'stage' is inactive"}));
    Log::SetConsole(true);
}

TEST_P(Sequences, AConditionMayStopItsOwnSequenceAndStartAnother) {
    director->StartSequence(director->IE_GivesUpWhileWaiting(), "gives up");
    engine.StepSeconds(3);
    // The successor begins at f(), not 0, because the condition is not checked until the first
    // frame after the wait starts.
    ExpectTimeline(log, {{"successor begin", f()}, {"successor end", grid(f() + 1)}, {"successor released", grid(f() + 1)}});
}

TEST_P(Sequences, AConditionReadsTheLocalsOfItsSequence) {
    director->StartSequence(director->IE_WaitsForItsLocals());
    engine.StepSeconds(5 * f());
    ExpectTimeline(log, {{"a note long enough to live on the heap, not inside the string after 3 checks", 3 * f()}});
}

// Rounds instead of truncating, so that an inverse slightly below 60 still gives "60fps". Test
// names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(FrameLengths, Sequences, ::testing::ValuesIn(coretest::kFrameLengths),
                         [](const auto& info) { return std::to_string(int(std::lround(1 / info.param))) + "fps"; });

}  // namespace
