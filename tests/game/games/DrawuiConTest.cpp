// The drawing screen in the game: the picture flies in from its frame in the
// scene and back after its voice line, the dots take their sizes and the
// chapter's colour, the close button cancels or cuts the voice short with the
// callback at most once, and the hand shows the next stretch after 6 s idle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "game/core/GameEntry.h"
#include "game/core/SoundPlayLog.h"
#include "game/games/DrawPoint.h"
#include "game/story/EventTriggerListener.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameObjList.h"
#include "tests/game/games/DrawuiFixture.h"

namespace drawui_test {
namespace {

using engine::Vector3;
using Game::DrawuiCon;

float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The nearest distance from `p` to the polyline through `path`.
float DistanceToPath(Vector3 p, const std::vector<Vector3>& path) {
    // Starting from the first point makes a path of one point work; an empty path is not allowed,
    // as front() needs an element.
    float best = Distance(p, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        const Vector3 a = path[i - 1], ab = path[i] - a;
        const float len2 = Dot(ab, ab);
        // Projects p onto the segment and clamps to its ends: on a segment from 0 to 10, a p at 13
        // gives t = 1.3, cut to 1. Two equal points have no length, so t is 0 rather than a
        // division by zero.
        const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, Distance(p, a + ab * t));
    }
    return best;
}

// Runs each TEST_P at every frame length listed at the suite's instantiation. Timed checks
// therefore allow a few frames, written as multiples of GetParam(), on top of a fixed margin.
class DrawuiFrames : public DrawuiFixture, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        DrawuiFixture::SetUp();
        SetFrameSeconds(GetParam());
    }
    void StepSeconds(double seconds) {
        // Time moves in whole frames, so a wait can overshoot by up to one. The microsecond taken
        // off keeps rounding in the summed frame times from costing an extra frame.
        const double until = engine::Time::time() + seconds - 1e-6;
        while (engine::Time::time() < until) Step();
    }
    // Calls the button's click listener directly, without a pointer event or a frame, so callers
    // step afterwards to see the flight and the callback.
    void PressClose() {
        engine::GameObject* close = con()->UIobj->Get_GameObj(DrawuiCon::kCloseButton);
        engine::PointerEventData data;
        Game::EventTriggerListener::GetListener(close)->onPointerClick.Invoke(close, data);
    }
    // Where the scene camera shows `scene`, and where the UI camera shows the holder's start.
    static engine::Vector2 SceneScreenPoint(engine::Vector2 scene) {
        return Game::GameEntry::init()->mainCamera()->WorldToScreenPoint({scene.x, scene.y, 0}).xy();
    }
    // objpos is local to the screen's own transform, so it goes to world space first. Comparing in
    // pixels is what lets a place seen by the UI camera be checked against one seen by the scene
    // camera.
    static engine::Vector2 FrameScreenPoint() {
        const Vector3 world = con()->transform()->TransformPoint({con()->objpos.x, con()->objpos.y, 0});
        return Game::GameEntry::init()->UICamera()->WorldToScreenPoint(world).xy();
    }
};

