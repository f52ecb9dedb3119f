// The idle prompts and the quit guard: a prompt after more than one span of
// quiet and again every span after it, a tap or an activity the game reports
// starting the wait again, a finger held still keeping every prompt away, a
// new registration replacing the old one, the watch switched off by the
// screen or by a scene change; Back and Home asking the host to confirm
// quitting on a device, and nothing happening on the desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/wellbeing/Donothing_Tips.h"
#include "tests/game/core/GameAppFixture.h"

namespace {

using Game::Donothing_Tips;
using Game::Donothing_Tips_List;
using Game::GameEntry;

constexpr double kFrameLengths[] = {1.0 / 60, 0.1, 1};
// An empty corner of the screen: the test assets have no screens to hit.
constexpr engine::Vector2 kSomewhere{40, 40};

enum class Act { Tap, Press, Release, Report, SwitchOff, Replace, ChangeScene };
struct Action {
    double at;  // seconds after the first registration
    Act act;
};
// A prompt of registration `which` (0 the first, 1 its replacement), due at
// `at` seconds after the first registration and at most `frames` frames late.
struct Prompt {
    int which;
    double at;
    int frames;
};
struct Call {
    int which;
    double at;
};

class Donothing_TipsTest : public game_test::GameAppFixture {
protected:
    Donothing_TipsTest() { BootToStart(); }

    Donothing_Tips& Idle() { return *GameEntry::Donothing_tips(); }
    engine::InputSystem& Input() { return *app().engine().GetSystem<engine::InputSystem>(); }
    Game::XPhoneFun& Bridge() { return *GameEntry::plantform()->sdk(); }

    // The clock on a whole second, so that 1 s frames keep it exact.
    void AlignClock() {
        const double now = engine::Time::time();
        if (std::ceil(now) == now) return;
        SetFrameSeconds(std::ceil(now) - now);
        Step();
    }
    void Register(int which, float span) {
        Idle().Check(true, Donothing_Tips_List{false, span, [this, which](const Donothing_Tips_List&) {
                                                   calls.push_back({which, engine::Time::time() - registeredAt});
                                               }});
    }
    // Registers `span` now and plays `actions` for `seconds` of frames of `frame` s.
    void Run(double frame, float span, const std::vector<Action>& actions, double seconds) {
        AlignClock();
        SetFrameSeconds(frame);
        registeredAt = engine::Time::time();
        Register(0, span);
        size_t next = 0;
        bool lift = false;
        while (engine::Time::time() - registeredAt < seconds - 1e-9) {
            if (lift) Input().PointerUp(0, kSomewhere);
            lift = false;
            for (; next < actions.size() && actions[next].at <= engine::Time::time() - registeredAt + 1e-9; ++next)
                lift = Do(actions[next].act) || lift;
            Step();
        }
    }
    // True when the finger is to lift on the next frame.
    bool Do(Act act) {
        switch (act) {
            case Act::Tap: Input().PointerDown(0, kSomewhere); return true;
            case Act::Press: Input().PointerDown(0, kSomewhere); return false;
            case Act::Release: Input().PointerUp(0, kSomewhere); return false;
            case Act::Report: Idle().Do_thin(); return false;
            case Act::SwitchOff: Idle().Check(false); return false;
            case Act::Replace: Register(1, 20); return false;
            case Act::ChangeScene: GameEntry::set_ChangeSceneId(Game::SceneIds::kChapterA); return false;
        }
        return false;
    }

