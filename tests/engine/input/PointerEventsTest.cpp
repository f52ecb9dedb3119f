// Which object hears which pointer event, in what order: clicks versus drags,
// clicks only over the pressed object, drops, enter and exit while dragging,
// handlers on parents, several pointers at once.
#include <stdexcept>

#include "engine/core/Transform.h"
#include "tests/engine/input/PointerScene.h"

namespace inputtest {
namespace {

using PointerEvents = PointerScene;

TEST_F(PointerEvents, TapSendsPressReleaseAndClickInOrder) {
    // The initial drag event belongs to the press and comes even though the pointer never moves;
    // no begin drag follows it.
    LogAll(WorldBox("a", {0, 0, 0}));
    Tap({640, 360});
    EXPECT_EQ(log, (EventLog{"a enter", "a down", "a init drag", "a up", "a click"}))
        << "the mouse stays over the object after the release";
}

// The drag threshold decides whether a drag begins; the tap slop (20 pixels
// on this 720-line screen of unknown density) whether the release is a click.
TEST_F(PointerEvents, ClickOrDragDependsOnTheThresholdAndTheSlop) {
    struct Case {
        int threshold;
        float moveBy;
        bool click;
        bool drag;
    };
    // A move of exactly the threshold starts a drag. At 10 pixels the drag is still within the
    // slop, so the release is a click as well; at 30 it is past the slop and only a drag. With the
    // threshold at 50 the same 30 pixels start no drag, and the click stands: the slop matters
    // only once a drag has begun.
    const Case cases[] = {{10, 0, true, false},  {10, 9.9f, true, false}, {10, 10, true, true},
                          {10, 30, false, true}, {50, 30, true, false},   {0, 0.5f, true, true}};
    // The box is made large so that even the longest move ends over it; otherwise the click would
    // be lost for leaving the object and not for the distance.
    LogAll(WorldBox("a", {0, 0, 0}, {5, 5}));
    for (const Case& c : cases) {
        events->pixelDragThreshold = c.threshold;
        log.clear();
        DragAlong({{640, 360}, {640 + c.moveBy, 360}});
        const bool clicked = std::count(log.begin(), log.end(), "a click") == 1;
        const bool dragged = std::count(log.begin(), log.end(), "a begin drag") == 1;
        EXPECT_EQ(clicked, c.click) << "threshold " << c.threshold << ", moved " << c.moveBy;
        EXPECT_EQ(dragged, c.drag) << "threshold " << c.threshold << ", moved " << c.moveBy;
    }
}

TEST_F(PointerEvents, DragStaysWithItsObjectAndEndsWithDropThenEndDrag) {
    LogAll(WorldBox("piece", {0, 0, 0}));
    GameObject* door = WorldBox("door", {4, 0, 0});
    // Only the door handles drops, while the frame in front of it takes the hit. The drop
    // therefore has to climb from the frame to its parent.
    door->AddComponent<DropProbe>(&log);
    GameObject* frame = WorldBox("frame", {0, 0, -1}, {1, 1}, door->transform());  // in front, a child of the door
    frame->AddComponent<HoverProbe>(&log);
    // The second point is still on the piece and starts the drag. The third is over empty space
    // and the fourth over the frame, and each exit or enter is reported before the drag event of
    // the same move. The release then gives up, drop and end drag, so the drop target acts before
    // the dragged object is told that it is over.
    DragAlong({ScreenOf({0, 0}), ScreenOf({0.3f, 0}), ScreenOf({2, 0}), ScreenOf({4, 0})});
    EXPECT_EQ(log, (EventLog{"piece enter", "piece down", "piece init drag", "piece begin drag", "piece drag",
                             "piece exit", "piece drag", "frame enter", "piece drag", "piece up",
                             "door drop piece", "piece end drag"}));
}

// Taps arriving together in one frame: the first opens a form over the button,
// and the second lands on the form, not on the button now hidden under it.
TEST_F(PointerEvents, AFormATapOpensTakesTheNextTapOfTheSameFrame) {
    GameObject* button = UIRect("button", {640, 360}, {100, 100});
    GameObject* form = UIRect("form", {640, 360}, {400, 400});
    form->SetActive(false);
    LogAll(form);
    // The form is opened from inside the click handler, so it becomes a target while events of
    // this same frame are still waiting.
    button->AddComponent<EventTrigger>()->triggers.push_back(
        {EventTriggerType::PointerClick, [&](PointerEventData&) {
             log.push_back("button click");
             form->SetActive(true);
         }});
    // Two fingers press and lift before a single step. The second press must look for its target
    // after the first click has run; targets worked out for the whole frame in advance would send
    // it to the button. The form's exit comes from the second finger lifting.
    for (int tap = 0; tap < 2; ++tap) {
        input->PointerDown(tap, {640, 360});
        input->PointerUp(tap, {640, 360});
    }
    engine.Step();
    EXPECT_EQ(log, (EventLog{"button click", "form enter", "form down", "form init drag", "form up", "form click",
                             "form exit"}));
}

TEST_F(PointerEvents, ClickOnlyWhenReleasedOverThePressedObject) {
    WorldBox("a", {0, 0, 0})->AddComponent<ClickProbe>(&log);
    // The second box listens for clicks too, so a click wrongly sent to the release target would
    // show in the log.
    WorldBox("b", {3, 0, 0})->AddComponent<ClickProbe>(&log);
    // Neither handles drags, so wandering off is no drag.
    DragAlong({ScreenOf({0, 0}), ScreenOf({3, 0})});
    EXPECT_TRUE(log.empty()) << "pressed on a, released on b";
    DragAlong({ScreenOf({0, 0}), ScreenOf({3, 0}), ScreenOf({0.2f, 0})});
    EXPECT_EQ(log, (EventLog{"a click -1"})) << "back over a before the release";
    log.clear();
    // Starts on empty space and ends on a, so the release alone must not count as a click.
    DragAlong({ScreenOf({6, 0}), ScreenOf({0, 0})});
    EXPECT_TRUE(log.empty()) << "pressed on nothing";
}

TEST_F(PointerEvents, HandlersAreFoundOnTheNearestParent) {
    GameObject* character = world().CreateGameObject("character");
    // The character has handlers but no collider of its own; it is reached only through the boxes
    // of the arm and the hand below it.
    LogAll(character);
    GameObject* arm = WorldBox("arm", {0, 0, 0}, {1, 1}, character->transform());
    GameObject* hand = WorldBox("hand", {2, 0, 0}, {1, 1}, arm->transform());
    hand->AddComponent<ClickProbe>(&log);

    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(log, (EventLog{"character enter", "character down", "character init drag", "character up",
                             "character click"}));
    log.clear();
    // The hand takes its own clicks; down, drag and the rest still go up to the character.
    input->PointerMove(-1, ScreenOf({2, 0}));
    engine.Step();
    EXPECT_TRUE(log.empty()) << "moving within the character enters nothing new for it";
    // The mouse never left the character, so no enter is logged this time. The search for a click
    // handler stops at the hand and does not go on to the character.
    Tap(ScreenOf({2, 0}));
    EXPECT_EQ(log, (EventLog{"character down", "character init drag", "character up"}))
        << "the press went to the character's down handler, so the hand's click cannot match";
}

TEST_F(PointerEvents, EnterAndExitFollowTheTopmostHit) {
    GameObject* room = world().CreateGameObject("room");
    room->AddComponent<HoverProbe>(&log);
    WorldBox("lamp", {0, 0, 0}, {1, 1}, room->transform())->AddComponent<HoverProbe>(&log);
    WorldBox("chair", {2, 0, 0}, {1, 1}, room->transform())->AddComponent<HoverProbe>(&log);
    WorldBox("cat", {2, 0, -1}, {0.5f, 0.5f})->AddComponent<HoverProbe>(&log);  // in front of the chair's middle
    // Exits run from the inner object outwards, and so do enters. Going from lamp to chair leaves
    // the room untouched, because it is a parent of both. The cat is not in the room, so moving
    // onto it leaves the chair and then the room.
    const std::pair<Vector2, EventLog> steps[] = {
        {ScreenOf({0, 0}), {"lamp enter", "room enter"}},
        {ScreenOf({2.4f, 0.4f}), {"lamp exit", "chair enter"}},  // the cat covers only part of the chair
        {ScreenOf({2, 0}), {"chair exit", "room exit", "cat enter"}},
        {ScreenOf({6, 0}), {"cat exit"}},
    };
    for (const auto& [pos, expected] : steps) {
        // Only the log is cleared; the mouse stays where the last step put it, so the order of the
        // steps matters.
        log.clear();
        input->PointerMove(-1, pos);
        engine.Step();
        EXPECT_EQ(log, expected);
    }
}

TEST_F(PointerEvents, AFingerEntersOnPressAndExitsOnLift) {
    GameObject* a = WorldBox("a", {0, 0, 0});
    a->AddComponent<HoverProbe>(&log);
    a->AddComponent<ClickProbe>(&log);
    // Press and lift are stepped separately, so the finger can be queried while it is down.
    input->PointerDown(0, ScreenOf({0, 0}));
    engine.Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    input->PointerUp(0, ScreenOf({0, 0}));
    engine.Step();
    EXPECT_EQ(log, (EventLog{"a enter", "a click 0", "a exit"}));
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    // After the lift the finger's record is gone altogether, unlike the mouse, which goes on
    // hovering.
    EXPECT_EQ(events->GetPointerData(0), nullptr);
}

TEST_F(PointerEvents, MouseAndFingersAreSeparatePointers) {
    WorldBox("a", {-3, 0, 0})->AddComponent<ClickProbe>(&log);
    WorldBox("b", {3, 0, 0})->AddComponent<ClickProbe>(&log);
    // Finger 0 stays down on a while finger 1 and then the mouse click on b. Each pointer keeps
    // its own pressed object, so neither disturbs the press that is still held.
    input->PointerDown(0, ScreenOf({-3, 0}));
    input->PointerDown(1, ScreenOf({3, 0}));
    engine.Step();
    input->PointerUp(1, ScreenOf({3, 0}));
    input->PointerDown(-1, ScreenOf({3, 0}));
    engine.Step();
    input->PointerUp(-1, ScreenOf({3, 0}));
    input->PointerUp(0, ScreenOf({-3, 0}));
    engine.Step();
    // Clicks come in the order of the releases, not of the presses: finger 0 was first down and is
    // last here.
    EXPECT_EQ(log, (EventLog{"b click 1", "b click -1", "a click 0"}));
    // The mouse is still over b after its release, while a lifted finger is over nothing.
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, PointerDataDescribesPressAndCurrentHit) {
    GameObject* piece = WorldBox("piece", {0, 0, 0});
    GameObject* board = UIRect("board", {1000, 360}, {200, 200});
    auto* trigger = piece->AddComponent<EventTrigger>();
    // Holds copies, so what BeginDrag saw is kept as it was when the gesture moves on.
    std::vector<PointerEventData> seen;
    for (auto type : {EventTriggerType::BeginDrag, EventTriggerType::EndDrag})
        trigger->triggers.push_back({type, [&seen](PointerEventData& d) { seen.push_back(d); }});
    // The first move gives a delta of (660 - 640, 370 - 360) = (20, 10). The last point lies on
    // the board, which spans x from 900 to 1100 and y from 260 to 460.
    DragAlong({{640, 360}, {660, 370}, {1000, 380}});
    ASSERT_EQ(seen.size(), 2u);
    const PointerEventData& begin = seen[0];
    EXPECT_EQ(begin.pointerDrag, piece);
    EXPECT_EQ(begin.pressPosition, Vector2(640, 360));
    EXPECT_EQ(begin.delta, Vector2(20, 10));
    // The press hit a box in the world, so its camera is the world's. At the end of the drag the
    // pointer is over the UI board, and the camera for the current hit is the UI's.
    EXPECT_EQ(begin.pressEventCamera(), worldCamera);
    const PointerEventData& end = seen[1];
    EXPECT_TRUE(end.dragging);
    EXPECT_FALSE(end.eligibleForClick);
    EXPECT_EQ(end.pointerCurrentRaycast.gameObject, board) << "what lies under the release point";
    EXPECT_EQ(end.enterEventCamera(), uiCamera);
    EXPECT_EQ(end.pointerPressRaycast.gameObject, piece);
    EXPECT_EQ(end.position, Vector2(1000, 380));
    EXPECT_EQ(end.pointerId, -1);
}

TEST_F(PointerEvents, QuickTapsOnOneObjectCountUp) {
    auto* trigger = WorldBox("a", {0, 0, 0})->AddComponent<EventTrigger>();
    std::vector<int> counts;
    trigger->triggers.push_back({EventTriggerType::PointerClick, [&](PointerEventData& d) { counts.push_back(d.clickCount); }});
    for (double frame : {1.0 / 60, 0.1, 1.0}) {
        backend->SetFrameSeconds(frame);
        // A second without taps parts this round from the last one, so that its first tap counts
        // as 1 again.
        engine.StepSeconds(1);
        counts.clear();
        for (int i = 0; i < 3; ++i) Tap({640, 360});
        // Half a second breaks the run, so the fourth tap starts again at 1.
        engine.StepSeconds(0.5);
        Tap({640, 360});
        // Frames of 1 s put the taps too far apart to belong together, so every one counts as 1;
        // with the shorter frames the first three build up to 3.
        const std::vector<int> expected = frame < 0.3 ? std::vector<int>{1, 2, 3, 1} : std::vector<int>{1, 1, 1, 1};
        EXPECT_EQ(counts, expected) << "frames of " << frame << " s";
    }
}

TEST_F(PointerEvents, ObjectsGoneMidGestureHearNothingMore) {
    GameObject* piece = WorldBox("piece", {0, 0, 0});
    LogAll(piece);
    input->PointerDown(-1, {640, 360});
    // The move of 60 pixels gets a drag under way before the piece is destroyed.
    input->PointerMove(-1, {700, 360});
    engine.Step();
    Destroy(piece);
    engine.Step();
    // Drops what the piece heard while alive. After this the move and the release must bring no
    // drag, up or end drag.
    log.clear();
    input->PointerMove(-1, {720, 360});
    input->PointerUp(-1, {720, 360});
    engine.Step();
    EXPECT_TRUE(log.empty());

    GameObject* button = WorldBox("button", {0, 0, 0});
    LogAll(button);
    input->PointerDown(-1, {640, 360});
    engine.Step();
    button->SetActive(false);
    input->PointerUp(-1, {640, 360});
    engine.Step();
    // Only the click is ruled out here; other events the button may hear on being hidden are not
    // checked.
    EXPECT_EQ(std::count(log.begin(), log.end(), "button click"), 0) << "hidden before the release";
}

// Throws on every click.
class FaultyHandler : public Component, public IPointerClickHandler {
public:
    STORY_COMPONENT(FaultyHandler)
    FaultyHandler() = default;
    // The text of the exception is what the test below looks for in the log.
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken"); }
};

TEST_F(PointerEvents, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject* a = WorldBox("a", {0, 0, 0});
    // Both handlers sit on the same object, so the exception must not end the event for the probe.
    a->AddComponent<FaultyHandler>();
    a->AddComponent<ClickProbe>(&log);
    // An error line left from earlier could otherwise satisfy the search below.
    Log::ClearRecent();
    Tap({640, 360});
    EXPECT_EQ(log, (EventLog{"a click -1"}));
    bool logged = false;
    for (const LogLine& l : Log::Recent())
        logged |= l.level == LogLevel::Error && l.text.find("broken") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Records whether the click had arrived by the time its own Update ran.
class ClickBeforeUpdate : public Component, public IPointerClickHandler {
public:
    STORY_COMPONENT(ClickBeforeUpdate)
    ClickBeforeUpdate() = default;
    void OnPointerClick(PointerEventData&) override { clickedFrame = Time::frameCount(); }
    // Frame numbers, with -1 until the event has happened.
    int64_t clickedFrame = -1, updateSawClickInFrame = -1;

protected:
    void Update() override {
        // True only if the click came earlier in this very frame. Were clicks delivered after the
        // updates, the next Update would already be in a later frame and updateSawClickInFrame
        // would stay -1.
        if (clickedFrame == Time::frameCount()) updateSawClickInFrame = Time::frameCount();
    }
};

TEST_F(PointerEvents, EventsArriveInStepOneBeforeUpdates) {
    auto* probe = WorldBox("a", {0, 0, 0})->AddComponent<ClickBeforeUpdate>();
    engine.Step();
    Tap({640, 360});
    // Needed as well as the comparison below: if no click arrived, both fields would be -1 and
    // would still be equal.
    EXPECT_GE(probe->clickedFrame, 0);
    EXPECT_EQ(probe->updateSawClickInFrame, probe->clickedFrame);
}

}  // namespace
}  // namespace inputtest
