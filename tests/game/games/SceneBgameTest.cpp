// The arrow puzzle on a small scene of our own: building the program (the
// four-per-direction limit, a cleared slot leaving a gap), the three kinds of
// faulty walk and how each is marked, a win before a later faulty move, the
// error voice's 2 s lock and the second puzzle's map.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "tests/framework/LogCapture.h"
#include "tests/game/games/SceneBgameStage.h"

namespace bgame_test {
namespace {

using engine::LogLevel;

// The tests call the game's pointer handlers directly to fill the strip, then Walk presses start
// and steps frames until StartState drops. What the walk did is read from the game's own fields,
// from the slot and marker objects and from the log. The game picks the map, so expected positions
// and lengths come from gametypeindex through Start, Goal and SolutionOf. ReadyGame has to run
// first, because the helpers use the scene pointers it sets.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr float kHandTopY = 1.13f;
constexpr float kHandBottomY = -2.16f;

class SceneBgameTest : public SceneBgameStage {};

TEST_F(SceneBgameTest, AFifthArrowOfOneDirectionIsRefusedUntilOneOfItsSlotsIsCleared) {
    Game::Scene_Bgame& g = ReadyGame();
    EXPECT_FALSE(list->Get_GameObj(15)->GetComponent<Game::ObjButton>()->enable()) << "nothing to start yet";
    Program({kRight, kRight});
    DragArrow(kRight);
    // A wobbling tap starts a drag, and its click still counts once.
    engine::PointerEventData wobble;
    g.but_onDrag(Arrow(kRight), wobble);
    g.but_click(Arrow(kRight), wobble);
    g.but_onEndDrag(Arrow(kRight), wobble);
    EXPECT_FALSE(list->Get_GameObj(9)->activeSelf()) << "the drag sprite goes with the finger";
    EXPECT_FALSE(ArrowEnabled(kRight)) << "four rights grey the right arrow";
    for (int d : {kUp, kLeft, kDown}) EXPECT_TRUE(ArrowEnabled(d)) << d;

    // Calling the handlers directly bypasses the greyed button, so the refusal of a fifth arrow
    // has to come from the game itself.
    TapArrow(kRight);
    DragArrow(kRight);
    EXPECT_EQ(std::count(g.now_design.begin(), g.now_design.end(), kRight), 4) << "neither a tap nor a drag adds a fifth";
    g.but_onDrag(Arrow(kRight), wobble);
    EXPECT_FALSE(g.isDrag) << "a grey arrow cannot be picked up";
    EXPECT_FALSE(list->Get_GameObj(9)->activeSelf());

    // Slots 0 to 3 all hold a right. Clearing index 1 leaves right, gap, right, right: three
    // rights, so the arrow is free again, and index 1 is the first free slot for the up that
    // follows.
    TapSlot(1);
    EXPECT_TRUE(ArrowEnabled(kRight));
    EXPECT_EQ(g.now_design[1], 0) << "the later slots stay where they are";
    EXPECT_EQ(g.now_design[2], kRight);
    EXPECT_FALSE(SlotObj(1)->activeSelf()) << "the cleared slot is a gap";
    EXPECT_TRUE(SlotObj(2)->activeSelf());
    DragArrow(kUp);
    EXPECT_EQ(g.now_design[1], kUp) << "a new arrow fills the first free slot";
    EXPECT_TRUE(list->Get_GameObj(15)->GetComponent<Game::ObjButton>()->enable());
}

TEST_F(SceneBgameTest, AGapStopsTheWalkBeforeItAndIsMarkedAsAnEmptySlotWithTheHandSweepingDown) {
    Game::Scene_Bgame& g = ReadyGame();
    framework_test::LogCapture log;
    Program({kRight, kRight, kRight});
    // The strip now reads right, gap, right. The arrow after the gap is what makes slot 1 an error
    // step; without it the program would just end there.
    TapSlot(1);
    Walk();
    EXPECT_EQ(g.errorindex, 1);
    EXPECT_NEAR((g.WalkerPosition() - (Start() + Game::Scene_Bgame::StepOf(kRight))).magnitude(), 0, 1e-4)
        << "one step, up to the gap";
    EXPECT_EQ(g.footobj_objlist.size(), 1u);
    EXPECT_TRUE(SlotObj(1)->activeSelf()) << "the gap shows as a marker";
    EXPECT_FALSE(SlotSpriteShown(1));
    EXPECT_TRUE(MarkerOf(1)->activeSelf());
    EXPECT_EQ(MarkerColor(1), kRed);
    EXPECT_TRUE(g.b_errorobj);
    EXPECT_EQ(g.errorobj.get(), SlotObj(1));
    EXPECT_TRUE(log.Has(LogLevel::Info, "错误路线！！1"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "error_way:1"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "距离："));
    // The hand starts each of its three legs again from the top.
    ASSERT_TRUE(Hand()->activeSelf());
    // This looks 1.2 s into the second leg, after 1.5 s for the first. The midpoint is (1.13 -
    // 2.16) / 2 = -0.515: a hand that restarted from the top is below it by now, one on its way
    // back up would still be above.
    StepFor(1.5 + 1.2);
    EXPECT_LT(HandLocal().y, (kHandTopY + kHandBottomY) / 2) << "second leg down again";

    TapArrow(kUp);
    EXPECT_FALSE(g.b_errorobj) << "a new arrow takes the marker away";
    EXPECT_TRUE(SlotSpriteShown(1));
}

TEST_F(SceneBgameTest, AMoveIntoAnObstacleIsCaughtInPlanningAndItsSlotIsPointedAt) {
    Game::Scene_Bgame& g = ReadyGame();
    framework_test::LogCapture log;
    Program({kUp, kRight});
    Walk();
    // Obstacles and gaps are kept apart: hasbox holds the index of the blocked move, while
    // errorindex stays -1 because no slot before an arrow is empty.
    EXPECT_EQ(g.hasbox, 0);
    EXPECT_EQ(g.errorindex, -1);
    EXPECT_NEAR((g.WalkerPosition() - Start()).magnitude(), 0, 1e-4) << "the walker never moves into it";
    EXPECT_TRUE(g.footobj_objlist.empty());
    EXPECT_TRUE(SlotSpriteShown(0)) << "the faulty arrow stays in view";
    EXPECT_TRUE(MarkerOf(0)->activeSelf());
    EXPECT_EQ(MarkerColor(0), kRed);
    EXPECT_FALSE(g.b_errorobj) << "a filled slot is no empty marker";
    EXPECT_TRUE(log.Has(LogLevel::Info, "error_way:0"));
    ASSERT_TRUE(Hand()->activeSelf());
    // World positions are compared because the hand hangs under the root and the slot under the
    // strip, so their local positions do not share an origin.
    const engine::Vector3 hand = Hand()->transform()->position();
    const engine::Vector3 slot = SlotObj(0)->transform()->position();
    EXPECT_NEAR(hand.x, slot.x + 0.4f, 1e-4);
    EXPECT_NEAR(hand.y, slot.y - 0.4f, 1e-4);
}

TEST_F(SceneBgameTest, AProgramThatRunsOutBeforeTheGoalMarksTheNextSlotAndTheHandSweepsThereAndBack) {
    Game::Scene_Bgame& g = ReadyGame();
    framework_test::LogCapture log;
    Program({kRight, kRight});
    // Clearing the last arrow leaves nothing after the empty slot, so this is a shorter program
    // and not a gap, and ErrorStep stays -1.
    if (g.gametypeindex == 0) TapSlot(1);  // two rights would be near enough on the first map
    Walk();
    EXPECT_EQ(g.ErrorStep(), -1);
    // One footprint is left per step, so their count is also the index of the slot after the last
    // arrow: 1 on the first map, 2 on the others.
    const int next = int(g.footobj_objlist.size());
    EXPECT_GE(next, 1);
    EXPECT_TRUE(SlotObj(next)->activeSelf());
    EXPECT_FALSE(SlotSpriteShown(next));
    EXPECT_EQ(MarkerColor(next), kRed);
    EXPECT_EQ(g.errorobj.get(), SlotObj(next));
    EXPECT_TRUE(log.Has(LogLevel::Info, "error_way:-1"));
    EXPECT_FALSE(log.Has(LogLevel::Info, "距离：")) << "only a walk with an error step tells its distance";
    EXPECT_FALSE(log.Has(LogLevel::Info, "错误路线"));
    // Down, then back up: the second leg rises.
    ASSERT_TRUE(Hand()->activeSelf());
    StepFor(1.5 + 1.2);
    EXPECT_GT(HandLocal().y, (kHandTopY + kHandBottomY) / 2);
}

TEST_F(SceneBgameTest, AGoalReachedBeforeALaterFaultyMoveWins) {
    struct Case {
        const char* fault;
        std::vector<int> after;  // appended to the map's solution
        bool gap;                // the first appended slot is cleared
    };
    // Two lefts are appended so that one still follows the cleared slot and makes it a gap. No
    // solution uses left, so the limit of four cannot refuse them; the longest solution has two
    // ups, so one more fits as well.
    for (const Case& c : {Case{"an obstacle", {kUp}, false}, Case{"a gap", {kLeft, kLeft}, true}}) {
        SCOPED_TRACE(c.fault);
        // The win is read from the shared story state, so the first case's GameBack must be wiped
        // or the second case would pass without winning.
        Game::SettingCon::init()->ResetStoryState();
        Game::Scene_Bgame& g = ReadyGame();
        std::vector<int> program = SolutionOf(g.gametypeindex);
        const int solutionLength = int(program.size());
        program.insert(program.end(), c.after.begin(), c.after.end());
        Program(program);
        if (c.gap) TapSlot(solutionLength);
        Walk();
        EXPECT_EQ(g.ErrorStep(), solutionLength) << "the plan saw the fault";
        EXPECT_LT((g.WalkerPosition() - Goal()).magnitude(), Game::Scene_Bgame::kSolvedDistance);
        EXPECT_TRUE(StepUntil([] { return Game::SettingCon::init()->storybstate() == Game::Constant::StoryState::GameBack; }, 300));
        // The next pass builds a whole new scene and points root, list and game at it, so the old
        // one is removed first.
        world().DestroyImmediate(root);
    }
}

TEST_F(SceneBgameTest, TheErrorVoiceAndMarkingsComeAtMostOnceInTwoSeconds) {
    Game::Scene_Bgame& g = ReadyGame();
    Mark();
    Program({kUp});
    Walk();
    // The failed program stays in the strip, so the second walk needs no new arrows. It has to
    // fail within 2 s of the first voice, or the voice would play twice.
    Walk();
    EXPECT_EQ(PlayTimes("Sounds", 1092).size(), 2u) << "every failed walk droops";
    EXPECT_EQ(PlayTimes("PlotSounds", 1043).size(), 1u) << "the voice is locked";
    EXPECT_NE(g.error_plotsoundid, -1);
    StepFor(2);
    EXPECT_EQ(g.error_plotsoundid, -1);
    Walk();
    EXPECT_EQ(PlayTimes("PlotSounds", 1043).size(), 2u) << "unlocked after 2 s";
}

TEST_F(SceneBgameTest, EveryNextPuzzleUsesAnotherMapAndTheSecondWinReturnsToTheStory) {
    Game::Scene_Bgame& g = ReadyGame();
    // The third value is the choice: 1 goes on to another puzzle, 2 goes back to the story.
    std::vector<std::any> again{std::string("bgame"), std::any(), std::any(1)};
    for (int puzzle = 0; puzzle < 6; ++puzzle) {
        const int before = g.gametypeindex;
        const int started = g.gamenums;
        // One arrow is put down so that the check for a fresh strip proves something was cleared.
        Program({kRight});
        g.Success_callback(again);
        // InitOkState may still be true from the puzzle just left, so the rise of gamenums is
        // awaited too.
        ASSERT_TRUE(StepUntil([&g, started] { return g.gamenums > started && g.InitOkState; }, 600));
        EXPECT_NE(g.gametypeindex, before);
        EXPECT_EQ(std::count(g.now_design.begin(), g.now_design.end(), 0), Game::Scene_Bgame::kSlotCount)
            << "a fresh strip";
        for (int m = 0; m < Game::Scene_Bgame::kMapCount; ++m)
            EXPECT_EQ(list->Get_GameObj(Game::Scene_Bgame::kFirstMap + m)->activeSelf(), m == g.gametypeindex);
    }
    std::vector<std::any> done{std::string("bgame"), std::any(), std::any(2)};
    g.Success_callback(done);
    // ReadyGame set this id to 7, so 6 can only come from the callback.
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), 6);
}

}  // namespace
}  // namespace bgame_test
