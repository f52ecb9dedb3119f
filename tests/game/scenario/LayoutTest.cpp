// Every screen the child meets, on every shape of screen from a 4:3 tablet to
// a 21:9 phone: whatever the child can tap and sees lies wholly on the
// screen, and no two such things overlap, so no tap lands on the wrong one.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "app/automation/ScreenPoint.h"
#include "app/automation/ScreenSize.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/story/EventTriggerListener.h"
#include "game/ui/StartuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

// A candidate for tapping as the layout checks see it: the rect is in screen pixels, and the name
// serves just to tell failures apart.
struct Tappable {
    std::string name;
    engine::Rect rect;
};

// The shapes run from 4:3 (2048 / 1536 = 1.33) through 16:10 and 16:9 to 19.5:9 (2340 / 1080 =
// 2.17) and 21:9 (2520 / 1080 = 2.33). 4:3 comes in two sizes, so a layout that holds at one scale
// is also tried at another.
const automation::ScreenSize kScreens[] = {
    {2048, 1536}, {1024, 768}, {1280, 800}, {1280, 720}, {2340, 1080}, {2520, 1080},
};

std::string Describe(const Tappable& t) {
    return t.name + " [" + std::to_string(int(t.rect.x)) + "," + std::to_string(int(t.rect.y)) + " " +
           std::to_string(int(t.rect.width)) + "x" + std::to_string(int(t.rect.height)) + "]";
}

// More than a pixel's sliver in common.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSliver = 1;
    // The shared length along an axis is the nearer of the two far edges minus the farther of the
    // two near edges. It is negative when there is a gap: spans 0 to 100 and 120 to 200 give 100 -
    // 120 = -20. Spans 0 to 100 and 99.5 to 200 give 0.5, which still counts as merely touching.
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both axes must exceed the sliver, as two buttons in one row share their whole height without
    // overlapping.
    return across > kSliver && up > kSliver;
}

bool IsOrIsBelow(const engine::GameObject* hit, const engine::GameObject* object) {
    // Climbs from the hit object to the root, so a hit on a button's label or icon counts as a hit
    // on the button. A null hit never enters the loop and gives false.
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == object) return true;
    return false;
}

// Whether a tap in the middle of the object reaches it: it is not hidden under another.
bool SeenByAFinger(const engine::GameObject& object, const engine::Rect& rect) {
    // Asks the game's own event system, so draw order and blocking objects count just as they do
    // for a real tap. The middle alone is probed: an object covered merely at its edge still
    // counts as seen, and if the cover is tappable too, the pairwise overlap check reports the
    // two.
    engine::EventSystem* events = engine::EventSystem::current();
    engine::PointerEventData probe;
    probe.position = rect.center();
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(probe);
    // The first hit is the one compared, being the frontmost; finding the object further down the
    // list would mean something lies over it.
    return !hits.empty() && IsOrIsBelow(hits.front().gameObject.get(), &object);
}

class Layout : public ScenarioFixture, public ::testing::WithParamInterface<automation::ScreenSize> {
protected:
    // Each test starts its own game at the size of its parameter, since the size is given to the
    // game when it is built.
    void SetUp() override { Launch("en-US", GetParam()); }

    // The buttons and the objects with a tap handler that a finger can reach now.
    std::vector<Tappable> VisibleTappables() {
        std::vector<const engine::GameObject*> candidates;
        engine::World& world = app_->engine().world();
        for (auto* b : world.FindObjectsOfType<engine::Button>())
            if (b->isActiveAndEnabled() && b->interactable) candidates.push_back(b->gameObject());
        // A listener without a click handler is passed over: it may serve other pointer events,
        // and a tap on it does nothing that could go to the wrong place.
        for (auto* l : world.FindObjectsOfType<Game::EventTriggerListener>())
            if (l->isActiveAndEnabled() && !l->onPointerClick.empty()) candidates.push_back(l->gameObject());
        std::vector<Tappable> seen;
        for (const engine::GameObject* go : candidates) {
            // Objects without a screen rect or with an empty one are dropped before the raycast,
            // as they have no middle to probe.
            const std::optional<engine::Rect> rect = automation::ScreenRectOf(*go);
            if (rect && rect->width > 0 && rect->height > 0 && SeenByAFinger(*go, *rect))
                seen.push_back({go->name(), *rect});
        }
        return seen;
    }

    void ExpectAllReachableApart(const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::vector<Tappable> seen = VisibleTappables();
        // An empty list would let both loops below pass without checking anything, so it counts as
        // a failure itself.
        EXPECT_FALSE(seen.empty()) << "nothing to tap";
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        // Half a pixel is allowed for rounding in the scaled layout: on a 1280 wide screen a right
        // edge at 1280.4 passes and one at 1280.6 fails.
        constexpr float kEdge = 0.5f;
        for (const Tappable& t : seen) {
            const bool inside = t.rect.x >= -kEdge && t.rect.y >= -kEdge && t.rect.x + t.rect.width <= w + kEdge &&
                                t.rect.y + t.rect.height <= h + kEdge;
            EXPECT_TRUE(inside) << Describe(t) << " leaves the screen";
        }
        // Starting j at i + 1 takes each pair once and never compares an object with itself.
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t j = i + 1; j < seen.size(); ++j)
                EXPECT_FALSE(Overlap(seen[i].rect, seen[j].rect))
                    << Describe(seen[i]) << " overlaps " << Describe(seen[j]);
    }
};

