/*
 * Drives a character's animation controller on a bare test skeleton and reads back what plays on
 * its first track. One test boots the whole game and times the send-off against the loading
 * curtain; the others need only a small world and cover taps, lookups and fixed poses. They share
 * two helpers, one building the character and one naming its current animation.
 */
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/story/AniCon.h"
#include "game/ui/UIController.h"
#include "tests/game/story/StoryWorldScene.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using story_test::StoryWorldScene;

// An empty track gives an empty name, so a comparison fails with a readable message instead of
// following a null entry.
std::string Playing(Game::AniCon* con) {
    engine::TrackEntry* entry = con->ani()->state()->GetCurrent(0);
    return entry ? entry->animation()->name : "";
}

// The skeleton gets its data before it is initialized, and the controller is added last, so it
// joins an object whose skeleton is ready to play.
Game::AniCon* HomeCharacter(engine::World& world) {
    auto* skeleton = world.CreateGameObject("baozi")->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset.data = StoryWorldScene::CharacterData();
    skeleton->Initialize(true);
    return skeleton->gameObject()->AddComponent<Game::AniCon>();
}

// The send-off of each main-menu destination and when the curtain follows it.
class AniConSendOff : public ui_test::UIFormFixture {};

TEST_F(AniConSendOff, PlaysTheDestinationsSendOffThenOpensTheCurtainWithItsName) {
    struct Case {
        const char* type;
        const char* sendOff;  // "" for none
        double curtainAfter;
    };
    // For example, "Theater" plays "Game" and must leave the curtain away for 5 s; "_Story_A" has
    // no send-off, stays on "idle" and waits 1 s.
    const Case cases[] = {{"_Story_A", "", 1}, {"Game", "Game", 5}, {"Theater", "Game", 5},
                          {"Pain", "Pain", 6},  {"_Story_C", "Story_C", 3}};
    BootGame();
    for (double frame : story_test::kFrameLengths) {
        for (const Case& c : cases) {
            SetFrameSeconds(1.0 / 60);
            // The case before ended with the curtain up. It has to be gone first, or the checks
            // below would see the old one.
            Game::UIController::init()->closeui("Loadui");
            ASSERT_TRUE(StepUntil([this] { return !Visible("Loadui"); }, 30));
            SetFrameSeconds(frame);
            Game::AniCon* con = HomeCharacter(app().engine().world());
            con->ani()->state()->SetAnimation(0, "idle", true);
            con->ui_scene_action(c.type);
            const double start = engine::Time::time();
            std::set<std::string> played;
            // The small margin absorbs rounding in the summed frame times; without it one more
            // check could run when the curtain is already due.
            while (engine::Time::time() - start < c.curtainAfter - 1e-6) {
                EXPECT_FALSE(Visible("Loadui")) << c.type << " at " << engine::Time::time() - start;
                Step();
                played.insert(Playing(con));
            }
            ASSERT_TRUE(StepUntil([this] { return Visible("Loadui"); }, 3)) << c.type << " " << frame;
            const std::set<std::string> expected =
                *c.sendOff ? std::set<std::string>{"idle", c.sendOff, "2stand1"} : std::set<std::string>{"idle"};
            // Playing is sampled once a frame, so frames of a second or more can step right over a
            // short animation.
            if (frame < 1) {
                EXPECT_EQ(played, expected) << c.type << " " << frame;
            }
            engine::Destroy(con->gameObject());
        }
    }
}

TEST(AniCon, ATapPicksOnlyTheTapAnimationsAndReturnsToStanding) {
    StoryWorldScene scene;
    Game::AniCon* con = HomeCharacter(scene.world());
    engine::Random::Seed(7);
    std::set<std::string> picked;
    // With the fixed seed the picks repeat from run to run, and 200 taps leave room for all five
    // to turn up; a missing or an extra name fails the comparison.
    for (int i = 0; i < 200; ++i) {
        con->Main_click();
        scene.engine().StepFrames(2);
        picked.insert(Playing(con));
        scene.StepFor(1.1);
        EXPECT_EQ(Playing(con), "2stand1");
        EXPECT_TRUE(con->ani()->state()->GetCurrent(0)->loop);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"tap4", "tap5", "tap6", "tap7", "tap8"}));
}

TEST(AniCon, DurationsAndPositionsOutsideTheListGiveZero) {
    StoryWorldScene scene;
    Game::AniCon* con = HomeCharacter(scene.world());
    EXPECT_FLOAT_EQ(con->getanitimes("touch"), 2);
    EXPECT_FLOAT_EQ(con->getanitimes("fly"), 0);
    EXPECT_FLOAT_EQ(con->getanitimes_index(11), 4);
    // The list holds thirteen animations at positions 0 to 12, so 13 is the first position past
    // its end.
    EXPECT_FLOAT_EQ(con->getanitimes_index(13), 0);
    EXPECT_FLOAT_EQ(con->getanitimes_index(-1), 0);
    EXPECT_FLOAT_EQ(con->play_ani(2), 5);
    EXPECT_EQ(Playing(con), "ruchang");
    EXPECT_FLOAT_EQ(con->play_ani(40), 0);
    EXPECT_EQ(Playing(con), "ruchang");
}

TEST(AniCon, AFixedPoseSetsTheSkinForLaterAndPlaysItsAnimation) {
    StoryWorldScene scene;
    Game::AniCon* con = HomeCharacter(scene.world());
    con->play_c05_common(false);
    EXPECT_EQ(con->ani()->initialSkinName, "maozi_mxg");
    EXPECT_EQ(Playing(con), "heihei");
    EXPECT_FALSE(con->ani()->state()->GetCurrent(0)->loop);
    // The skin is recorded even though the animation is missing, and the earlier animation stays
    // on the track.
    con->play_c07_bao_idel();
    EXPECT_EQ(con->ani()->initialSkinName, "kkd_yifu");
    EXPECT_EQ(Playing(con), "heihei") << "the pose's animation is not in this skeleton";
}

}  // namespace
