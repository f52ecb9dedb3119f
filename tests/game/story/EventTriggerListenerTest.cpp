// The listener that turns an object's pointer, selection and navigation
// events into callbacks: every one of its seventeen handlers hears its event
// with the object and the event's data, handlers add and come off one at a
// time, setters replace, and a copy starts with none.
#include <gtest/gtest.h>

#include "engine/input/ExecuteEvents.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/UIDragEventTrigger.h"
#include "tests/framework/LogCapture.h"
#include "tests/game/story/StoryUIScene.h"

namespace story_test {
namespace {

using Game::EventTriggerListener;
using Game::UIDragEventTrigger;
using Log = std::vector<std::string>;

// Wires every handler of `l` to write "<event> <object>" into `log`.
void LogEverything(EventTriggerListener& l, Log& log) {
    // Makes one handler per event name. The handlers hold a reference to `log`, so the caller's
    // log must still exist whenever an event reaches the listener. The reference stays good after
    // this factory returns, because it refers to the caller's log and not to a local.
    auto pointer = [&log](const char* what) {
        return [&log, what](GameObject* go, PointerEventData&) { log.push_back(std::string(what) + " " + go->name()); };
    };
    // The selection, submit and cancel handlers take BaseEventData, so they need a factory of
    // their own beside the pointer one.
    auto base = [&log](const char* what) {
        return [&log, what](GameObject* go, BaseEventData&) { log.push_back(std::string(what) + " " + go->name()); };
    };
    l.onPointerEnter += pointer("enter");
    l.onPointerExit += pointer("exit");
    l.onPointerDown += pointer("down");
    l.onPointerUp += pointer("up");
    l.onPointerClick += pointer("click");
    l.onInitializePotentialDrag += pointer("init drag");
    l.onBeginDrag += pointer("begin drag");
    l.onDrag += pointer("drag");
    l.onEndDrag += pointer("end drag");
    l.onDrop += pointer("drop");
    l.onScroll += pointer("scroll");
    l.onUpdateSelected += base("update selected");
    l.onSelect += base("select");
    l.onDeselect += base("deselect");
    l.onSubmit += base("submit");
    l.onCancel += base("cancel");
    // Only a move to the left adds a word, which lets a test see that the event's own data arrived
    // and not just the call.
    l.onMove += [&log](GameObject* go, AxisEventData& d) {
        log.push_back("move " + go->name() + (d.moveDir == MoveDirection::Left ? " left" : ""));
    };
}

TEST(EventTriggerListener, GetListenerAddsOneOnlyOnce) {
    StoryUIScene scene;
    GameObject* box = scene.Box("box", {640, 360});
    EventTriggerListener* first = EventTriggerListener::GetListener(box);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(EventTriggerListener::GetListener(box), first);
    EXPECT_EQ(box->GetComponents<EventTriggerListener>().size(), 1u);
    framework_test::LogCapture log;
    // A null object gives a null listener and an error in the log, so a caller that may pass null
    // has to check the result.
    EXPECT_EQ(EventTriggerListener::GetListener(nullptr), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "no object"));
}

TEST(EventTriggerListener, PointerEventsReachTheirHandlersWithTheObject) {
    StoryUIScene scene;
    Log log;
    LogEverything(*EventTriggerListener::GetListener(scene.Box("card", {400, 360})), log);
    LogEverything(*EventTriggerListener::GetListener(scene.Box("slot", {800, 360})), log);
    // The press is on the card, the 20 pixel move begins the drag, and the jump to 800 leaves the
    // card for the slot. Drag, up and end drag still go to the card where the finger went down;
    // only enter, drop and exit go to the slot under it. Up comes before drop, and drop before end
    // drag. No click follows, as the finger lifts over another object.
    scene.DragAlong({{400, 360}, {420, 360}, {800, 360}});
    EXPECT_EQ(log, (Log{"enter card", "down card", "init drag card", "begin drag card", "drag card", "exit card",
                        "enter slot", "drag card", "up card", "drop slot", "end drag card", "exit slot"}))
        << "a finger enters where it goes down and exits where it lifts";
    log.clear();
    // The finger stays where it went down, so the possible drag is announced but never begins, and
    // the lift counts as a click.
    scene.DragAlong({{800, 360}, {800, 360}});
    EXPECT_EQ(log, (Log{"enter slot", "down slot", "init drag slot", "up slot", "click slot", "exit slot"}));
}

// Scene objects take their taps through the listener, which also listens for
// drags: a finger that wobbles a little still taps them, a real drag does not.
TEST(EventTriggerListener, AWobblingTapStillReachesTheClickHandler) {
    StoryUIScene scene;
    Log log;
    LogEverything(*EventTriggerListener::GetListener(scene.Box("prop", {400, 360})), log);
    // The first move is about 9.4 pixels (8 across, 5 down), enough to begin a drag. The finger
    // still lifts over the prop, so the click arrives between up and end drag, and no drop is
    // reported even though a drop handler is wired.
    scene.DragAlong({{400, 360}, {408, 365}, {412, 360}});
    EXPECT_EQ(log, (Log{"enter prop", "down prop", "init drag prop", "begin drag prop", "drag prop", "up prop",
                        "click prop", "end drag prop", "exit prop"}));
}

// A shape character or a puzzle arrow: dragged through UIDragEventTrigger,
// tapped through the listener; carried to its door it is dragged, not tapped.
TEST(EventTriggerListener, ACharacterCarriedAcrossTheScreenIsDraggedNotTapped) {
    StoryUIScene scene;
    GameObject* shape = scene.Box("shape", {400, 360});
    int taps = 0;
    EventTriggerListener::GetListener(shape)->onPointerClick += [&taps](GameObject*, PointerEventData&) { ++taps; };
    Log drags;
    // UIDragEventTrigger hands its callbacks a pointer to the event data, where the listener's
    // handlers take the object and a reference.
    auto note = [&drags](const char* what) { return [&drags, what](PointerEventData*) { drags.push_back(what); }; };
    UIDragEventTrigger::OnBeginDrag(shape, note("begin"));
    UIDragEventTrigger::OnDrag(shape, note("drag"));
    UIDragEventTrigger::OnEndDrag(shape, note("end"));
    // Three moves follow the press, so three drags are noted, the first of them right after the
    // begin. The callbacks only take notes and leave the box in place, so the finger lifts 400
    // pixels from where it pressed and the listener counts no tap.
    scene.DragAlong({{400, 360}, {420, 362}, {600, 380}, {800, 360}});
    EXPECT_EQ(drags, (Log{"begin", "drag", "drag", "drag", "end"}));
    EXPECT_EQ(taps, 0);
}

TEST(EventTriggerListener, ScrollSelectionAndNavigationReachTheirHandlers) {
    StoryUIScene scene;
    GameObject* box = scene.Box("menu", {640, 360});
    Log log;
    LogEverything(*EventTriggerListener::GetListener(box), log);
    PointerEventData pointer;
    BaseEventData base;
    AxisEventData axis;
    axis.moveDir = MoveDirection::Left;
    // These events are sent straight to the object through its handler interfaces, with no finger
    // involved. This checks that the listener implements each interface and passes the call on to
    // the matching handler field.
    ExecuteEvents::Execute<IScrollHandler>(box, "scroll", [&](IScrollHandler& h) { h.OnScroll(pointer); });
    ExecuteEvents::Execute<IUpdateSelectedHandler>(box, "update", [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(base); });
    ExecuteEvents::Execute<ISelectHandler>(box, "select", [&](ISelectHandler& h) { h.OnSelect(base); });
    ExecuteEvents::Execute<IDeselectHandler>(box, "deselect", [&](IDeselectHandler& h) { h.OnDeselect(base); });
    ExecuteEvents::Execute<IMoveHandler>(box, "move", [&](IMoveHandler& h) { h.OnMove(axis); });
    ExecuteEvents::Execute<ISubmitHandler>(box, "submit", [&](ISubmitHandler& h) { h.OnSubmit(base); });
    ExecuteEvents::Execute<ICancelHandler>(box, "cancel", [&](ICancelHandler& h) { h.OnCancel(base); });
    EXPECT_EQ(log, (Log{"scroll menu", "update selected menu", "select menu", "deselect menu", "move menu left",
                        "submit menu", "cancel menu"}));
}

TEST(EventTriggerListener, HandlersAddAndComeOffOneAtATimeAndSettersReplace) {
    StoryUIScene scene;
    GameObject* box = scene.Box("button", {640, 360});
    EventTriggerListener* l = EventTriggerListener::GetListener(box);
    Log log;
    // Adding a handler returns a handle, and removal goes by that handle. The third handler below
    // writes the same "a" but is a registration of its own, so taking off the first leaves "b",
    // "a" in their old order.
    const auto a = l->onPointerClick += [&log](GameObject*, PointerEventData&) { log.push_back("a"); };
    l->onPointerClick += [&log](GameObject*, PointerEventData&) { log.push_back("b"); };
    l->onPointerClick += [&log](GameObject*, PointerEventData&) { log.push_back("a"); };
    scene.DragAlong({{640, 360}});
    EXPECT_EQ(log, (Log{"a", "b", "a"}));
    // Removal reports whether a handler came off: true the first time, false once the handle is
    // spent.
    EXPECT_TRUE(l->onPointerClick -= a);
    EXPECT_FALSE(l->onPointerClick -= a) << "already off";
    log.clear();
    scene.DragAlong({{640, 360}});
    EXPECT_EQ(log, (Log{"b", "a"})) << "only the one taken off is gone";
    // The setter drops the handlers added so far, "b" and the second "a", and leaves just the new
    // one.
    l->SetonPointerClick([&log](GameObject*, PointerEventData&) { log.push_back("only"); });
    log.clear();
    scene.DragAlong({{640, 360}});
    EXPECT_EQ(log, (Log{"only"}));
    l->SetonPointerClick(nullptr);
    log.clear();
    scene.DragAlong({{640, 360}});
    EXPECT_TRUE(log.empty()) << "an empty handler field does nothing";
}

TEST(EventTriggerListener, AHandlerMayTakeItselfOffWhileBeingCalled) {
    StoryUIScene scene;
    EventTriggerListener* l = EventTriggerListener::GetListener(scene.Box("once", {640, 360}));
    int calls = 0;
    // The handle is known only once += has returned, so `self` is declared first and captured by
    // reference. A captured copy would still hold 0 when the handler runs.
    Game::PointerEventDelegate::Handle self = 0;
    self = l->onPointerDown += [&](GameObject*, PointerEventData&) {
        ++calls;
        // The handler removes itself while the delegate is calling it, so the delegate has to cope
        // with its list changing during a call. The second press below shows that the removal
        // lasted.
        l->onPointerDown -= self;
    };
    scene.DragAlong({{640, 360}});
    scene.DragAlong({{640, 360}});
    EXPECT_EQ(calls, 1);
}

TEST(EventTriggerListener, ACopyStartsWithoutHandlers) {
    StoryUIScene scene;
    GameObject* box = scene.Box("prop", {400, 360});
    int calls = 0;
    EventTriggerListener::GetListener(box)->onPointerClick += [&calls](GameObject*, PointerEventData&) { ++calls; };
    GameObject* copy = scene.world().Instantiate(*box, scene.canvas->transform());
    // The copy is moved 200 pixels right of the centre, to 640 + 200 = 840, away from the original
    // at 400. Each tap below can then hit only one of the two.
    static_cast<RectTransform*>(copy->transform())->anchoredPosition = {200, 0};
    ASSERT_NE(copy->GetComponent<EventTriggerListener>(), nullptr);
    // The copy does get a listener component, but its handler fields are empty. Code that
    // instantiates a prop has to wire the copy's taps again; the original keeps its own.
    EXPECT_TRUE(copy->GetComponent<EventTriggerListener>()->onPointerClick.empty());
    scene.DragAlong({{840, 360}});
    EXPECT_EQ(calls, 0);
    scene.DragAlong({{400, 360}});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace story_test
