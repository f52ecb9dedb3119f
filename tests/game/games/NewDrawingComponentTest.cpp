// The tracing engine on outlines made up in code: where a stroke may begin,
// which stretch a stroke draws (forwards, backwards, over the wrap, two at a
// time), anchors that cannot be joined, one sparkle template per drawing, the
// finish event, clearing up, the activity signal and the error paths. A ring
// of 40 dots with anchors 0, 10, 20, 30 unless a test says otherwise.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "tests/framework/LogCapture.h"
#include "tests/game/games/DrawingStage.h"

namespace drawing_test {
namespace {

using Piece = std::pair<int, int>;
using RingOutline = DrawingStage::RingOutline;

// Traces made-up outlines with a simulated finger and compares the lines drawn with the expected
// pairs of dots. A test shows its rings and waits until input is taken; presses and moves then
// make the drawing component collect dots in _tmpmouselist, and each stretch completed between two
// anchors adds its pieces to lineList. The helpers turn both lists into dot indices. Hold leaves
// the finger down so that a stroke can be examined midway, and Lift ends it.
class Tracing : public ::testing::Test {
protected:
    // Shows the rings and waits until the first takes input.
    void Start(const std::vector<RingOutline>& rings = {RingOutline{}}) {
        stage.ShowRings(rings);
        ASSERT_TRUE(stage.StartAndWait());
    }

    // The index of the dot of the current outline at a world point.
    int DotAt(Vector3 p) const {
        // Should Father_index have moved past the last outline, the last one is used: with a
        // single ring, an index of 1 still gives outline 0. This lets pieces be looked up after
        // the drawing is finished.
        const int outline = stage.drawing->Father_index < int(stage.drawing->PointList.size())
                                ? stage.drawing->Father_index
                                : int(stage.drawing->PointList.size()) - 1;
        // Positions are matched within a thousandth of a world unit. A point that fits no dot
        // gives -1, which then shows up as a wrong piece in the comparison.
        for (int j = 0; j < stage.DotCount(outline); ++j)
            if (Vector3::Distance(stage.Dot(outline, j).transform()->position(), p) < 1e-3f) return j;
        return -1;
    }
    // The permanent pieces so far, as the dots they join.
    std::vector<Piece> Pieces() const {
        std::vector<Piece> out;
        for (const auto& piece : stage.drawing->lineList) {
            auto* line = piece->GetComponent<LineRenderer>();
            // Both ends are looked up in the current outline only, so pieces drawn on an earlier
            // outline would come out as -1.
            out.emplace_back(DotAt(line->GetPosition(0)), DotAt(line->GetPosition(1)));
        }
        return out;
    }
    // The order of the two dots matters: a piece from 8 to 9 is not found when asked for as 9, 8.
    bool Joined(int a, int b) const {
        const std::vector<Piece> pieces = Pieces();
        return std::find(pieces.begin(), pieces.end(), Piece{a, b}) != pieces.end();
    }
    std::vector<int> Collected() const {
        std::vector<int> out;
        for (const auto& d : stage.drawing->_tmpmouselist) out.push_back(d->Listindex);
        return out;
    }
    // Run(0, 10) gives the ten pairs (0, 1) to (9, 10). It cannot express the step from the last
    // dot to dot 0, so tests append that pair themselves.
    static std::vector<Piece> Run(int from, int to) {
        std::vector<Piece> out;
        for (int i = from; i < to; ++i) out.emplace_back(i, i + 1);
        return out;
    }
    // Includes both ends and counts either way: Range(0, 10) has eleven values, and Range(10, 0)
    // has the same ones falling.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) out.push_back(i);
        return out;
    }
    // Presses on the first dot and moves over the others, without lifting.
    void Hold(const std::vector<int>& dots) {
        // Works on the first outline only and needs at least one dot, since front() on an empty
        // list is undefined.
        stage.Press(stage.ScreenOf(stage.Dot(0, dots.front())));
        for (size_t i = 1; i < dots.size(); ++i) stage.Move(stage.ScreenOf(stage.Dot(0, dots[i])));
    }
    // Releases where the pointer already is, so that lifting does not add a movement to the
    // stroke.
    void Lift() { stage.Release(stage.input().state().mousePosition()); }

