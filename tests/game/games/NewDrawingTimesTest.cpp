// When the tracing engine does what, stepped at three frame lengths: the first
// outline shows a frame and 0.2 s after the start, the guide pulse grows and
// shrinks each dot in turn, a sparkle shows for 2 s, and the next outline
// follows 0.2 s after one is complete. Each time may be late by up to a frame
// for every wait that leads to it, never early.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Time.h"
#include "tests/game/games/DrawingStage.h"

namespace drawing_test {
namespace {

using RingOutline = DrawingStage::RingOutline;

struct Expected {
    const char* event;
    double seconds;  // after the start of the watch
    int waits;       // waits on the way, each of which may end up to a frame late
};

// Steps frames until every event has been seen (or `limit` seconds passed)
// and returns when each was first seen, in seconds since the call.
std::map<std::string, double> Watch(DrawingStage& stage, const std::map<std::string, std::function<bool()>>& events,
                                    double limit = 10) {
    std::map<std::string, double> seen;
    const double start = Time::time();
    while (seen.size() < events.size() && Time::time() - start < limit) {
        stage.engine().Step();
        for (const auto& [name, happened] : events)
            if (!seen.contains(name) && happened()) seen[name] = Time::time() - start;
    }
    return seen;
}

void ExpectTimes(const std::map<std::string, double>& seen, const std::vector<Expected>& table, double frame) {
    for (const Expected& e : table) {
        ASSERT_TRUE(seen.contains(e.event)) << e.event << " never happened, frames of " << frame << " s";
        EXPECT_GE(seen.at(e.event), e.seconds - 1e-6) << e.event << ", frames of " << frame << " s";
        EXPECT_LE(seen.at(e.event), e.seconds + (e.waits + 1) * frame + 1e-6) << e.event << ", frames of " << frame << " s";
    }
}

const double kFrameLengths[] = {1.0 / 60, 0.1, 1.0};

float Scale(const DrawPoint& d) { return d.transform()->localScale().x; }

TEST(TracingTimes, FirstOutlineShowsAndThePulseRunsAlongItsDots) {
    const std::vector<Expected> table = {
        {"outline 0 shown, input taken", 0.2, 2},
        {"anchor 0 at 1.5", 0.35, 2},
        {"anchor 0 back at 1", 0.55, 3},
        {"path dot 1 at 2.0", 1.0, 4},
        {"path dot 1 back at 1", 1.2, 5},
    };
    for (double frame : kFrameLengths) {
        DrawingStage stage(frame);
        stage.ShowRings({RingOutline{}});
        stage.drawing->StartDraw();
        EXPECT_FALSE(stage.drawing->Canraw) << "no input while starting";
        const DrawPoint& anchor = stage.Dot(0, 0);
        const DrawPoint& path = stage.Dot(0, 1);
        bool anchorGrew = false, pathGrew = false;
        const auto seen = Watch(stage, {
            {"outline 0 shown, input taken", [&] { return stage.drawing->Canraw && stage.drawing->_FatherList[0]->activeSelf(); }},
            {"anchor 0 at 1.5", [&] { return anchorGrew = anchorGrew || Scale(anchor) >= 1.5f - 1e-4f; }},
            {"anchor 0 back at 1", [&] { return anchorGrew && Scale(anchor) <= 1 + 1e-4f; }},
            {"path dot 1 at 2.0", [&] { return pathGrew = pathGrew || Scale(path) >= 2.0f - 1e-4f; }},
            {"path dot 1 back at 1", [&] { return pathGrew && Scale(path) <= 1 + 1e-4f; }},
        });
        ExpectTimes(seen, table, frame);
    }
}

TEST(TracingTimes, SparkleShowsForTwoSecondsAndTheNextOutlineFollows) {
    const std::vector<Expected> table = {
        {"sparkles shown", 0, 1},
        {"outline 1 shown", 0.2, 1},
        {"sparkles hidden", 2, 2},
    };
    for (double frame : kFrameLengths) {
        DrawingStage stage(frame);
        stage.ShowRings({RingOutline{24, {0, 8, 16}, 150, {-200, 0}}, RingOutline{24, {0, 8, 16}, 150, {200, 0}}});
        ASSERT_TRUE(stage.StartAndWait());
        stage.Stroke({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        stage.Press(stage.ScreenOf(stage.Dot(0, 16)));
        for (int i = 17; i < 24; ++i) stage.Move(stage.ScreenOf(stage.Dot(0, i)));
        // Reaching dot 0 in the coming frame draws the closing stretch and completes the outline.
        stage.input().PointerMove(0, stage.ScreenOf(stage.Dot(0, 0)));
        const Transform* last = stage.Dot(0, 16).transform();
        const int before = last->childCount();  // the sparkles of the stretch 8-16
        auto sparkle = [last, before]() -> GameObject* {
            return last->childCount() > before ? last->GetChild(before)->gameObject() : nullptr;
        };
        bool shown = false;
        const auto seen = Watch(stage, {
            {"stretch drawn", [&] { return stage.drawing->Father_index == 1; }},
            {"sparkles shown", [&] { return shown = shown || (sparkle() && sparkle()->activeSelf()); }},
            {"outline 1 shown", [&] { return stage.drawing->_FatherList[1]->activeSelf(); }},
            {"sparkles hidden", [&] { return shown && !sparkle()->activeSelf(); }},
        });
        ASSERT_TRUE(seen.contains("stretch drawn"));
        EXPECT_LE(seen.at("stretch drawn"), frame + 1e-6) << "frames of " << frame << " s";
        std::map<std::string, double> sinceDrawn;
        for (const auto& [name, t] : seen) sinceDrawn[name] = t - seen.at("stretch drawn");
        ExpectTimes(sinceDrawn, table, frame);
        EXPECT_TRUE(stage.drawing->Canraw) << "input stays taken across the change of outline";
    }
}

TEST(TracingTimes, DrawnPathDotsNoLongerPulse) {
    DrawingStage stage;
    stage.ShowRings({RingOutline{}});
    ASSERT_TRUE(stage.StartAndWait());
    stage.Stroke({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    float largestDrawn = 0, largestAnchor = 0, largestAhead = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        stage.engine().Step();
        for (int i = 1; i < 10; ++i) largestDrawn = std::max(largestDrawn, Scale(stage.Dot(0, i)));
        largestAnchor = std::max(largestAnchor, Scale(stage.Dot(0, 10)));
        largestAhead = std::max(largestAhead, Scale(stage.Dot(0, 11)));
    }
    EXPECT_EQ(largestDrawn, 1) << "path dots of a drawn stretch are passed over";
    EXPECT_NEAR(largestAnchor, 1.5f, 1e-3f) << "anchors still pulse";
    EXPECT_NEAR(largestAhead, 2.0f, 1e-3f) << "so do the path dots still to trace";
}

}  // namespace
}  // namespace drawing_test
