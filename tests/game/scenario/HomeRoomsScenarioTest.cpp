// The two home rooms through the whole game at frames of the test's length:
// each is reached through the protocol's scene request, lifts the curtain with
// the main menu lying over it, answers a tap, and a swipe on its background
// brings the curtain with the other room's name and that room behind it. The debug window over a
// chapter jumps to them too.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Screen.h"
#include "framework/debug/DebugWindow.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/scenes/Scene_Main.h"
#include "game/scenes/Scene_Main_C.h"
#include "game/ui/StoryuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

class HomeRoomsScenario : public ScenarioFixture, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        Launch();
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).SetFrameSeconds(GetParam());
        ReachStartButton();
    }

    // Asks for the room and waits for it to show.
    template <class Room>
    Room& EnterRoom(int sceneId, const std::string& entity) {
        EXPECT_EQ(Ok("scene " + std::to_string(sceneId))["scene"], sceneId);
        return RoomShown<Room>(sceneId, entity);
    }

    // Waits for the room to show under the main menu, the curtain gone.
    template <class Room>
    Room& RoomShown(int sceneId, const std::string& entity) {
        WaitForState(
            [&](const Json& s) {
                return s["NowSceneId"] == sceneId && s["entity"] == entity && s["forms"]["loading"].empty() &&
                       HasForm(s, "default", "Mainui");
            },
            20);
        Game::UIController* ui = Game::UIController::init();
        Room* room = ui && ui->baozi ? ui->baozi->gameObject()->GetComponentInParent<Room>() : nullptr;
        EXPECT_NE(room, nullptr) << entity << "'s script runs and its character is the main menu's";
        return *room;
    }

    // A screen point where the room's background is what a finger meets first.
    static std::optional<engine::Vector2> BackgroundPoint(const Game::Scene_MainRoom& room) {
        const engine::EventSystem* events = engine::EventSystem::current();
        if (!events || !room.bg) return std::nullopt;
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        for (float fy = 0.1f; fy < 0.95f; fy += 0.1f)
            for (float fx = 0.3f; fx < 0.75f; fx += 0.05f) {
                engine::PointerEventData data;
                data.position = {w * fx, h * fy};
                const auto hits = events->RaycastAll(data);
                if (!hits.empty() && hits.front().gameObject.get() == room.bg.get()) return data.position;
            }
        return std::nullopt;
    }

    // Swipes `dx` pixels over the background and waits for the curtain; its log line.
    void SwipeToCurtain(const Game::Scene_MainRoom& room, float dx, const std::string& logged) {
        std::optional<engine::Vector2> from = BackgroundPoint(room);
        ASSERT_TRUE(from) << "some of the background is open to a finger";
        Ok("log");
        Ok("drag " + std::to_string(from->x) + "," + std::to_string(from->y) + " " + std::to_string(from->x + dx) +
           "," + std::to_string(from->y) + " 0.5");
        WaitForState([](const Json& s) { return HasForm(s, "loading", "Loadui"); }, 3);
        EXPECT_EQ(LogMentions(logged), 1);
    }
};

TEST_P(HomeRoomsScenario, BothRoomsAreReachedAnswerATapAndSwipeTowardsEachOther) {
    Game::Scene_Main& first = EnterRoom<Game::Scene_Main>(Game::SceneIds::kHomeRoom, "scenemain");
    const int monster = Game::Scene_Main::kMonster + Game::Scene_Main::kKeyOffset;
    Ok("tap scene#" + std::to_string(monster));
    WaitForState([&first](const Json&) { return first.Record(Game::Scene_Main::kMonster)->state == 2; }, 5);
    SwipeToCurtain(first, -300, "向左滑动");

    Game::Scene_Main_C& bedroom = RoomShown<Game::Scene_Main_C>(Game::SceneIds::kHomeRoom2, "scenemain_c");
    Ok("tap scene#" + std::to_string(Game::Scene_Main_C::kWardrobe));
    WaitForState([&bedroom](const Json&) { return bedroom.Record(Game::Scene_Main_C::kWardrobe)->state == 2; }, 5);
    SwipeToCurtain(bedroom, 300, "向右滑动");
    RoomShown<Game::Scene_Main>(Game::SceneIds::kHomeRoom, "scenemain");
}

class SceneRequest : public ScenarioFixture {};

TEST_F(SceneRequest, ASceneTheTableDoesNotHaveIsRefused) {
    Launch();
    ReachStartScreen();
    EXPECT_TRUE(Run("scene 99").contains("error"));
    EXPECT_TRUE(Run("scene home").contains("error"));
    EXPECT_EQ(Ok("state")["ChangeSceneId"], Game::SceneIds::kStartScreen);
}

TEST_F(SceneRequest, TheDebugWindowOverAChapterJumpsToTheBedroom) {
    Launch();
    ReachStartButton();
    Ok("scene " + std::to_string(Game::SceneIds::kChapterA));
    WaitForState(
        [](const Json& s) { return s["NowSceneId"] == Game::SceneIds::kChapterA && s["forms"]["loading"].empty(); },
        20);
    Game::GameEntry::Debugger()->set_activeWindow(true);
    Ok("frames 1");
    const std::string homeTwo = "Storyui#" + std::to_string(Game::StoryuiCon::kFirstHomeJumpBut + 1);
    EXPECT_EQ(Ok("find " + homeTwo)["name"], "home 2");
    Ok("tap " + homeTwo);
    WaitForState(
        [](const Json& s) { return s["NowSceneId"] == Game::SceneIds::kHomeRoom2 && s["entity"] == "scenemain_c"; },
        20);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, HomeRoomsScenario, testing::Values(1.0 / 60, 0.1, 1.0));

}  // namespace
}  // namespace scenario_test
