// The order of one frame, as the game relies on it, and the number of fixed
// steps each frame owes at the frame lengths the tests run at.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Sequence.h"
#include "tests/engine/core/EventLog.h"

using namespace engine;
using coretest::EventLog;

namespace {

// Logs each phase in which the engine calls its systems, to be compared with what the components
// and sequences log in the same frame.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(EventLog& log) : log_(log) {}
    void OnInput(Engine&) override { log_.Add("input"); }
    void OnFixedUpdate(Engine&) override { log_.Add("system fixed"); }
    void OnUpdate(Engine&) override { log_.Add("system update"); }
    void OnAnimate(Engine&) override { log_.Add("animate"); }
    void OnLateUpdate(Engine&) override { log_.Add("system late update"); }
    void OnRender(Engine&) override { log_.Add("render"); }
    void OnEndOfFrame(Engine&) override { log_.Add("system end of frame"); }

private:
    EventLog& log_;
};

// The component's side of the frame: its callbacks and two endless sequences, one resumed each
// frame after the updates, the other at the frame's end.
class FrameProbe : public Component {
public:
    STORY_COMPONENT(FrameProbe)
    FrameProbe() = default;
    explicit FrameProbe(EventLog& log) : log_(&log) {}
    float fixedDelta = 0;

protected:
    void Start() override {
        log_->Add("start");
        StartSequence(IE_EveryFrame(), "every frame");
        StartSequence(IE_EveryEndOfFrame(), "every end of frame");
    }
    void FixedUpdate() override {
        // Inside a fixed step deltaTime gives the length of that step, not of the frame, which the
        // test checks against 0.02.
        fixedDelta = Time::deltaTime();
        log_->Add("fixed");
    }
    void Update() override { log_->Add("update"); }
    void LateUpdate() override { log_->Add("late update"); }

private:
    Sequence IE_EveryFrame() {
        for (;;) {
            // Waits before it logs, so a sequence started in frame 1 first reports in frame 2.
            co_await NextFrame();
            log_->Add("sequence");
        }
    }
    Sequence IE_EveryEndOfFrame() {
        for (;;) {
            co_await EndOfFrame();
            log_->Add("end-of-frame sequence");
        }
    }
    EventLog* log_ = nullptr;
};

// A frame length and the fixed steps of 0.02 s that each frame owes. At 1/60 s, frame 1 ends at
// 0.0167 and owes none, and frame 2 ends at 0.0333 and owes one. Frame 6 reaches 0.1, the fifth
// step, and frame 7 ends at 0.1167, short of the sixth at 0.12, so it owes none.
struct FixedStepCase {
    double frame;
    std::vector<int> fixedStepsPerFrame;  // frames 1, 2, ...
};

class FrameOrder : public ::testing::TestWithParam<FixedStepCase> {};

// Components and systems take turns within each fixed step, so two steps give "fixed", "system
// fixed", "fixed", "system fixed", not two of each in a row.
std::vector<std::string> ExpectedFrame(int fixedSteps) {
    std::vector<std::string> out{"input"};
    for (int i = 0; i < fixedSteps; ++i) {
        out.push_back("fixed");
        out.push_back("system fixed");
    }
    for (const char* step : {"update", "system update", "sequence", "animate", "late update", "system late update",
                             "render", "system end of frame", "end-of-frame sequence"})
        out.push_back(step);
    return out;
}

TEST_P(FrameOrder, StepsRunInOrderAndFixedStepsKeepPaceWithTime) {
    const FixedStepCase& c = GetParam();
    // Declared before the engine so that it is destroyed after it: the system and the probe both
    // hold on to this log.
    EventLog log;
    Engine e(std::make_unique<HeadlessBackend>(c.frame));
    e.AddSystem<RecordingSystem>(log);
    auto* probe = e.world().CreateGameObject("probe")->AddComponent<FrameProbe>(log);

    const int frames = int(c.fixedStepsPerFrame.size());
    e.StepFrames(frames);

    // The first frame starts the probe before its first fixed step, and its
    // sequences wait for the next frame but not for the end of this one.
    std::vector<std::string> first = ExpectedFrame(c.fixedStepsPerFrame[0]);
    first.erase(std::find(first.begin(), first.end(), "sequence"));
    // Position 1 is just after "input", so the start comes ahead of the fixed steps when the frame
    // has some.
    first.insert(first.begin() + 1, "start");
    EXPECT_EQ(log.NamesInFrame(1), first);
    for (int f = 2; f <= frames; ++f) EXPECT_EQ(log.NamesInFrame(f), ExpectedFrame(c.fixedStepsPerFrame[f - 1])) << "frame " << f;

    EXPECT_NEAR(Time::time(), frames * c.frame, 1e-9);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_FLOAT_EQ(Time::deltaTime(), float(c.frame));
    if (probe->fixedDelta > 0) {
        EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    }
}

// The suffix is the rounded frame rate, which gives 60fps, 10fps and 1fps; two cases that round to
// the same rate would clash.
INSTANTIATE_TEST_SUITE_P(FrameLengths, FrameOrder,
                         ::testing::Values(FixedStepCase{1.0 / 60, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
                                           FixedStepCase{0.1, {5, 5, 5}}, FixedStepCase{1.0, {50, 50, 50}}),
                         [](const auto& info) { return std::to_string(int(std::lround(1 / info.param.frame))) + "fps"; });

// Two real seconds at half speed make one game second, which holds 1 / 0.02 = 50 fixed steps at
// whatever frame length.
TEST(TimeScale, SlowsGameTimeAndFixedStepsButNotRealTime) {
    for (double frame : coretest::kFrameLengths) {
        EventLog log;
        // Each round counts on a new engine setting the clocks back to zero, or the times below
        // would add up over the rounds.
        Engine e(std::make_unique<HeadlessBackend>(frame));
        e.world().CreateGameObject("probe")->AddComponent<FrameProbe>(log);
        Time::set_timeScale(0.5f);
        e.StepSeconds(2);
        EXPECT_NEAR(Time::unscaledTime(), 2, 1e-9) << frame;
        EXPECT_NEAR(Time::time(), 1, 1e-9) << frame;
        EXPECT_FLOAT_EQ(Time::deltaTime(), float(frame / 2)) << frame;
        int fixed = 0;
        for (auto& ev : log.events()) fixed += ev.what == "fixed";
        EXPECT_EQ(fixed, 50) << frame;

        // At scale 0 game time stands at 1 while frames go on, and the last of those frames runs
        // no fixed step.
        Time::set_timeScale(0);
        e.StepSeconds(1);
        EXPECT_NEAR(Time::time(), 1, 1e-9) << frame;
        EXPECT_EQ(log.Count("fixed", Time::frameCount()), 0) << frame;
    }
}

}  // namespace
