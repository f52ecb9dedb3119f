/*
 * Checks when an AnimationState reports completed and ended entries, and what its listeners may do
 * to it while being called. A table of scenarios is replayed at three frame lengths by a small
 * driver that stamps each event with its own clock; expected times are rounded up to the end of a
 * frame before comparing. The remaining tests drive a state directly and look at poses, refused
 * names, listener order and how long entries stay readable. In the sample rig wave lasts 1 second,
 * blink 0.5, nod 2 and pose no time at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "SampleRig.h"

using namespace engine;

namespace {

// A fine frame, a coarse one, and one longer than a whole blink, so that several events can fall
// into a single update.
constexpr double kFrameLengths[] = {1.0 / 60, 0.1, 1.0};

struct Event {
    double time;
    std::string what;  // "complete wave", "end nod"
};

// Steps a state with fixed frames and writes down the state-level events.
class SteppedState {
public:
    // The listeners capture `this`, so a SteppedState must stay where it was built and not be
    // copied or moved. state_ is built from data_, which therefore has to be declared before it.
    explicit SteppedState(double frame) : frame_(frame), data_(test::LoadSampleRig()), state_(data_) {
        state_.Complete += [this](TrackEntry* e) { events_.push_back({now_, "complete " + e->animation()->name}); };
        state_.End += [this](TrackEntry* e) { events_.push_back({now_, "end " + e->animation()->name}); };
    }
    AnimationState& state() { return state_; }
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    const std::vector<Event>& events() const { return events_; }
    double now() const { return now_; }

    // Runs whole frames until the time is used up, so 3.5 seconds at frames of 1 take four. The
    // 1e-9 absorbs rounding: ten steps of 0.1 add up to slightly less than 1 and would otherwise
    // cause an eleventh frame. The clock carries on from one call to the next.
    void For(double seconds) {
        const double end = now_ + seconds - 1e-9;
        while (now_ < end) {
            // The clock moves first, so events raised inside Update are stamped with the end of
            // their frame, which is what FrameEnd predicts.
            now_ += frame_;
            state_.Update(float(frame_));
        }
    }

private:
    double frame_;
    double now_ = 0;
    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    std::vector<Event> events_;
};

// The time of the frame at whose end something due at `t` has happened.
double FrameEnd(double t, double frame) { return std::max(1.0, std::ceil(t / frame - 1e-6)) * frame; }

// The times in `expected` are the exact moments at which things are due, without regard to frames;
// the test rounds them for each frame length.
struct Scenario {
    const char* name;
    std::function<void(AnimationState&)> start;
    double seconds;
    std::vector<Event> expected;
    // Done after the first `seconds`, then `more` seconds are run.
    std::function<void(AnimationState&)> then = nullptr;
    // Used only when `then` is set; an empty std::function tests as false and skips both.
    double more = 0;
};

}  // namespace

TEST(AnimationState, CompletionsHappenAtTheRightTimesAtAnyFrameLength) {
    const Scenario scenarios[] = {
        {"a non-looping entry completes once",
         [](AnimationState& s) { s.SetAnimation(0, "wave", false); }, 3.5, {{1, "complete wave"}}},
        {"a looping entry completes at the end of every loop",
         [](AnimationState& s) { s.SetAnimation(0, "blink", true); }, 2,
         {{0.5, "complete blink"}, {1, "complete blink"}, {1.5, "complete blink"}, {2, "complete blink"}}},
        {"a start part-way shortens the wait",
         [](AnimationState& s) { s.SetAnimation(0, "wave", false)->trackTime = 0.7; }, 2, {{0.3, "complete wave"}}},
        {"a start past the end completes at once",
         [](AnimationState& s) { s.SetAnimation(0, "wave", false)->trackTime = 3; }, 2, {{0, "complete wave"}}},
        {"an entry at double speed completes in half the time",
         [](AnimationState& s) { s.SetAnimation(0, "wave", false)->timeScale = 2; }, 2, {{0.5, "complete wave"}}},
        {"a state at half speed completes in twice the time",
         [](AnimationState& s) {
             // Half speed stretches wave's 1 second to 2.
             s.timeScale = 0.5f;
             s.SetAnimation(0, "wave", false);
         },
         3, {{2, "complete wave"}}},
        {"an entry at time scale 0 is frozen",
         [](AnimationState& s) { s.SetAnimation(0, "blink", true)->timeScale = 0; }, 3, {}},
        {"a state at time scale 0 freezes every track",
         [](AnimationState& s) {
             // The state's scale covers both tracks, so nothing completes even though the entries
             // keep their own scale.
             s.timeScale = 0;
             s.SetAnimation(0, "blink", true);
             s.SetAnimation(1, "wave", false);
         },
         3, {}},
        {"a zero-length entry completes on its first update",
         [](AnimationState& s) { s.SetAnimation(0, "pose", false); }, 2, {{0, "complete pose"}}},
        {"a replaced entry ends without completing",
         [](AnimationState& s) { s.SetAnimation(0, "nod", false); }, 1, {{1, "end nod"}, {2, "complete wave"}},
         [](AnimationState& s) { s.SetAnimation(0, "wave", false); }, 2},
        {"a cleared track ends its entry",
         [](AnimationState& s) { s.SetAnimation(0, "blink", true); }, 1,
         {{0.5, "complete blink"}, {1, "complete blink"}, {1, "end blink"}},
         [](AnimationState& s) { s.ClearTrack(0); }, 2},
        {"a queued entry follows at the end of the one before",
         [](AnimationState& s) {
             s.SetAnimation(0, "wave", false);
             // A delay of 0 means right after the entry before: wave completes and ends at 1, and
             // blink then needs its 0.5.
             s.AddAnimation(0, "blink", false, 0);
         },
         3, {{1, "complete wave"}, {1, "end wave"}, {1.5, "complete blink"}}},
        {"a queued entry with a delay cuts the one before short",
         [](AnimationState& s) {
             s.SetAnimation(0, "nod", false);
             // A delay above 0 counts from the start of the entry before. Nod is cut off after 1
             // of its 2 seconds, so it ends without completing, and wave completes at 2.
             s.AddAnimation(0, "wave", false, 1);
         },
         3, {{1, "end nod"}, {2, "complete wave"}}},
        {"a queued entry after a loop starts at the end of the running loop",
         [](AnimationState& s) {
             s.SetAnimation(0, "blink", true);
             // A loop has no end of its own, so the end of the running pass is used: blink
             // completes and ends at 0.5, and wave completes 1 second later.
             s.AddAnimation(0, "wave", false, 0);
         },
         3, {{0.5, "complete blink"}, {0.5, "end blink"}, {1.5, "complete wave"}}},
        {"an entry added to an empty track waits for its delay",
         [](AnimationState& s) { s.AddAnimation(0, "wave", false, 1); }, 3, {{2, "complete wave"}}},
        {"tracks run side by side",
         [](AnimationState& s) {
             s.SetAnimation(0, "nod", false);
             s.SetAnimation(1, "blink", false);
         },
         3, {{0.5, "complete blink"}, {2, "complete nod"}}},
    };
    for (const Scenario& sc : scenarios) {
        for (double frame : kFrameLengths) {
            SteppedState run(frame);
            sc.start(run.state());
            run.For(sc.seconds);
            if (sc.then) {
                // This runs between two frames, so an End it causes carries the time of the last
                // frame. For "end nod" due at 1 that fits only if SetAnimation raises it during
                // the call; raised in the next Update, it would be one frame late.
                sc.then(run.state());
                run.For(sc.more);
            }
            const auto& got = run.events();
            // The sizes are settled first so that the loop cannot index past the expected list.
            ASSERT_EQ(got.size(), sc.expected.size()) << sc.name << " at frames of " << frame;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].what, sc.expected[i].what) << sc.name << " at frames of " << frame;
                // Something due at 0.3 is seen at 0.3 with frames of 0.1, but at 1 with frames of
                // 1. Something due at 0 is seen at the end of the first frame, never at 0.
                EXPECT_NEAR(got[i].time, FrameEnd(sc.expected[i].time, frame), 1e-6)
                    << sc.name << ": " << got[i].what << " at frames of " << frame;
            }
        }
    }
}

TEST(AnimationState, ANonLoopingEntryHoldsItsLastPose) {
    for (double frame : kFrameLengths) {
        SteppedState run(frame);
        TrackEntry* e = run.state().SetAnimation(0, "wave", false);
        run.For(3);
        Skeleton s(run.data());
        run.state().Apply(s);
        EXPECT_NEAR(s.FindBone("armR")->rotation, 50, 1e-3f);  // wave's last key over the setup 20
        EXPECT_TRUE(e->IsComplete());
        // Three seconds have gone by, but the time within the animation stops at wave's length.
        EXPECT_FLOAT_EQ(e->AnimationTime(), 1);
        EXPECT_EQ(run.state().GetCurrent(0), e);  // it stays on its track
    }
}

TEST(AnimationState, ApplyPosesTheCurrentEntriesOverTheSetupPose) {
    auto data = test::LoadSampleRig();
    AnimationState state(data);
    Skeleton s(data);
    state.SetAnimation(0, "wave", true);
    state.SetAnimation(1, "blink", true);
    // One update of 1.25 passes a full wave and two full blinks, which leaves 0.25 on each track.
    state.Update(1.25f);  // wave at 0.25, blink at 0.25
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("armR")->rotation, 50, 1e-3f);
    EXPECT_EQ(s.FindSlot("eyes")->attachment, "eyes_shut");
    state.ClearTracks();
    // Apply puts back the setup values as well: with no tracks left, the earlier 50 and the shut
    // eyes must not linger on the skeleton.
    state.Apply(s);
    EXPECT_NEAR(s.FindBone("armR")->rotation, 20, 1e-3f);
    EXPECT_EQ(s.FindSlot("eyes")->attachment, "eyes_open");
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    // An index for which no track was ever made gives null, the same as a cleared one.
    EXPECT_EQ(state.GetCurrent(7), nullptr);
}

TEST(AnimationState, AnUnknownNameGivesNullAndLeavesTheTrackAlone) {
    auto data = test::LoadSampleRig();
    AnimationState state(data);
    TrackEntry* wave = state.SetAnimation(0, "wave", true);
    // Drops messages from earlier work, so that front() below is the first one caused here.
    Log::ClearRecent();
    EXPECT_EQ(state.SetAnimation(0, "fly", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "fly", false, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "wave", false), nullptr);
    auto other = test::LoadSampleRig();
    // The name matches, but the animation belongs to a second copy of the data, and the state
    // takes only animations of its own.
    EXPECT_EQ(state.SetAnimation(0, other->FindAnimation("wave"), false), nullptr);
    EXPECT_EQ(state.GetCurrent(0), wave);
    // The refused AddAnimation must not have queued anything behind wave.
    EXPECT_EQ(wave->next(), nullptr);
    ASSERT_GE(Log::Recent().size(), 2u);
    EXPECT_NE(Log::Recent().front().text.find("sample.json: no animation 'fly'"), std::string::npos);
}

TEST(AnimationState, EntryListenersHearTheirOwnEntryBeforeTheState) {
    auto data = test::LoadSampleRig();
    AnimationState state(data);
    std::vector<std::string> heard;
    state.Complete += [&](TrackEntry* e) { heard.push_back("state " + e->animation()->name); };
    TrackEntry* wave = state.SetAnimation(0, "wave", false);
    wave->Complete += [&](TrackEntry* e) { heard.push_back("entry " + e->animation()->name); };
    TrackEntry* blink = state.SetAnimation(1, "blink", false);
    state.Update(2);
    // Blink is due at 0.5 and wave at 1, yet wave is heard first: within one update events come
    // track by track, not sorted by time.
    EXPECT_EQ(heard, (std::vector<std::string>{"entry wave", "state wave", "state blink"}));
    // Listeners on an entry belong to that entry alone; what was added to wave does not show up on
    // blink.
    EXPECT_TRUE(blink->Complete.empty());
}

TEST(AnimationState, CompleteListenersMaySetTheSameTrackSafely) {
    for (double frame : kFrameLengths) {
        SteppedState run(frame);
        AnimationState& state = run.state();
        // The chain of the start screen: appear once, then idle for ever.
        TrackEntry* first = state.SetAnimation(0, "wave", false);
        // The entry's own listeners run before the state's. SetAnimation raises End at once, from
        // inside this one, which is why "end wave" is recorded ahead of "complete wave".
        first->Complete += [&state](TrackEntry* done) {
            state.SetAnimation(0, "blink", true);
            // The finished entry is still readable inside its own listener.
            EXPECT_EQ(done->animation()->name, "wave");
        };
        // Wave is done at 1, and the looping blink completes at 1.5 and 2, giving the two
        // completions expected below.
        run.For(2);
        ASSERT_NE(state.GetCurrent(0), nullptr);
        EXPECT_EQ(state.GetCurrent(0)->animation()->name, "blink");
        std::vector<std::string> what;
        for (const auto& e : run.events()) what.push_back(e.what);
        // The listener replaced the entry while it was completing: the state
        // still hears that completion, then the end; blink then loops.
        EXPECT_EQ(what, (std::vector<std::string>{"end wave", "complete wave", "complete blink", "complete blink"}))
            << "frames of " << frame;
    }
}

TEST(AnimationState, AListenerThatReplacesALoopStopsItsRemainingCompletions) {
    auto data = test::LoadSampleRig();
    AnimationState state(data);
    int completions = 0;
    state.SetAnimation(0, "blink", true)->Complete += [&](TrackEntry*) {
        ++completions;
        state.SetAnimation(0, "nod", true);
    };
    state.Update(2.2f);  // four loops passed in one long frame
    // The first completion puts nod on the track, so the other three passes of blink in this
    // update must not be reported.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(state.GetCurrent(0)->animation()->name, "nod");
    state.Update(0.1f);
    EXPECT_EQ(completions, 1);
}

TEST(AnimationState, ListenersMayRemoveThemselvesAndResetTheState) {
    // The state holds the only reference to its data, so the reset frees it.
    AnimationState state(test::LoadSampleRig());
    // The home character's send-off: one state listener that goes back to the
    // standing loop and takes itself off.
    int once = 0, always = 0;
    int id = 0;
    // `id` is captured by reference because it gets its value only after the lambda has been made;
    // a copy would hold the 0.
    id = state.Complete += [&](TrackEntry*) {
        ++once;
        // Removal takes place while the list is being called. The second listener must still hear
        // this completion.
        state.Complete.Remove(id);
        state.SetAnimation(0, "idle", true);
    };
    state.Complete += [&](TrackEntry*) { ++always; };
    state.SetAnimation(0, "wave", false);
    state.Update(1);
    state.Update(1);  // idle loops twice
    EXPECT_EQ(once, 1);
    // One completion from wave in the first update and two from idle in the second.
    EXPECT_EQ(always, 3);

    // A listener that starts the whole state afresh, with its entry still in hand.
    std::string seen;
    state.GetCurrent(0)->Complete += [&](TrackEntry* e) {
        // Reset drops all tracks and listeners, including this one while it runs. The entry and
        // the lambda's captures are still used on the next line, so the state has to keep both
        // alive until the call returns.
        state.Reset(test::LoadSampleRig());
        seen = e->animation()->name;
    };
    state.Update(0.5f);
    EXPECT_EQ(seen, "idle");
    EXPECT_EQ(state.trackCount(), 0);
    EXPECT_TRUE(state.Complete.empty());
    // An update must also work on a state that was just emptied.
    state.Update(1);
}

// A caller may hold the pointer from SetAnimation past the replacement of its entry, even past
// ClearTracks, as long as no update comes between.
TEST(AnimationState, AReplacedEntryStaysReadableUntilTheNextUpdate) {
    AnimationState state(test::LoadSampleRig());
    TrackEntry* old = state.SetAnimation(0, "wave", false);
    old->trackTime = 0.25;
    state.SetAnimation(0, "nod", false);
    state.ClearTracks();
    // 0.25 is exact in binary, so plain equality will do.
    EXPECT_EQ(old->trackTime, 0.25);
    EXPECT_EQ(old->animation()->name, "wave");
    // `old` is not read after this point: the state may let go of replaced entries in an update,
    // so new checks on it belong above this line.
    state.Update(0.1f);
}