TEST_P(DrawuiFrames, FliesInFromItsFrameAndBackAfterTheVoiceCallingBackOnce) {
    OpenAndFlyIn("cpic4");
    // The row is taken by position, so this index has to follow cpic4 if the table is reordered.
    const DrawuiCon::PictureRow& row = DrawuiCon::Pictures()[7];
    const engine::Vector2 frame = SceneScreenPoint(row.scenePosition), start = FrameScreenPoint();
    EXPECT_NEAR(start.x, frame.x, 1);
    EXPECT_NEAR(start.y, frame.y, 1);
    EXPECT_NEAR(holder()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(holder()->localPosition().xy().magnitude(), 0, 1e-3);
    const auto localized = engine::Sprite::Load("Assets/Game/Res/images/drawui/sunhat_en.json");
    ASSERT_NE(localized, nullptr);
    EXPECT_EQ(con()->showpic->GetComponent<engine::Image>()->sprite()->mesh().vertices.size(),
              localized->mesh().vertices.size());

    MarkSounds();
    con()->Finsh();
    const double finishedAt = engine::Time::time();
    // After Finsh come the pause, the pop, the voice line, waits of 1 and 0.5 s, then the flight
    // back; the callback is due when that flight ends.
    const double flyBackEnds = DrawuiCon::kFinishPause + DrawuiCon::kPopSeconds + row.voiceSeconds + 1 + 0.5 +
                               DrawuiCon::kFlySeconds;
    // The extra frame lets the step that crosses the end of the pop run before the voice is
    // checked.
    StepSeconds(DrawuiCon::kFinishPause + DrawuiCon::kPopSeconds + GetParam());
    EXPECT_TRUE(con()->showpic->activeSelf());
    EXPECT_FALSE(con()->drawpic->activeSelf());
    EXPECT_EQ(PlaysOf("PlotSounds", row.voiceId), 1);
    // Measured from finishedAt rather than from now, so the overshoot of the earlier wait does not
    // add up: this stops 0.2 s before the end, and the next wait goes to 0.2 s past it plus two
    // frames.
    StepSeconds(finishedAt + flyBackEnds - 0.2 - engine::Time::time());
    EXPECT_EQ(callbacks, 0);
    StepSeconds(0.4 + 2 * GetParam());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(returned.size(), 5u);
    EXPECT_TRUE(con()->op_udata.empty());
    EXPECT_NEAR(holder()->localScale().x, row.returnScale, 1e-4);
    EXPECT_NEAR(FrameScreenPoint().x, frame.x, 1);
    EXPECT_EQ(PlaysOf("Sounds", DrawuiCon::kShowSoundId), 1);
    EXPECT_EQ(PlaysOf("Sounds", DrawuiCon::kFlyBackSoundId), 1);
    // Keeps running after the end to catch a second callback.
    StepSeconds(3);
    EXPECT_EQ(callbacks, 1);
}

TEST_P(DrawuiFrames, CloseBeforeTheEndCancelsWithoutCallingBack) {
    OpenAndFlyIn("bpic2");
    PressClose();
    StepSeconds(DrawuiCon::kFlySeconds + 2 * GetParam());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(Visible("Drawui"));
    EXPECT_TRUE(con()->op_udata.empty());
    // The same button reports a different event depending on the phase: this one while the drawing
    // is unfinished, Closeexplain_click during the voice.
    EXPECT_EQ(EventsSent().back(), "Loselinedrawing_click");
    OpenAndFlyIn("bpic2");  // the chapter may offer the task again
    EXPECT_TRUE(con()->UIobj->Get_GameObj(DrawuiCon::kCloseButton)->activeSelf());
}

TEST_P(DrawuiFrames, CloseDuringTheVoiceStopsItAndCallsBackOnce) {
    OpenAndFlyIn("bpic1");
    con()->Finsh();
    StepSeconds(DrawuiCon::kFinishPause + DrawuiCon::kPopSeconds + 1 + GetParam());
    // Makes sure a voice line is really playing, as otherwise the press would not test cutting it
    // short.
    ASSERT_GT(con()->sound_reid, 0);
    PressClose();
    StepSeconds(DrawuiCon::kFlySeconds + 2 * GetParam());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(EventsSent().back(), "Closeexplain_click");
    // Long enough for steps still pending from the uncut sequence to show themselves as a second
    // callback.
    StepSeconds(10);
    EXPECT_EQ(callbacks, 1);
}

TEST_P(DrawuiFrames, HandRunsAlongTheNextStretchAfterSixIdleSecondsAndAgain) {
    OpenAndFlyIn("epic1");
    engine::GameObject* hand = con()->tipsimage.get();
    const auto& dots = engine()->PointList[size_t(engine()->Father_index)];
    // The expected path runs from dot 0 to the next anchor. Dot 0 is left out of the anchor test,
    // or an anchor there would end the path at a single point.
    std::vector<Vector3> path;
    for (size_t i = 0; i < dots.size(); ++i) {
        path.push_back(dots[i]->transform()->position());
        if (i > 0 && dots[i]->isAnchor()) break;
    }
    auto input = app().engine().GetSystem<engine::InputSystem>();
    // Idles half the waiting time first: if the touch did not restart the count, the hand would
    // show about 3 s after it instead of 6.
    StepSeconds(3);
    input->PointerDown(0, {5, 5});  // a touch restarts the 6 s
    Step();
    input->PointerUp(0, {5, 5});
    const double touched = engine::Time::time();
    std::vector<double> shownAt;
    std::vector<Vector3> seen;
    bool wasShown = false;
    while (engine::Time::time() < touched + 14) {
        Step();
        const bool shown = hand->activeSelf();
        // Records only the change from hidden to shown, so one run along the stretch counts once
        // however many frames it lasts.
        if (shown && !wasShown) shownAt.push_back(engine::Time::time() - touched);
        if (shown) seen.push_back(hand->transform()->position());
        wasShown = shown;
    }
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_NEAR(shownAt[0], 6, 2 * GetParam() + 0.02);
    EXPECT_NEAR(shownAt[1], 12, 4 * GetParam() + 0.05);
    for (const Vector3& p : seen) EXPECT_LT(DistanceToPath(p, path), 1e-3);
    const float stretch = Distance(path.front(), path.back());
    // The hand must first be seen near the start: within two frames' travel at one stretch per
    // second, plus 0.05. With 0.1 s frames that is a fifth of the stretch.
    EXPECT_LT(Distance(seen.front(), path.front()), stretch * float(GetParam()) * 2 + 0.05f);
}

// A picture no chapter draws ("0", which a chapter passes for an object
// without a picture) speaks no line, neither on a fresh screen nor after a
// picture that had one, and flies back to the middle at the plain scale after
// the short wait, not after the earlier picture's voice.
TEST_P(DrawuiFrames, TheSparePictureSpeaksNoLineAndFliesBackAfterTheShortWait) {
    const double shortWait = DrawuiCon::kFinishPause + DrawuiCon::kPopSeconds + 1 + 0.5 + DrawuiCon::kFlySeconds;
    for (const char* before : {"", "cpic4"}) {
        SCOPED_TRACE(*before ? std::string("after ") + before : std::string("on a fresh screen"));
        callbacks = 0;
        if (*before) {
            OpenAndFlyIn(before);
            con()->Finsh();
            ASSERT_TRUE(StepUntil([this] { return callbacks == 1; }, 3000));
            Game::UIController::init()->closeui("Drawui");
            Step(2);
            // Cleared again, or the wait for one callback below would be met at once by the
            // earlier picture's.
            callbacks = 0;
        }
        OpenAndFlyIn("0");
        const size_t mark = Game::SoundPlayLog::count();
        con()->Finsh();
        const double finishedAt = engine::Time::time();
        ASSERT_TRUE(StepUntil([this] { return callbacks == 1; }, 3000));
        // Each phase can end up to a frame late, so the margin is six frames: 0.62 s at 0.1 s a
        // frame.
        EXPECT_NEAR(engine::Time::time() - finishedAt, shortWait, 6 * GetParam() + 0.02);
        for (const Game::SoundPlay& play : Game::SoundPlayLog::Since(mark))
            EXPECT_NE(play.table, "PlotSounds") << "voice line " << play.id;
        EXPECT_EQ(con()->sound_reid, 0);
        EXPECT_NEAR(holder()->localScale().x, DrawuiCon::kSpareReturnScale, 1e-4);
        const engine::Vector2 middle = SceneScreenPoint({0, 0}), frame = FrameScreenPoint();
        EXPECT_NEAR(frame.x, middle.x, 1);
        EXPECT_NEAR(frame.y, middle.y, 1);
        Game::UIController::init()->closeui("Drawui");
        Step(2);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, DrawuiFrames, ::testing::Values(1.0 / 60, 0.1));

TEST_F(DrawuiFixture, DotsTakeTheirSizesAndTheChapterColour) {
    for (const char* picture : {"bpic1", "cpic2", "dpic3", "epic4", "fpic1", "0"}) {
        SCOPED_TRACE(picture);
        Open(picture);
        const engine::Color colour = DrawuiCon::ChapterColor(picture);
        const auto anchorSprite =
            con()->UIobj->Get_GameObj(DrawuiCon::kAnchorSprite)->GetComponent<engine::Image>()->sprite();
        engine::Transform* outlines = con()->pointlist->transform();
        for (int o = 0; o < outlines->childCount(); ++o)
            for (int d = 0; d < outlines->GetChild(o)->childCount(); ++d) {
                engine::GameObject* dot = outlines->GetChild(o)->GetChild(d)->gameObject();
                const float side = static_cast<engine::RectTransform*>(dot->transform())->sizeDelta.x;
                const bool anchor = dot->GetComponent<Game::DrawPoint>()->isAnchor();
                // Anchors are 30 wherever they stand; other dots alternate by index within their
                // outline, so dot 1 is 11 and dot 2 is 7.2.
                EXPECT_FLOAT_EQ(side, anchor ? 30 : d % 2 == 1 ? 11 : 7.2f);
                auto* image = dot->GetComponent<engine::Image>();
                EXPECT_FLOAT_EQ(image->color().g, colour.g);
                if (anchor) EXPECT_EQ(image->sprite(), anchorSprite);
            }
        Game::UIController::init()->closeui("Drawui");
        Step(2);
    }
    EXPECT_FLOAT_EQ(DrawuiCon::ChapterColor("0").g, 180.f / 255);
    EXPECT_FLOAT_EQ(DrawuiCon::ChapterColor("dpic2").r, 230.f / 255);
}

}  // namespace
}  // namespace drawui_test