    DrawingStage stage;
};

TEST_F(Tracing, StrokeBeginsOnlyNearAnAnchorThatIsNotUsedUp) {
    struct Case {
        const char* where;
        int dot;            // pressed on this dot ...
        float outward;      // ... or this many world units outside it
        std::vector<int> collected;
    };
    // The ring has a radius of 4 units, so dot 1 is about 0.63 from anchor 0, while dot 5 is about
    // 3.06 from both anchors 0 and 10. With the radius of capture between 1.95 and 2.05, dot 1
    // finds an anchor and dot 5 does not.
    const Case cases[] = {
        {"a path dot far from every anchor", 5, 0, {}},
        {"a path dot beside an anchor", 1, 0, {0}},
        {"an anchor", 10, 0, {10}},
        {"just outside the capture radius of an anchor", 0, 2.05f, {}},
        {"just inside it", 0, 1.95f, {0}},
    };
    // Each case gets a stage of its own, so that no press or collected dot carries over from the
    // one before.
    for (const Case& c : cases) {
        DrawingStage fresh;
        fresh.ShowRings({RingOutline{}});
        ASSERT_TRUE(fresh.StartAndWait());
        const Vector3 at = fresh.Dot(0, c.dot).transform()->position();
        // The ring is centred on the origin, so at divided by its length points straight outwards.
        // For dot 0 and 2.05 the press falls 6.05 units from the centre.
        const Vector3 press = at + Vector3{at.x, at.y, 0} * (c.outward / Vector2{at.x, at.y}.magnitude());
        fresh.Press(fresh.uiCamera->WorldToScreenPoint(press).xy());
        std::vector<int> got;
        for (const auto& d : fresh.drawing->_tmpmouselist) got.push_back(d->Listindex);
        EXPECT_EQ(got, c.collected) << c.where;
    }
    // Anchor 10 with lines in and out is used up; anchor 20 with one line is not.
    Start();
    // One stroke draws both 0-10 and 10-20, which gives anchor 10 a line on either side and anchor
    // 20 only the one coming in.
    stage.Stroke(Range(0, 20));
    ASSERT_EQ(Pieces(), Run(0, 20));
    stage.Press(stage.ScreenOf(stage.Dot(0, 10)));
    EXPECT_EQ(Collected(), std::vector<int>{}) << "a used-up anchor begins nothing";
    Lift();
    stage.Press(stage.ScreenOf(stage.Dot(0, 20)));
    EXPECT_EQ(Collected(), std::vector<int>{20});
}

TEST_F(Tracing, BackwardsDrawsTheSamePiecesAsForwardsAndKeepsTheHigherAnchor) {
    Start();
    Hold(Range(0, 10));
    const std::vector<Piece> forwards = Pieces();
    EXPECT_EQ(Collected(), std::vector<int>{10});
    DrawingStage other;
    other.ShowRings({RingOutline{}});
    ASSERT_TRUE(other.StartAndWait());
    other.Press(other.ScreenOf(other.Dot(0, 10)));
    // The press already covered dot 10, so the moves begin at 9 and end on anchor 0.
    for (int i = 9; i >= 0; --i) other.Move(other.ScreenOf(other.Dot(0, i)));
    std::vector<int> kept;
    for (const auto& d : other.drawing->_tmpmouselist) kept.push_back(d->Listindex);
    EXPECT_EQ(kept, std::vector<int>{10}) << "traced backwards, the finger rests on 0 and 10 is kept";
    EXPECT_EQ(forwards, Run(0, 10));
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(other.drawing->lineList.size(), forwards.size());
    for (size_t i = 0; i < forwards.size(); ++i) {
        auto* a = stage.drawing->lineList[i]->GetComponent<LineRenderer>();
        auto* b = other.drawing->lineList[i]->GetComponent<LineRenderer>();
        // The vertices are compared in order, so a piece traced backwards must also be stored from
        // the lower dot to the higher.
        EXPECT_EQ(a->positions(), b->positions()) << "piece " << i;
    }
}

TEST_F(Tracing, ClosingStretchRunsOverTheWrapToDotZero) {
    Start();
    std::vector<int> dots = Range(30, 39);
    // Range stops at 39 and dot 0 is added by hand, which makes eleven dots and so ten pieces, the
    // last of them from 39 to 0.
    dots.push_back(0);
    Hold(dots);
    std::vector<Piece> expected = Run(30, 39);
    expected.emplace_back(39, 0);
    EXPECT_EQ(Pieces(), expected);
    EXPECT_FALSE(stage.Dot(0, 0).hasLine) << "the wrap does not mark dot 0 as walked";
    EXPECT_TRUE(stage.Dot(0, 39).hasLine);
}

TEST_F(Tracing, OneStrokeFromZeroToTwentyDrawsEachStretchAsItsAnchorIsReached) {
    Start();
    // Dots 0 to 9 contain a single anchor, and a stretch needs one at both ends, so nothing may be
    // drawn yet.
    Hold(Range(0, 9));
    EXPECT_TRUE(Pieces().empty());
    stage.Move(stage.ScreenOf(stage.Dot(0, 10)));
    EXPECT_EQ(Pieces(), Run(0, 10)) << "drawn in the frame anchor 10 is collected";
    EXPECT_EQ(Collected(), std::vector<int>{10});
    for (int i = 11; i <= 20; ++i) stage.Move(stage.ScreenOf(stage.Dot(0, i)));
    EXPECT_EQ(Pieces(), Run(0, 20)) << "and goes on from 10 without lifting";
    EXPECT_EQ(Collected(), std::vector<int>{20});
}

TEST_F(Tracing, StrayingDropsTheStrokeAndLiftingEndsIt) {
    Start();
    Hold(Range(0, 4));
    EXPECT_EQ(Collected(), Range(0, 4));
    stage.Move(stage.uiCamera->WorldToScreenPoint({0, 0, 0}).xy());  // the ring's centre, 4 units from every dot
    EXPECT_TRUE(Collected().empty());
    EXPECT_FALSE(stage.drawing->clone->activeSelf()) << "the finger line hides";
    // Dot 5 is about 3.06 units from anchor 10 and dot 7 about 1.87, so on the way back anchor 10
    // comes within reach while anchor 0 falls behind.
    for (int i = 5; i <= 10; ++i) stage.Move(stage.ScreenOf(stage.Dot(0, i)));
    EXPECT_TRUE(Pieces().empty()) << "coming back begins a new stroke (at anchor 10), so 0-10 stays undrawn";
    Lift();
    // This time the stroke is given up by lifting halfway, not by straying; the collected dots
    // must go in both cases.
    Hold(Range(0, 4));
    Lift();
    EXPECT_TRUE(Collected().empty());
}

TEST_F(Tracing, NeighbouringAnchorsAreNeverJoined) {
    Start({RingOutline{24, {0, 8, 9, 16}}});
    // The stroke goes on past anchor 9 to dot 12, so it would show any piece drawn beyond 8.
    stage.Stroke(Range(0, 12));
    EXPECT_EQ(Pieces(), Run(0, 8)) << "a stroke holding 8 and 9 draws nothing more until it is lifted";
    stage.Stroke(Range(8, 9));
    stage.Stroke(Range(9, 16));
    // Stretch 0-8 gives eight pieces and 9-16 seven; the stroke from 8 to 9 adds none.
    EXPECT_EQ(Pieces().size(), 8u + 7u);
    EXPECT_FALSE(Joined(8, 9));
    // The dots either side belong to the stretches next to them, so once
    // those are drawn the outline counts as complete, with a gap at 8-9.
    std::vector<int> closing = Range(16, 23);
    closing.push_back(0);
    stage.Stroke(closing);
    // The closing stretch from 16 to 0 adds eight pieces, so the outline is finished with 23
    // pieces on 24 dots.
    EXPECT_TRUE(stage.drawing->finsh);
    EXPECT_FALSE(Joined(8, 9));
}

TEST_F(Tracing, AClosingStretchIsNotDrawnAgain) {
    // Dots close together, so that a stroke over used-up dots still finds
    // ones it may collect and is not dropped on the way.
    Start({RingOutline{40, {0, 10, 20, 30}, 100}});
    std::vector<int> closing = Range(30, 39);
    closing.push_back(0);
    stage.Stroke(closing);
    ASSERT_EQ(Pieces().size(), 10u);
    // The same stretch the other way round: from 0 over the wrap to 39, then down to 30.
    std::vector<int> back{0};
    for (int i = 39; i >= 30; --i) back.push_back(i);
    stage.Stroke(back);
    EXPECT_EQ(Pieces().size(), 10u) << "the stretch 30-0 is drawn already";
    EXPECT_EQ(stage.Dot(0, 39).hasdraw, 1) << "the last dot before the wrap counts as drawn";
}

// The names of the sparkle copies put on the anchors so far.
std::set<std::string> SparkleNames(DrawingStage& stage) {
    // A set drops repeated names, so a single entry means that the copies found all came from one
    // template.
    std::set<std::string> names;
    for (int j = 0; j < stage.DotCount(0); ++j) {
        Transform* t = stage.Dot(0, j).transform();
        for (int c = 0; c < t->childCount(); ++c) names.insert(t->GetChild(c)->gameObject()->name());
    }
    return names;
}

TEST_F(Tracing, EveryStretchOfOneDrawingSparklesWithTheSameEffect) {
    // A fixed seed makes the choice of effect the same on each run.
    Random::Seed(7);
    Start();
    // Passes anchors 10 and 20 and ends on 30, so three stretches sparkle in one stroke.
    stage.Stroke(Range(0, 30));
    stage.engine().StepFrames(2);
    const int first = stage.drawing->_randomeffectindex;
    EXPECT_EQ(SparkleNames(stage), std::set<std::string>{"effect" + std::to_string(first) + "(Clone)"});
    EXPECT_EQ(stage.Dot(0, 10).transform()->childCount(), 2) << "anchor 10 ends one stretch and begins the next";
    std::set<int> chosen{first};
    // Two seeds may well choose the same effect, so up to 39 are tried, stopping as soon as a
    // second index turns up.
    for (uint64_t seed = 1; seed < 40 && chosen.size() < 2; ++seed) {
        Random::Seed(seed);
        // The effect is chosen when a drawing starts, so starting again is enough and nothing has
        // to be traced.
        stage.drawing->StartDraw();
        chosen.insert(stage.drawing->_randomeffectindex);
    }
    EXPECT_GT(chosen.size(), 1u) << "another drawing may sparkle differently";
    for (int i : chosen) EXPECT_TRUE(i >= 0 && i < NewDrawingComponent::kEffectCount) << i;
}

TEST_F(Tracing, FinishFiresOnceAfterTheLastOutlineAndLaterTouchesDoNothing) {
    Start({RingOutline{40, {0, 10, 20, 30}, 150, {-200, 0}}, RingOutline{24, {0, 8, 16}, 100, {250, 0}}});
    int finished = 0;
    stage.drawing->set_Event_Finsh([&finished] { ++finished; });
    stage.TraceOutline();
    EXPECT_EQ(stage.drawing->Father_index, 1);
    EXPECT_EQ(finished, 0);
    // The next outline is not up as soon as the first is complete, and tracing has to wait until
    // it shows.
    ASSERT_TRUE(stage.StepUntil([this] { return stage.drawing->_FatherList[1]->activeSelf(); }));
    stage.TraceOutline();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(stage.drawing->finsh);
    EXPECT_FALSE(stage.drawing->Canraw);
    // In a closed outline the last dot joins back to the first, so there are as many pieces as
    // dots: 40 and 24 make 64.
    EXPECT_EQ(stage.drawing->lineList.size(), 40u + 24u) << "every dot starts one piece";
    stage.Press(stage.ScreenOf(stage.Dot(1, 0)));
    // Dots 0 to 8 are a whole stretch of the second ring, so eight more pieces could appear if
    // touches were still taken.
    for (int i = 1; i <= 8; ++i) stage.Move(stage.ScreenOf(stage.Dot(1, i)));
    Lift();
    stage.engine().StepFrames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(stage.drawing->lineList.size(), 64u);
}

TEST_F(Tracing, CleaningUpRemovesLinesAndHidesOutlines) {
    Start();
    // Only the stretch 0-10 is complete. Dots 11 and 12 keep the stroke open, so cleaning up meets
    // a finger line as well as finished pieces.
    Hold(Range(0, 12));
    ASSERT_EQ(Pieces().size(), 10u);
    GameObject* host = stage.drawing->gameObject();
    // Finger lines hang under the component's own object and finished pieces under linelistobj, so
    // both are checked for leftovers.
    ASSERT_GT(host->transform()->childCount(), 0) << "finger lines";
    stage.drawing->CleanLine();
    // Removed objects are given a frame to go before the children are counted.
    stage.engine().Step();
    EXPECT_TRUE(stage.drawing->lineList.empty());
    EXPECT_EQ(stage.drawing->linelistobj->transform()->childCount(), 0);
    EXPECT_EQ(host->transform()->childCount(), 0);
    stage.drawing->Hidenall_LinePointList();
    EXPECT_FALSE(stage.drawing->_FatherList[0]->activeSelf());
    EXPECT_TRUE(stage.drawing->LinePointList->activeSelf()) << "only the outlines hide";
    stage.drawing->Close();
    EXPECT_FALSE(stage.drawing->linelistobj->activeSelf());
    stage.drawing->LinePointList = nullptr;
    stage.drawing->Hidenall_LinePointList();  // nothing to hide, and no harm
}

TEST_F(Tracing, ActivityIsSignalledOnThePressAndEveryHeldFrame) {
    int signals = 0;
    stage.drawing->Event_Activity = [&signals] { ++signals; };
    stage.ShowRings({RingOutline{}});
    // Starts the drawing without waiting, so that the press and move below arrive before input is
    // taken.
    stage.drawing->StartDraw();
    stage.Press(stage.ScreenOf(stage.Dot(0, 0)));
    stage.Move(stage.ScreenOf(stage.Dot(0, 1)));
    EXPECT_EQ(signals, 0) << "no input is taken before the outline shows";
    Lift();
    ASSERT_TRUE(stage.StepUntil([this] { return stage.drawing->Canraw; }));
    Hold(Range(0, 3));
    // Hold makes one press and three moves, so four frames: two signals on the first and one on
    // each of the others, five in all.
    EXPECT_EQ(signals, 2 + 3) << "the press frame signals for the press and for the hold";
    stage.engine().StepFrames(4);
    // Four still frames bring the five signals to nine; the four frames after lifting must leave
    // it there.
    EXPECT_EQ(signals, 9) << "a finger held still is activity too";
    Lift();
    stage.engine().StepFrames(4);
    EXPECT_EQ(signals, 9);
}

TEST_F(Tracing, FingerLineFollowsTheFingerInTheChaptersColour) {
    // The colour is set before the drawing starts, so the finger line has it from its first
    // vertex.
    stage.drawing->_color = {0.9f, 0.5f, 0.5f, 1};
    Start();
    Hold(Range(0, 3));
    LineRenderer* finger = stage.drawing->line.get();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->startColor.r, 0.9f);
    EXPECT_EQ(finger->startWidth, 0.1f);
    // The press and three moves make four held frames, and so four vertices in the order the dots
    // were touched.
    ASSERT_EQ(finger->positionCount(), 4) << "one vertex a held frame";
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(Vector2::Distance(finger->GetPosition(i).xy(), stage.Dot(0, i).transform()->position().xy()), 0.02f)
            << "vertex " << i << " lies under the finger (at the screen's depth)";
    // The list is tested first because indexing an empty vector is undefined.
    auto* piece = stage.drawing->lineList.empty() ? nullptr : stage.drawing->lineList[0].get();
    EXPECT_EQ(piece, nullptr) << "no stretch yet";
}

