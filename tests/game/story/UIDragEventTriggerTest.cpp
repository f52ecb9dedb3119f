// Drags of UI objects: the begin, steps and end of a drag reach their actions
// with the drag's data, a drag without a dragged object is reported, and the
// checks for where the finger is and what lies under it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/EventSystem.h"
#include "game/story/UIDragEventTrigger.h"
#include "tests/framework/LogCapture.h"
#include "tests/game/story/StoryUIScene.h"

namespace story_test {
namespace {

using Game::UIDragEventTrigger;

// The empty braces stand for an action with nothing in it, so these calls lack both object and
// action. FAIL ends the test at once: if the first call did not throw, the two checks after the
// catch would not run. Only the first call has its message compared; the other two are checked for
// the exception type.
TEST(UIDragEventTrigger, NoObjectIsAnError) {
    try {
        UIDragEventTrigger::OnDrag(nullptr, {});
        FAIL() << "no object was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), UIDragEventTrigger::kNoObject);
    }
    EXPECT_THROW(UIDragEventTrigger::OnBeginDrag(nullptr, {}), std::invalid_argument);
    EXPECT_THROW(UIDragEventTrigger::OnEndDrag(nullptr, {}), std::invalid_argument);
}

TEST(UIDragEventTrigger, ADragReachesItsActionsInOrderWithItsData) {
    StoryUIScene scene;
    GameObject* card = scene.Box("card", {400, 360});
    std::vector<std::string> log;
    // Builds one logging action for each name. The action outlives this call, so it copies the
    // pointer to the literal, but it refers to the log itself and may only run while this test's
    // vector lives.
    auto note = [&log](const char* what) {
        return [&log, what](PointerEventData* d) { log.push_back(std::string(what) + " " + d->pointerDrag->name()); };
    };
    UIDragEventTrigger::OnBeginDrag(card, note("begin"));
    UIDragEventTrigger::OnDrag(card, note("drag"));
    UIDragEventTrigger::OnEndDrag(card, note("end"));
    // Registering three actions on the same object adds one component that they share, not three.
    EXPECT_EQ(card->GetComponents<UIDragEventTrigger>().size(), 1u);
    scene.DragAlong({{400, 360}, {430, 360}, {500, 380}});
    // Three points make two moves, 400 to 430 and 430 to 500 across, so there are two drag steps
    // between a single begin and a single end.
    EXPECT_EQ(log, (std::vector<std::string>{"begin card", "drag card", "drag card", "end card"}));
    // The static rect and event data still hold their values once the drag is over; the position
    // is that of the last point.
    EXPECT_EQ(UIDragEventTrigger::rect.get(), card->transform());
    ASSERT_TRUE(UIDragEventTrigger::pointerEventData);
    EXPECT_EQ(UIDragEventTrigger::pointerEventData->position, (Vector2{500, 380}));
}

TEST(UIDragEventTrigger, ABeginOrEndWithoutADraggedObjectIsReportedAndGoesNoFurther) {
    StoryUIScene scene;
    GameObject* card = scene.Box("card", {400, 360});
    int calls = 0;
    UIDragEventTrigger::OnBeginDrag(card, [&calls](PointerEventData*) { ++calls; });
    UIDragEventTrigger::OnDrag(card, [&calls](PointerEventData*) { ++calls; });
    // Captured from after the set-up, so that the single error expected below belongs to the two
    // direct calls.
    framework_test::LogCapture log;
    PointerEventData nothingDragged;
    // Held as the base type to reach the handlers that take event data; the static functions of
    // the same names take an object and an action instead.
    EventTrigger* trigger = card->GetComponent<UIDragEventTrigger>();
    trigger->OnBeginDrag(nothingDragged);
    trigger->OnDrag(nothingDragged);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the drag step stops silently";
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string(UIDragEventTrigger::kNoDragged)));
}

