// The two hosts of the native bridge. The simulated Android host takes every
// call as a device's activity would: the quit guard's exit confirmation, the
// analytics events with their tokens, each once-only event once per
// installation. The desktop keeps the same calls on the machine only.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "tests/game/core/GameAppFixture.h"

using Game::GameEntry;
using Game::HostCall;
namespace Events = Game::Constant::AdjestEvent;

namespace {

// Boots the whole game on a chosen host and reads back the bridge's record of the calls made to
// it. A test notes the record's length, presses keys or sends events, then looks only at the calls
// added since. Each call carries its name, a key, its arguments and whether a host took it, which
// is what tells the simulated Android host from the desktop. Booting again within one test stands
// for a later launch, with what the installation remembers kept, or for a start at another screen
// size.
class HostTest : public game_test::GameAppFixture {
protected:
    static Game::GameApp::Options On(Game::HostPlatform host) {
        Game::GameApp::Options options;
        options.host = host;
        return options;
    }
    // Looked up afresh on each use, so after a second Boot it reaches the bridge of the game now
    // running.
    Game::XPhoneFun& bridge() { return *GameEntry::plantform()->sdk(); }
    std::vector<HostCall> CallsSince(size_t mark) { return bridge().hostCalls().Since(mark); }
    // How many AdjustEvent calls of each constant since `mark`.
    std::map<std::string, int> EventsSince(size_t mark) {
        // Events are counted under their constant's name, not their token. One that was not sent
        // has no entry.
        std::map<std::string, int> counts;
        for (const HostCall& call : CallsSince(mark))
            if (call.call == "AdjustEvent") ++counts[call.key];
        return counts;
    }
    // Picked by the ending of the name, so a new constant ending in _User joins these tests
    // without a change here.
    static std::vector<Events::Entry> OnceOnly() {
        std::vector<Events::Entry> events;
        for (const Events::Entry& e : Events::All())
            if (e.name.ends_with("_User")) events.push_back(e);
        return events;
    }
    void Press(engine::KeyCode key) {
        auto& input = *app().engine().GetSystem<engine::InputSystem>();
        input.KeyDown(key);
        // Held for three frames, so an action repeated on every frame the key is down would show
        // up as several calls.
        Step(3);
        input.KeyUp(key);
        Step();
    }
};

TEST_F(HostTest, OnTheSimulatedAndroidHostBackAndHomeAskTheHostAndTheGameGoesOn) {
    BootToStart(On(Game::HostPlatform::SimulatedAndroid));
    EXPECT_EQ(bridge().xPhoneType(), Game::XPhoneType::Android);
    for (engine::KeyCode key : {engine::KeyCode::Escape, engine::KeyCode::Home}) {
        SCOPED_TRACE(int(key));
        // Taken anew for each key, so the second round does not see the first one's confirmation.
        const size_t mark = bridge().hostCalls().count();
        Press(key);
        const std::vector<HostCall> calls = CallsSince(mark);
        ASSERT_EQ(calls.size(), 1u) << "one confirmation for a key held over frames";
        EXPECT_EQ(calls[0].call, "showExitConfirm");
        EXPECT_TRUE(calls[0].args.empty());
        EXPECT_TRUE(calls[0].sent) << "the host activity took it";
        // Time for a quit or a change of procedure to show, had the key press started one.
        Step(30);
        EXPECT_EQ(procedure(), "ProcedureStart") << "the host's dialog decides; the game goes on";
        EXPECT_FALSE(app().engine().quitRequested());
    }
}

TEST_F(HostTest, TheSimulatedAndroidHostGetsEachEventWithItsTokenAndZero) {
    Boot(On(Game::HostPlatform::SimulatedAndroid));
    Step();
    const size_t mark = bridge().hostCalls().count();
    GameEntry::init()->Adjust(Events::Pass_level_Click);
    // The empty token is tried on the bridge itself and through the game entry; neither may leave
    // a call in the record.
    bridge().AdjustEvent("", "0");
    GameEntry::init()->Adjust("");
    const std::vector<HostCall> calls = CallsSince(mark);
    ASSERT_EQ(calls.size(), 1u) << "an empty token sends nothing";
    EXPECT_EQ(calls[0].key, "Pass_level_Click");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{std::string(Events::Pass_level_Click), "0"}));
    EXPECT_TRUE(calls[0].sent);
}

