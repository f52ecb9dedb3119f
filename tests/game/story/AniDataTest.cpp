/*
 * Checks the record that ties a story object to its skeleton: durations by name, and playing by
 * name or by list position. The fixture points one record at a fresh character, and the tests read
 * the result from track zero. Unknown names, positions outside the list and a missing skeleton
 * must all be harmless.
 */
#include <gtest/gtest.h>

#include "game/story/AniData.h"
#include "game/story/SkeletonFun.h"
#include "tests/game/story/StoryWorldScene.h"

namespace {

using story_test::StoryWorldScene;

class AniDataTest : public ::testing::Test {
protected:
    AniDataTest() {
        record.ani = scene.Character("bao");
        record.objname = "bao";
    }
    std::string Playing() {
        engine::TrackEntry* entry = record.ani->state()->GetCurrent(0);
        return entry ? entry->animation()->name : "";
    }
    // Members are destroyed in reverse order, so the record goes before the world that holds its
    // skeleton; keep this order.
    StoryWorldScene scene;
    Game::AniData record;
};

TEST_F(AniDataTest, LooksUpDurationsByNameAndZeroForUnknownOnes) {
    EXPECT_FLOAT_EQ(record.getanitimes("ruchang"), 5);
    EXPECT_TRUE(record.Has_Ani("touch"));
    EXPECT_FALSE(record.Has_Ani("fly"));
    EXPECT_FLOAT_EQ(record.getanitimes("fly"), 0);
    EXPECT_EQ(record.anilist.size(), 13u) << "the list is cached on first use";
    EXPECT_FLOAT_EQ(Game::SkeletonFun::GetTimes(record.ani.get(), "touch"), 2);
    EXPECT_FLOAT_EQ(Game::SkeletonFun::GetTimes(record.ani.get(), "fly"), 0);
    EXPECT_FLOAT_EQ(Game::SkeletonFun::GetTimes(nullptr, "touch"), 0);
}

TEST_F(AniDataTest, ASkeletonWithSpareAnimationStorageHasNoPhantomAnimations) {
    auto data = StoryWorldScene::CharacterData();
    // Reserving raises the capacity but not the size. A list built from the capacity would gain
    // blank entries, and the empty name would then be found.
    data->animations.reserve(64);
    Game::AniData spare;
    spare.ani = scene.Character("spare", data);
    EXPECT_FALSE(spare.Has_Ani(""));
    EXPECT_FALSE(spare.Has_Ani("fly"));
    EXPECT_FLOAT_EQ(spare.getanitimes("fly"), 0);
    EXPECT_EQ(spare.anilist.size(), 13u);
}

TEST_F(AniDataTest, PlaysByNameOrPositionOnTrackZeroAndIgnoresWhatIsNotThere) {
    record.play_ani("idle", true);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_TRUE(record.ani->state()->GetCurrent(0)->loop);
    record.play_ani("fly", false);
    EXPECT_EQ(Playing(), "idle") << "an unknown name changes nothing";

    // The number is a start time in seconds: the 5 s entrance begins at 3, leaving 2 s to play.
    record.play_ani("ruchang", 3, false);
    EXPECT_EQ(Playing(), "ruchang");
    EXPECT_DOUBLE_EQ(record.ani->state()->GetCurrent(0)->trackTime, 3) << "the entrance starts part-way";

    record.play_touch(1);
    EXPECT_EQ(Playing(), "touch");
    EXPECT_FALSE(record.ani->state()->GetCurrent(0)->loop);
    record.play_idle(0);
    EXPECT_EQ(Playing(), "idle");
    record.play_ani(2);
    EXPECT_EQ(Playing(), "ruchang");
    // These are the nearest positions on either side of the valid 0 to 12; all three calls must
    // leave the entrance playing.
    for (int outside : {-1, 13}) {
        record.play_idle(outside);
        record.play_touch(outside);
        record.play_ani(outside);
    }
    EXPECT_EQ(Playing(), "ruchang");
}

TEST(AniDataWithoutSkeleton, AnswersNothingAndPlaysNothing) {
    StoryWorldScene scene;
    Game::AniData empty;
    EXPECT_EQ(empty.obj(), nullptr);
    EXPECT_FALSE(empty.Has_Ani("idle"));
    EXPECT_FLOAT_EQ(empty.getanitimes("idle"), 0);
    // There is no state to inspect here, so these calls pass simply by returning without touching
    // the missing skeleton.
    empty.play_ani("idle", true);
    empty.play_touch(0);
    empty.play_ani(0);
}

}  // namespace