TEST(UIDragEventTrigger, DragJudgeFindsTheFingerOnTheDraggedPlane) {
    StoryUIScene scene;
    GameObject* card = scene.Box("card", {400, 360});
    // Starts away from zero, so the check below proves that a failed judgement writes zero rather
    // than leaving the vector untouched.
    Vector3 pos{9, 9, 9};
    EXPECT_FALSE(UIDragEventTrigger::OnDragJudge(nullptr, nullptr, pos));
    EXPECT_EQ(pos, Vector3::zero());
    bool judged = false;
    // Judged inside the action, where the event data is live and rect is the dragged card's. Two
    // points give one step, so pos comes from (436, 396).
    UIDragEventTrigger::OnDrag(card, [&](PointerEventData* d) {
        judged = UIDragEventTrigger::OnDragJudge(d, UIDragEventTrigger::rect.get(), pos);
    });
    scene.DragAlong({{400, 360}, {436, 396}});
    EXPECT_TRUE(judged);
    const Vector3 expected = scene.camera->ScreenToWorldPoint({436, 396, 0});
    EXPECT_NEAR(pos.x, expected.x, 1e-4f);
    EXPECT_NEAR(pos.y, expected.y, 1e-4f);
    // Compared exactly, unlike x and y: the depth is the card's own and does not come from the
    // camera's conversion.
    EXPECT_EQ(pos.z, card->transform()->position().z);
}

TEST(UIDragEventTrigger, DropChecksByNameTagAndUIRaycast) {
    StoryUIScene scene;
    GameObject* door = scene.Box("door", {800, 360});
    door->set_tag("Finish");
    PointerEventData data;
    // Nothing has been hit yet, so the raycast's object is null and the answer is a plain false.
    EXPECT_FALSE(UIDragEventTrigger::OnDragEnd_NameJudge(&data, "door"));
    data.pointerCurrentRaycast.gameObject = door;
    EXPECT_TRUE(UIDragEventTrigger::OnDragEnd_NameJudge(&data, "door"));
    EXPECT_FALSE(UIDragEventTrigger::OnDragEnd_NameJudge(&data, "window"));
    EXPECT_TRUE(UIDragEventTrigger::OnDragEnd_TagJudge(&data, "Finish"));
    EXPECT_FALSE(UIDragEventTrigger::OnDragEnd_TagJudge(&data, "Player"));
    EXPECT_FALSE(UIDragEventTrigger::OnDragEnd_NameJudge(nullptr, "door"));

    const EventSystem* events = scene.engine().GetSystem<EventSystem>();
    const Vector3 overDoor = scene.camera->ScreenToWorldPoint({800, 360, 0});
    // This point is 200 pixels to the right of the door's, so the raycast finds nothing tagged
    // "Finish" there.
    const Vector3 beside = scene.camera->ScreenToWorldPoint({1000, 360, 0});
    EXPECT_TRUE(UIDragEventTrigger::JudgeUIRayCastTarget(events, scene.raycaster, nullptr, scene.camera, overDoor, "Finish"));
    EXPECT_FALSE(UIDragEventTrigger::JudgeUIRayCastTarget(events, scene.raycaster, nullptr, scene.camera, beside, "Finish"));
    EXPECT_FALSE(UIDragEventTrigger::JudgeUIRayCastTarget(events, scene.raycaster, nullptr, scene.camera, overDoor, "Player"));
    // Repeats the point and tag that succeeded above with the camera missing, then with the event
    // system missing, so each false comes from the missing argument alone.
    EXPECT_FALSE(UIDragEventTrigger::JudgeUIRayCastTarget(events, scene.raycaster, nullptr, nullptr, overDoor, "Finish"));
    EXPECT_FALSE(UIDragEventTrigger::JudgeUIRayCastTarget(nullptr, scene.raycaster, nullptr, scene.camera, overDoor, "Finish"));
}

}  // namespace
}  // namespace story_test
