// When tweens move their targets and fire their callbacks: completion, loops,
// delays, zero-length tweens, chains and the time scale.
#include <cmath>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using tween_test::TweenFixture;

namespace {

class TweenTiming : public TweenFixture {};
TWEEN_AT_FRAME_LENGTHS(TweenTiming);

TEST_P(TweenTiming, CompletesOnceOnTheFirstFrameItsDurationHasPassed) {
    // Completion falls on a frame boundary, so 0.5 s ends at 1 s with frames of 1 s but after 5
    // frames of 0.1 s. The 1e-6 taken off before rounding up keeps a quotient a hair above a whole
    // number from costing an extra frame.
    for (double duration : {0.5, 1.0, 2.5}) {
        auto* t = MakeObject();
        const double start = now();
        int completions = 0;
        double completedAt = -1;
        Tween::DOLocalMoveX(t, 4, float(duration)).OnComplete([&] {
            ++completions;
            completedAt = now();
        });
        // Three more seconds give a repeated completion the chance to show up in the count.
        RunTo(start + duration + 3);
        EXPECT_EQ(completions, 1) << duration;
        // The first frame boundary at or after the end, whatever the frame length.
        const double expected = start + std::ceil(duration / frame() - 1e-6) * frame();
        EXPECT_NEAR(completedAt, expected, 1e-6) << duration;
        EXPECT_FLOAT_EQ(t->localPosition().x, 4);
    }
}

TEST_P(TweenTiming, DefaultCurveIsOutQuad) {
    auto* t = MakeObject();
    Tween::DOLocalMoveX(t, 8, 2);
    RunTo(1);
    // OutQuad gives 0.75 at half time, so x = 8 * 0.75 = 6, where a linear curve would give 4.
    EXPECT_NEAR(t->localPosition().x, 6, 1e-4);
}

// What a looped tween should show at one moment, with the time counted from the tween's start. The
// two counts are running totals, not changes since the sample before.
struct Sample {
    double time;
    float x;
    int steps;      // loop ends reported so far
    int completes;  // completions so far
};

// Samples must be in rising order of time. On a boundary between loops a Restart tween already
// shows the start of the next loop, x = 0 at 2 s, but after its last loop it rests at the end, x =
// 10 at 4 s.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<Sample> samples;
};

// A linear move of x from 0 to 10 over 2 s, looped.
const std::vector<LoopCase> kLoopCases = {
    {"restart twice", 2, LoopType::Restart, {{1, 5, 0, 0}, {2, 0, 1, 0}, {3, 5, 1, 0}, {4, 10, 2, 1}, {6, 10, 2, 1}}},
    {"yoyo twice", 2, LoopType::Yoyo, {{1, 5, 0, 0}, {2, 10, 1, 0}, {3, 5, 1, 0}, {4, 0, 2, 1}, {6, 0, 2, 1}}},
    {"yoyo three times", 3, LoopType::Yoyo, {{3, 5, 1, 0}, {4, 0, 2, 0}, {5, 5, 2, 0}, {6, 10, 3, 1}}},
    {"incremental", 2, LoopType::Incremental, {{1, 5, 0, 0}, {2, 10, 1, 0}, {3, 15, 1, 0}, {4, 20, 2, 1}}},
    {"endless restart", -1, LoopType::Restart, {{9, 5, 4, 0}, {10, 0, 5, 0}, {21, 5, 10, 0}}},
    {"endless yoyo", -1, LoopType::Yoyo, {{9, 5, 4, 0}, {10, 10, 5, 0}, {12, 0, 6, 0}}},
};

TEST_P(TweenTiming, LoopsFollowTheirTable) {
    for (const auto& c : kLoopCases) {
        auto* t = MakeObject(c.name);
        int steps = 0, completes = 0;
        const double start = now();
        Tween::DOLocalMoveX(t, 10, 2)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        for (const auto& s : c.samples) {
            RunTo(start + s.time);
            EXPECT_NEAR(t->localPosition().x, s.x, 1e-3) << c.name << " at " << s.time;
            // A loop end counts as a step even when it is also the completion, so two loops report
            // two steps and one completion.
            EXPECT_EQ(steps, s.steps) << c.name << " at " << s.time;
            EXPECT_EQ(completes, s.completes) << c.name << " at " << s.time;
        }
        // Endless rows would run on into the next row, and their callbacks hold references to
        // counters that go out of scope with this iteration.
        Tween::KillAll();
    }
}