TEST_F(Tracing, MissingPartsAreReportedAndTheRestStillWorks) {
    framework_test::LogCapture log;
    stage.drawing->StartDraw();
    EXPECT_TRUE(log.Has(LogLevel::Error, "no point list")) << "no point list set";
    // Half a second's worth of frames, at sixty to the second, gives input a chance to open late
    // before it is found still closed.
    stage.engine().StepFrames(30);
    EXPECT_FALSE(stage.drawing->Canraw);

    stage.drawing->LinePointList = stage.world().CreateGameObject("empty", stage.holder->transform(), true);
    stage.drawing->StartDraw();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "holds no dots"));
    stage.engine().StepFrames(30);
    EXPECT_FALSE(stage.drawing->Canraw);

    // Keeps only the templates at indices 0 and 1, so a choice of 2 or more finds none.
    stage.drawing->effect_overline.resize(2);
    Random::Seed(3);
    Start();
    // Starts the drawing over until the effect chosen is one without a template. Each start has to
    // take input again before the stroke that follows can count.
    while (stage.drawing->_randomeffectindex < 2) {
        stage.drawing->StartDraw();
        ASSERT_TRUE(stage.StepUntil([this] { return stage.drawing->Canraw; }));
    }
    stage.Stroke(Range(0, 10));
    stage.engine().Step();
    EXPECT_EQ(Pieces(), Run(0, 10)) << "a missing sparkle does not stop the line";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "completion effect"));
}

TEST_F(Tracing, AnOutlineWithoutDotsIsSkipped) {
    GameObject* list = stage.ShowRings({RingOutline{}});
    GameObject* empty = stage.world().CreateGameObject("nothing", list->transform(), true);
    // Moved in front of the ring, the empty outline comes first in child order and is the one the
    // drawing meets first.
    empty->transform()->SetAsFirstSibling();
    ASSERT_TRUE(stage.StartAndWait());
    // PointList holds only outlines with dots, while _FatherList keeps both. The ring is therefore
    // entry 0 in the one and 1 in the other, and its dots carry the 1 in Father_Listindex.
    EXPECT_EQ(stage.drawing->PointList.size(), 1u);
    EXPECT_EQ(stage.drawing->_FatherList.size(), 2u);
    EXPECT_FALSE(empty->activeSelf());
    EXPECT_TRUE(stage.drawing->_FatherList[1]->activeSelf()) << "the outline with the dots shows";
    EXPECT_EQ(stage.Dot(0, 0).Father_Listindex, 1);
}

}  // namespace
}  // namespace drawing_test