// The order matters: the notice has to be measured before ReachStartButton taps it away. The
// second wait for the start screen inside that call ends at once, as the screen is already up.
TEST_P(Layout, TheNoticeAndTheStartScreen) {
    ReachStartScreen();
    Ok("step 1");
    ExpectAllReachableApart("the privacy notice");
    ReachStartButton();
    Ok("step 1");
    ExpectAllReachableApart("the start screen");
}

TEST_P(Layout, TheDrawingScreen) {
    ReachStartButton();
    Ok("draw bpic1");
    Ok("step 1");
    ExpectAllReachableApart("the drawing screen");
}

TEST_P(Layout, AFinishedChapterAWithItsHud) {
    ReachStartButton();
    // The stored story state is set before the start button is tapped, so that chapter A is
    // entered with it already in place.
    Game::SettingCon::init()->set_storyastate(2);
    Ok("tap Startui#" + std::to_string(Game::StartuiCon::kStartButton));
    // The scene's entity alone is not enough: while the loading form is still up it can lie over
    // the scene, and the raycast would then find the form instead of the buttons.
    WaitForState([](const Json& s) { return s["entity"] == "scene_a" && !HasForm(s, "loading", "Loadui"); }, 20);
    Ok("step 2");
    ExpectAllReachableApart("chapter A, finished");
}

// The first object, depth first, whose name begins with `prefix`, active or not.
const engine::GameObject* Named(engine::World& world, const std::string& prefix) {
    // The true takes in inactive objects, so a caller that needs a visible one has to check
    // activeInHierarchy itself.
    for (auto* t : world.FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject()->name().starts_with(prefix)) return t->gameObject();
    return nullptr;
}

TEST_P(Layout, TheWinScreenWithChapterFsStars) {
    ReachStartButton();
    // The win screen is opened directly, without playing the mini-game. Both scene ids are set to
    // chapter F's game first, so that the game's state names that scene when the form opens.
    const int rhythmGame = Game::Chapter::OfLetter('F')->game.sceneId;
    Game::GameEntry::set_NowSceneId(rhythmGame);
    Game::GameEntry::set_ChangeSceneId(rhythmGame);
    // The arguments go by position and exact type. The explicit std::string matters: a bare
    // literal would be stored in the std::any as a const char*, and an any_cast to std::string
    // would fail.
    Game::UIController::init()->openui("StoryGameWinui", "default",
                                       std::vector<std::any>{std::string("fgame"), std::any(), 10, 0, 1});
    Ok("step 7");
    ExpectAllReachableApart("the win screen");
    const engine::Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    // These two are checked by name because the tappable check covers just what takes a tap. No
    // half pixel is allowed here, unlike there.
    for (const char* seen : {"Award", "FStars"}) {
        const engine::GameObject* object = Named(app_->engine().world(), seen);
        ASSERT_TRUE(object && object->activeInHierarchy()) << seen;
        const std::optional<engine::Rect> rect = automation::ScreenRectOf(*object);
        ASSERT_TRUE(rect) << seen;
        EXPECT_TRUE(rect->x >= screen.x && rect->y >= screen.y && rect->x + rect->width <= screen.width &&
                    rect->y + rect->height <= screen.height)
            << Describe({seen, *rect}) << " leaves the screen";
    }
}

TEST_P(Layout, TheNarratorsClosingPlaceLeavesTheTownSignReadable) {
    ReachStartButton();
    Ok("tap Startui#" + std::to_string(Game::StartuiCon::kStartButton));
    Ok("step 68");
    engine::World& world = app_->engine().world();
    const engine::GameObject* narrator = Named(world, "xueqiao");
    const engine::GameObject* sign = Named(world, "town_sign");
    // Stops here when either is missing, as the next lines dereference both.
    ASSERT_TRUE(narrator && sign);
    ASSERT_TRUE(narrator->activeInHierarchy() && sign->activeInHierarchy()) << "the closing shows them both";
    const std::optional<engine::Rect> her = automation::ScreenRectOf(*narrator);
    const std::optional<engine::Rect> board = automation::ScreenRectOf(*sign);
    ASSERT_TRUE(her && board);
    EXPECT_FALSE(Overlap(*her, *board)) << Describe({"the narrator", *her}) << " over " << Describe({"the sign", *board});
}

TEST(ScreenSizeOption, ReadsWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // The separator may be x or X. Refused are a lone number, a zero or negative side, text that
    // is no number, and anything left over after the height.
    const Case cases[] = {{"2048x1536", true, 2048, 1536}, {"2400X1080", true, 2400, 1080}, {"1280", false, 0, 0},
                          {"0x720", false, 0, 0},          {"12x-3", false, 0, 0},          {"wide", false, 0, 0},
                          {"1280x720px", false, 0, 0}};
    for (const Case& c : cases) {
        const std::optional<automation::ScreenSize> size = automation::ScreenSize::Parse(c.text);
        ASSERT_EQ(size.has_value(), c.ok) << c.text;
        if (!size) continue;
        EXPECT_EQ(size->width, c.width) << c.text;
        EXPECT_EQ(size->height, c.height) << c.text;
    }
}

// Becomes the end of the test's name, such as 2048x1536. GoogleTest wants these names unique and
// made of letters and digits, so a size listed twice in kScreens would clash.
std::string ScreenName(const ::testing::TestParamInfo<automation::ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Runs each of the five Layout tests on each of the six screens, thirty runs in all.
INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
}  // namespace scenario_test
