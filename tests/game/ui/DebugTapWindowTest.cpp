// The hidden debug button: ten taps inside three seconds of the first toggle
// the debug window, every further tap in that window toggles it again, and a
// window that has run out starts the count afresh.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/DebugTapWindow.h"

namespace {

struct Tap {
    double time;
    bool toggles;
};

// Taps at the given times with a frame's check before each.
std::vector<bool> Play(const std::vector<Tap>& taps) {
    Game::DebugTapWindow window;
    std::vector<bool> toggled;
    for (const Tap& tap : taps) {
        window.Tick(tap.time);
        toggled.push_back(window.Tap(tap.time));
    }
    return toggled;
}

std::vector<Tap> Quick(double start, int count, bool lastToggles, double gap = 0.25) {
    std::vector<Tap> taps;
    for (int i = 0; i < count; ++i) taps.push_back({start + gap * i, lastToggles && i == count - 1});
    return taps;
}

void ExpectToggles(const std::vector<Tap>& taps) {
    const std::vector<bool> toggled = Play(taps);
    for (size_t i = 0; i < taps.size(); ++i)
        EXPECT_EQ(toggled[i], taps[i].toggles) << "tap " << i + 1 << " at " << taps[i].time << " s";
}

TEST(DebugTapWindowTest, TheTenthTapToggles) { ExpectToggles(Quick(0, 10, true)); }

TEST(DebugTapWindowTest, EveryFurtherTapInTheSameWindowTogglesAgain) {
    auto taps = Quick(0, 10, true);
    taps.push_back({2.6, true});
    taps.push_back({2.9, true});
    ExpectToggles(taps);
}

TEST(DebugTapWindowTest, AWindowThatRanOutStartsTheCountAgain) {
    auto taps = Quick(0, 9, false, 0.3);  // the ninth at 2.4 s
    const auto again = Quick(3.1, 10, true);
    taps.insert(taps.end(), again.begin(), again.end());
    ExpectToggles(taps);
}

TEST(DebugTapWindowTest, TapsSpreadOverMoreThanThreeSecondsNeverToggle) {
    ExpectToggles(Quick(0, 30, false, 0.35));
}

TEST(DebugTapWindowTest, ExactlyThreeSecondsAfterTheFirstTapTheWindowIsStillOpen) {
    auto taps = Quick(0, 9, false, 0.3);
    taps.push_back({3.0, true});
    ExpectToggles(taps);
}

}  // namespace