TEST_P(TweenTiming, DelayHoldsTheStartAndTakesTheStartValueWhenItEnds) {
    auto* t = MakeObject();
    bool done = false;
    // The delay comes on top of the duration: 1 s of waiting and 2 s of moving put the end at 3 s.
    Tween::DOLocalMoveX(t, 10, 2).SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { done = true; });
    // Placed after the tween was made but before it starts: it starts from here.
    t->SetLocalPosition({4, 0, 0});
    RunTo(1);
    EXPECT_NEAR(t->localPosition().x, 4, 1e-3);
    RunTo(2);
    // Halfway from 4 to 10 is 7; a start value taken when the tween was made would give 5.
    EXPECT_NEAR(t->localPosition().x, 7, 1e-3);
    EXPECT_FALSE(done);
    RunTo(3);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
}

TEST_P(TweenTiming, ZeroSecondTweenEndsOnItsFirstUpdate) {
    auto* t = MakeObject();
    int completes = 0, steps = 0;
    Tween::DOScale(t, 0.0f, 0).OnComplete([&] { ++completes; });
    // All three loops end within a single update, each reporting its step, and the odd count
    // leaves the yoyo at its far end, 3.
    Tween::DOLocalMoveY(t, 3, 0).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    engine_.Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->localScale(), Vector3::zero());
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(t->localPosition().y, 3);
    RunTo(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens_->activeCount(), 0);
}

TEST_P(TweenTiming, ZeroSecondTweenCannotLoopForever) {
    auto* t = MakeObject();
    int completes = 0;
    // Endless loops of no length would never use up a frame's time, so the tween is cut to one
    // pass and a message is logged.
    Tween::DOLocalMoveY(t, 3, 0).SetLoops(-1).OnComplete([&] { ++completes; });
    engine_.Step();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(Logged("A tween of 0 s cannot loop forever; it plays once."));
}

// A tween started by another's completion counts its time from the frame it
// was started in, and a zero-length one started there ends in that frame.
TEST_P(TweenTiming, ChainedTweensRunBackToBack) {
    auto* t = MakeObject();
    std::vector<double> ends;
    Tween::DOLocalMoveX(t, 1, 1).OnComplete([&] {
        ends.push_back(now());
        // Runs inside the first tween's completion at 1 s. It ends in that same frame, and the
        // third tween counts from there, so the end times are 1, 1 and 2 even with frames of 1 s.
        Tween::DOLocalMoveX(t, 2, 0).OnComplete([&] {
            ends.push_back(now());
            Tween::DOLocalMoveX(t, 3, 1).OnComplete([&] { ends.push_back(now()); });
        });
    });
    RunTo(4);
    // Asserted rather than expected because the lines below index the list.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[0], 1, 1e-6);
    EXPECT_NEAR(ends[1], 1, 1e-6);
    EXPECT_NEAR(ends[2], 2, 1e-6);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3);
}

TEST_P(TweenTiming, TimeScaleZeroFreezesScaledTweensOnly) {
    auto* scaled = MakeObject("scaled");
    auto* real = MakeObject("real");
    Tween::DOLocalMoveX(scaled, 10, 2).SetEase(Ease::Linear);
    // SetUpdate(true) ties this tween to unscaled time.
    Tween::DOLocalMoveX(real, 10, 2).SetEase(Ease::Linear).SetUpdate(true);
    Time::set_timeScale(0);
    // RunTo watches unscaled time; watching scaled time, it would never return while the scale is
    // 0.
    RunTo(1);
    EXPECT_FLOAT_EQ(scaled->localPosition().x, 0);
    EXPECT_NEAR(real->localPosition().x, 5, 1e-3);
    // Scaled time resumes from 0 here, so the scaled tween has had 1 of its 2 s by the 2 s mark
    // and stands at 5 while the other is done.
    Time::set_timeScale(1);
    RunTo(2);
    EXPECT_NEAR(scaled->localPosition().x, 5, 1e-3);
    EXPECT_FLOAT_EQ(real->localPosition().x, 10);
}

TEST_P(TweenTiming, PausedTweenHoldsItsPlace) {
    auto* t = MakeObject();
    Tween tween = Tween::DOLocalMoveX(t, 10, 2).SetEase(Ease::Linear);
    RunTo(1);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // The two seconds spent paused do not count: 1 s before the pause and 1 s after Play make up
    // the full 2 s, so the end comes at 4 s.
    RunTo(3);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
    tween.Play();
    RunTo(4);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