TEST_F(HostTest, EveryOnceOnlyEventReachesTheHostOncePerInstallation) {
    Boot(On(Game::HostPlatform::SimulatedAndroid));
    Step();
    // From mark 0, so the events sent while starting count too. The map is not const because
    // reading it with [] adds a zero for an event that was never sent.
    std::map<std::string, int> sent = EventsSince(0);
    EXPECT_EQ(sent["Quorvel_Event"], 1);
    EXPECT_EQ(sent["Quorvel_User"], 1) << "the first launch";
    // Two rounds, so an event without the once-only guard would count 2, and Quorvel_User, already
    // sent at the start, would count 3.
    for (int round = 0; round < 2; ++round)
        for (const Events::Entry& e : OnceOnly()) GameEntry::init()->Adjust_user(e.token);
    sent = EventsSince(0);
    for (const Events::Entry& e : OnceOnly()) EXPECT_EQ(sent[std::string(e.name)], 1) << e.name;

    Boot(On(Game::HostPlatform::SimulatedAndroid));  // a later launch on the same installation
    Step();
    for (const Events::Entry& e : OnceOnly()) GameEntry::init()->Adjust_user(e.token);
    // The record begins empty with the new boot, so mark 0 covers this launch alone.
    sent = EventsSince(0);
    EXPECT_EQ(sent["Quorvel_Event"], 1) << "every start";
    // Asks with count, since [] would add the very entry that has to be absent.
    for (const Events::Entry& e : OnceOnly()) EXPECT_EQ(sent.count(std::string(e.name)), 0u) << e.name;
}

TEST_F(HostTest, TheSimulatedAndroidHostReportsAScannedPhotoBackOnALaterFrame) {
    Boot(On(Game::HostPlatform::SimulatedAndroid));
    Step();
    std::vector<std::string> reported;
    // The report is collected here instead of being checked in the callback, so the test can tell
    // when it came and how often.
    bridge().CallBack_ScanFile = [&](const std::string& msg) { reported.push_back(msg); };
    bridge().ScanFile("/pictures/photo.png");
    EXPECT_TRUE(reported.empty()) << "not inside the call";
    Step();
    EXPECT_EQ(reported, std::vector<std::string>{"/pictures/photo.png"});
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, " -- msg: /pictures/photo.png"));
    // One more frame, to see that the report is not delivered again.
    Step();
    EXPECT_EQ(reported.size(), 1u) << "once";
}

TEST_F(HostTest, OnTheDesktopEventsStayOnTheMachine) {
    Boot(On(Game::HostPlatform::Native));
    Step();
    EXPECT_EQ(bridge().xPhoneType(), Game::XPhoneType::None);
    const size_t mark = bridge().hostCalls().count();
    GameEntry::init()->Adjust(Events::Pass_level_Click);
    bridge().ScanFile("/tmp/photo.png");
    const std::vector<HostCall> calls = CallsSince(mark);
    // The event and the scan are both recorded, though neither has a host to go to.
    ASSERT_EQ(calls.size(), 2u) << "kept in the record";
    for (const HostCall& call : calls) EXPECT_FALSE(call.sent) << call.call << ": nothing leaves the machine";
}

TEST_F(HostTest, TheScreenShapeIsLoggedAtStart) {
    // The shape decides, not the size: 1024x768 and 2048x1536 are both 1.33 wide to high and count
    // as tablets, while 1280x800 at 1.6 does not, though it has more pixels than the first.
    struct Case {
        int width, height;
        bool tablet;
    } cases[] = {{1024, 768, true}, {2048, 1536, true}, {1280, 720, false}, {2400, 1080, false}, {1280, 800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Made before Boot to catch the lines of the start, and new for each case so that it holds
        // no line from the one before.
        framework_test::LogCapture shape;
        Game::GameApp::Options options;
        options.width = c.width;
        options.height = c.height;
        Boot(options);
        Step();
        std::vector<std::string> said;
        // Both answers end in these words, the negative one differing only by its first character.
        // Matching the ending collects either, and the comparison below then demands exactly one
        // line with the right answer.
        for (const engine::LogLine& line : shape.lines())
            if (line.text.ends_with("IPad分辨率")) said.push_back(line.text);
        EXPECT_EQ(said, std::vector<std::string>{c.tablet ? "是IPad分辨率" : "不是IPad分辨率"});
    }
}

}  // namespace
