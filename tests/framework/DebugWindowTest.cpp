/*
 * Checks the debug window's state, its text lines and its view in the scene. A DebugWindow holds
 * the open flag and the values to show, and gathers log lines. DebugWindowSystem draws that window
 * through engine objects, so its test drives real frames on a headless engine. The other tests
 * call the window or the frame rate counter directly.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "framework/debug/DebugWindow.h"
#include "framework/debug/DebugWindowSystem.h"

using namespace framework;

namespace {

TEST(DebugWindow, TogglingTwiceLeavesTheWindowAsItWas) {
    for (bool open : {false, true}) {
        DebugWindow window;
        window.set_activeWindow(open);
        window.Toggle();
        EXPECT_EQ(window.activeWindow(), !open);
        window.Toggle();
        EXPECT_EQ(window.activeWindow(), open);
    }
}

// The same real time at any frame length gives the same frame rate.
TEST(DebugWindow, FrameRateIsFramesPerRealSecondAtAnyFrameLength) {
    const std::vector<std::pair<float, float>> cases = {{1.0f / 60, 60}, {0.1f, 10}, {1.0f, 1}};
    for (const auto& [frame, expected] : cases) {
        FrameRateCounter counter;
        EXPECT_EQ(counter.frameRate(), 0);
        // Feeds about two seconds of real time whatever the frame length, for example 2 frames of
        // 1 s or around 120 of 1/60 s.
        for (int i = 0; i < int(2 / frame); ++i) counter.AddFrame(frame);
        EXPECT_NEAR(counter.frameRate(), expected, expected * 0.01f) << "frames of " << frame << " s";
    }
}

TEST(DebugWindow, LinesShowFrameRateProcedureValuesAndTheLatestLog) {
    engine::Log::SetConsole(false);
    DebugWindow window;
    std::string procedure = "ProcedureStart";
    // The source is asked when the lines are built: the name is changed further down, after this
    // call, and the new one must show.
    window.SetProcedureNameSource([&] { return procedure; });
    window.SetValue("NowSceneId", "1");
    window.SetValue("ChangeSceneId", "4");
    // Setting a name again replaces its value in place, so NowSceneId stays ahead of
    // ChangeSceneId.
    window.SetValue("NowSceneId", "4");
    window.SetValue("gone", "x");
    window.RemoveValue("gone");
    for (int i = 0; i < 20; ++i) engine::Log::Info("line {}", i);
    engine::Log::Warning("last");
    procedure = "Procedure_Story_A";

    auto lines = window.Lines();
    ASSERT_EQ(lines.size(), 4 + DebugWindow::kLogLines);
    EXPECT_EQ(lines[0], "FPS: 0.0");
    EXPECT_EQ(lines[1], "Procedure: Procedure_Story_A");
    EXPECT_EQ(lines[2], "NowSceneId: 4");
    EXPECT_EQ(lines[3], "ChangeSceneId: 4");
    EXPECT_EQ(lines[4], "[info] line 13");
    EXPECT_EQ(lines.back(), "[warning] last");
    EXPECT_EQ(DebugWindow().Lines()[1], "Procedure: none");
}

TEST(DebugWindow, TheViewShowsTheOpenWindowOverTheGameWithoutCatchingTaps) {
    engine::Engine e(std::make_unique<engine::HeadlessBackend>(1.0 / 60));
    DebugWindow window;
    auto* system = e.AddSystem<DebugWindowSystem>(window);
    window.SetValue("NowSceneId", "6");
    e.StepFrames(2);
    EXPECT_EQ(system->view().root(), nullptr) << "nothing is made while the window stays closed";

    window.Toggle();
    // Forty frames of 1/60 s are about two thirds of a second, long enough for the counter to
    // report a rate.
    e.StepFrames(40);
    engine::GameObject* root = system->view().root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeSelf());
    auto* text = root->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("FPS: 60.0"), std::string::npos) << text->text;
    EXPECT_NE(text->text.find("NowSceneId: 6"), std::string::npos) << text->text;
    // Text and background must both let taps through, or the window would block the game beneath
    // it.
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_FALSE(root->GetComponentInChildren<engine::Image>()->raycastTarget);

    window.Toggle();
    e.Step();
    // Closing deactivates the objects and doesn't destroy them, which is why the root pointer can
    // still be used here and compared after reopening.
    EXPECT_FALSE(root->activeSelf());
    window.Toggle();
    e.Step();
    EXPECT_EQ(system->view().root(), root) << "opened again, the same objects are shown";
    EXPECT_TRUE(root->activeSelf());
}

}  // namespace