    double registeredAt = 0;
    std::vector<Call> calls;
};

TEST_F(Donothing_TipsTest, PromptsComeAfterMoreThanOneSpanOfQuietAndRepeatUntilTheChildActs) {
    struct Case {
        const char* name;
        std::vector<Action> actions;
        double seconds;  // past the last prompt even at its latest, short of the next one
        std::vector<Prompt> prompts;
    } cases[] = {
        {"quiet", {}, 46, {{0, 14, 1}, {0, 28, 2}, {0, 42, 3}}},
        {"a tap at 10 s", {{10, Act::Tap}}, 43, {{0, 24, 3}, {0, 38, 4}}},
        {"a tap after the first prompt", {{20, Act::Tap}}, 53, {{0, 14, 1}, {0, 34, 3}, {0, 48, 4}}},
        {"a reported activity at 10 s", {{10, Act::Report}}, 42, {{0, 24, 2}, {0, 38, 3}}},
        {"a finger held still from 1 s to 60 s", {{1, Act::Press}, {60, Act::Release}}, 93,
         {{0, 74, 3}, {0, 88, 4}}},
        {"a new registration at 5 s", {{5, Act::Replace}}, 49, {{1, 25, 2}, {1, 45, 3}}},
        {"switched off, then a tap", {{5, Act::SwitchOff}, {10, Act::Tap}}, 60, {}},
        {"a scene change, then a tap", {{5, Act::ChangeScene}, {10, Act::Tap}}, 60, {}},
    };
    for (const Case& c : cases) {
        for (double frame : kFrameLengths) {
            SCOPED_TRACE(testing::Message() << c.name << ", frames of " << frame << " s");
            BootToStart();
            calls.clear();
            Run(frame, 14, c.actions, c.seconds);
            ASSERT_EQ(calls.size(), c.prompts.size());
            for (size_t i = 0; i < calls.size(); ++i) {
                EXPECT_EQ(calls[i].which, c.prompts[i].which) << "prompt " << i;
                EXPECT_GT(calls[i].at, c.prompts[i].at - 1e-3) << "prompt " << i;
                EXPECT_LE(calls[i].at, c.prompts[i].at + c.prompts[i].frames * frame + 1e-3) << "prompt " << i;
            }
        }
    }
}

TEST_F(Donothing_TipsTest, ExactlyOneSpanOfQuietIsNotYetIdle) {
    Run(1, 14, {}, 46);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_DOUBLE_EQ(calls[0].at, 15);
    EXPECT_DOUBLE_EQ(calls[1].at, 30);
    EXPECT_DOUBLE_EQ(calls[2].at, 45);
}

TEST_F(Donothing_TipsTest, APromptMayRegisterTheNextOneFromInside) {
    float handedSpan = 0;
    Idle().Check(true, Donothing_Tips_List{false, 2, [this, &handedSpan](const Donothing_Tips_List& list) {
                                               handedSpan = list.timespan;
                                               calls.push_back({0, engine::Time::time()});
                                               Register(1, 3);
                                           }});
    const double from = engine::Time::time();
    while (engine::Time::time() - from < 7) Step();
    EXPECT_FLOAT_EQ(handedSpan, 2) << "the callback is handed its own registration";
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].which, 0);
    EXPECT_EQ(calls[1].which, 1) << "the replacement runs from then on";
}

TEST_F(Donothing_TipsTest, ARegistrationWithoutACallbackKeepsTheTimeAndCallsNothing) {
    Idle().Check(true, Donothing_Tips_List{false, 1, nullptr});
    const float begun = Idle().timebegin();
    Step(200);
    EXPECT_TRUE(Idle().watching());
    EXPECT_GT(Idle().timebegin(), begun + 2) << "the prompts were given, silently";
}

TEST_F(Donothing_TipsTest, BackAndHomeAskTheHostToConfirmQuittingOnAndroidOnly) {
    struct Case {
        Game::XPhoneType platform;
        engine::KeyCode key;
        bool watching;
        size_t confirmations;
    } cases[] = {
        {Game::XPhoneType::Android, engine::KeyCode::Escape, false, 1},
        {Game::XPhoneType::Android, engine::KeyCode::Home, true, 1},
        {Game::XPhoneType::Android, engine::KeyCode::Space, true, 0},
        {Game::XPhoneType::None, engine::KeyCode::Escape, true, 0},
        {Game::XPhoneType::None, engine::KeyCode::Home, false, 0},
        {Game::XPhoneType::iOS, engine::KeyCode::Escape, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "platform " << int(c.platform) << ", key " << int(c.key));
        Bridge().set_xPhoneType(c.platform);
        if (c.watching) Register(0, 14);
        else Idle().Check(false);
        const size_t mark = Bridge().hostCalls().count();
        Input().KeyDown(c.key);
        Step(3);
        Input().KeyUp(c.key);
        Step();
        size_t confirmations = 0;
        for (const Game::HostCall& call : Bridge().hostCalls().Since(mark))
            confirmations += call.call == "showExitConfirm";
        EXPECT_EQ(confirmations, c.confirmations) << "once for a key held over frames";
        EXPECT_EQ(procedure(), "ProcedureStart") << "the host's dialog decides; the game goes on";
    }
}

}  // namespace
