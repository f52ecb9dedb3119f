// A chapter's own objects through the story base, on a small scene of our
// own: the object list's animated objects taken into records, groups entering
// with "ruchang", taps answered from a tap table, pictures faded in and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "game/story/TapTable.h"
#include "tests/game/story/StoryChapterStage.h"

namespace story_test {
namespace {

constexpr int kEntranceSound = 1039;
constexpr double kFrame = 1.0 / 60;

// A prop with an entrance, two idles and two taps; a still one that only idles.
constexpr const char* kProp = R"({"skins": {"default": {}}, "animations": [
    {"name": "ruchang", "duration": 2}, {"name": "idle", "duration": 1}, {"name": "idle2", "duration": 1},
    {"name": "touch", "duration": 0.5}, {"name": "touch2", "duration": 0.75}]})";
constexpr const char* kStill = R"({"skins": {"default": {}}, "animations": [{"name": "idle", "duration": 1}]})";

// The rows read as keys, sounds, reaction and state, and a row without a state answers in any
// state. Key 2 stands in the first two rows: in state 2 it gets 1036 although the any-state row
// comes earlier, and in state 1 it falls back to 1029. Key 3 has a row for state 1 alone, so state
// 2 finds nothing.
TEST(TapTable, AnswersARecordInItsStateBeforeTheRowForAnyState) {
    const Game::TapTable table{{
        {{1, 2}, {1029}},
        {{2}, {1036}, {"touch2", "", 1}, 2},
        {{3}, {1037}, {"touch", "idle2", 2}, 1},
    }};
    struct Case {
        int key, state;
        int sound;  // 0: the table leaves it out
    };
    for (const Case& c : {Case{1, 1, 1029}, Case{2, 2, 1036}, Case{2, 1, 1029}, Case{3, 1, 1037}, Case{3, 2, 0},
                          Case{4, 1, 0}}) {
        const Game::TapRow* row = table.Find(c.key, c.state);
        // Find gives null when no row fits, which the table of cases writes as 0. Reading front()
        // needs each row to have at least one sound.
        EXPECT_EQ(row ? int(row->sounds.front()) : 0, c.sound) << "key " << c.key << " in state " << c.state;
    }
}

// SceneWithList has to run first in a test: it sets `list`, which Put writes to, and Put hangs its
// objects under the chapter. Once the chapter has taken the objects, the helpers reach them by
// record key, not by list position, and at() throws for a key that has no record.
class StoryObjectsTest : public StoryChapterStage {
protected:
    // Scene B's chapter with an object list of `size` empty positions on its root.
    ProbeChapter& SceneWithList(int size) {
        ProbeChapter& c = Chapter(kChapterB);
        list = c.gameObject()->AddComponent<Game::GameObjList>();
        // Valid positions run from 0 to size - 1, so a test that fills position 9 asks for a size
        // of 10.
        list->gameobjs.resize(size_t(size));
        return c;
    }
    engine::GameObject* Put(int position, const std::string& name, const char* skeleton) {
        engine::GameObject* obj = world().CreateGameObject(name, chapter->transform());
        // A null skeleton leaves a plain object in the list, the case that the chapter must skip
        // with a warning.
        if (skeleton) {
            std::string error;
            auto* animation = obj->AddComponent<engine::SkeletonAnimation>();
            // The data goes in before Initialize, which builds the animation state from it.
            animation->skeletonDataAsset.data = engine::SkeletonData::FromJson(skeleton, name + ".json", error);
            animation->Initialize(true);
        }
        list->Set_GameObj(position, obj);
        return obj;
    }
    std::string Playing(int key) {
        // Track 0 holds the current animation. The " looped" suffix lets one string comparison
        // check both the name and the loop flag, and an empty track gives "".
        engine::TrackEntry* entry = chapter->SkeletonList.at(key).ani->state()->GetCurrent(0);
        return entry ? entry->animation()->name + (entry->loop ? " looped" : "") : "";
    }
    void Tap(int key) {
        engine::PointerEventData data;
        // The click goes straight to the object's listener, so no pointer position, camera or
        // raycast decides whether it lands.
        Game::EventTriggerListener::GetListener(chapter->SkeletonList.at(key).obj())->OnPointerClick(data);
    }
    Game::AniData& RecordOf(int key) { return chapter->SkeletonList.at(key); }

    Game::GameObjList* list = nullptr;
};

// A key is the list position less keyOffset: with an offset of 4, positions 5, 6, 8 and 9 become
// 1, 2, 4 and 5. The skipped position 7 leaves a gap at key 3 and does not shift the later keys.
TEST_F(StoryObjectsTest, TakesTheAnimatedObjectsOfItsRangeIntoHiddenRecordsKeyedFromTheirPlace) {
    for (bool onlyTouchable : {false, true}) {
        SCOPED_TRACE(onlyTouchable);
        ProbeChapter& c = SceneWithList(10);
        engine::GameObject* before = Put(4, "before", kProp);
        Put(5, "gate", kProp);
        engine::GameObject* still = Put(6, "stone", kStill);
        Put(7, "sign", nullptr);
        Put(8, "tree", kProp);
        Put(9, "well", kProp);
        // drawingTasks names keys, not positions: the 4 here is "tree" at position 8, whose record
        // starts in state 0 where the others start in state 1.
        c.TakeAnimatedObjects(*list, {.firstPosition = 5, .lastPosition = 9, .keyOffset = 4, .drawingTasks = {4},
                                      .onlyTouchable = onlyTouchable});

        std::vector<int> keys;
        for (const auto& [key, record] : c.SkeletonList) {
            keys.push_back(key);
            EXPECT_EQ(record.id, key);
            EXPECT_EQ(record.state, key == 4 ? 0 : 1) << "the drawing task is not drawn yet";
            EXPECT_EQ(record.objname, record.obj()->name());
            EXPECT_FALSE(record.obj()->activeSelf()) << key;
        }
        EXPECT_EQ(keys, (std::vector<int>{1, 2, 4, 5})) << "position 7 has no skeleton";
        EXPECT_EQ(RecordOf(1).objname, "gate");
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "object list position 7 holds no animated object"));
        EXPECT_TRUE(before->activeSelf()) << "outside the range";
        // "stone" has only an idle, so it gets a listener in the first pass, with onlyTouchable
        // false, and none in the second.
        EXPECT_EQ(still->GetComponent<Game::EventTriggerListener>() != nullptr, !onlyTouchable)
            << "an object without a tap answers taps only when every object does";
        EXPECT_NE(RecordOf(1).obj()->GetComponent<Game::EventTriggerListener>(), nullptr);
        // The chapter goes at once, together with the objects under it, so the next pass builds
        // its own in the same world.
        world().DestroyImmediate(c.gameObject());
    }
}

// The entrance lasts 2 seconds. Key 2 starts 1.5 seconds into it and has 0.5 left, while keys 1
// and 3 play it whole. Key 3 enters with an empty follow-up name, so nothing loops after it.
TEST_F(StoryObjectsTest, AGroupEntersWhereItIsToldSoundsBeforeItsEntranceEndsAndThenLoopsOrHolds) {
    ProbeChapter& c = SceneWithList(4);
    for (int position = 1; position <= 3; ++position) Put(position, "prop" + std::to_string(position), kProp);
    c.TakeAnimatedObjects(*list, {.firstPosition = 1, .lastPosition = 3});
    // Set before EnterGroup, because the track time is expected to be 1.5 before any frame has
    // run.
    c.entranceStart = {{2, 1.5f}};
    Mark();
    const double start = engine::Time::time();
    c.EnterGroup({1, 2}, "idle");
    c.EnterGroup({3}, "");

    for (int key : {1, 2, 3}) {
        EXPECT_TRUE(RecordOf(key).obj()->activeSelf()) << key;
        EXPECT_EQ(Playing(key), "ruchang") << key;
    }
    EXPECT_DOUBLE_EQ(RecordOf(2).ani->state()->GetCurrent(0)->trackTime, 1.5) << "skips into its entrance";
    StepFor(0.6);
    EXPECT_EQ(Playing(2), "idle looped") << "half a second of entrance was left";
    EXPECT_EQ(Playing(1), "ruchang");
    // Together with the 0.6 above this makes 2.1 seconds, just past the end of the full entrance.
    StepFor(1.5);
    EXPECT_EQ(Playing(1), "idle looped");
    EXPECT_EQ(Playing(3), "ruchang") << "with nothing after it, the entrance's last pose stays";

    const std::vector<double> sounds = PlayTimes("Sounds", kEntranceSound);
    // An assertion that stops the test, since the loop below indexes three entries.
    ASSERT_EQ(sounds.size(), 3u);
    // A full entrance sounds at 2 - 0.6 = 1.4 seconds. Key 2 has only 0.5 left, less than the 0.6
    // lead, so its sound comes first, at 0.
    const double expected[] = {0, 1.4, 1.4};  // 0.6 s before each entrance ends, at once for the short one
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(sounds[i] - start, expected[i] - 1e-6) << i;
        // A sound starts on a frame, so it may come up to one frame after its exact time, but not
        // before it; 1e-6 absorbs rounding.
        EXPECT_LE(sounds[i] - start, expected[i] + kFrame + 1e-6) << i;
    }
}

// The two rows for key 1 form a cycle: state 1 plays "touch", loops "idle2" and goes to state 2,
// whose row plays "touch2" and goes back to state 1. The row for key 3 names no reaction and no
// state, and key 2 has no row at all.
TEST_F(StoryObjectsTest, ATapPlaysItsRowForTheRecordsStateThenLoopsAndStepsTheState) {
    ProbeChapter& c = SceneWithList(4);
    Put(1, "gate", kProp);
    Put(2, "stone", kStill);
    Put(3, "tree", kProp);
    c.TakeAnimatedObjects(*list, {.firstPosition = 1, .lastPosition = 3});
    c.taps = {{
        {{1}, {1027}, {"touch", "idle2", 2}, 1},
        {{1}, {1036, 1037}, {"touch2", "", 1}, 2},
        {{3}, {1029}},
    }};
    Mark();
    Tap(1);
    EXPECT_EQ(Playing(1), "touch");
    // The record stays busy until its tap animation ends, so this tap neither repeats the sound
    // nor moves the state on.
    Tap(1);
    EXPECT_EQ(PlaysOf("Sounds", 1027), 1) << "a second tap while the first plays is ignored";
    // "touch" lasts 0.5 seconds; the extra frame lets the chapter react to its end.
    StepFor(0.5 + kFrame);
    EXPECT_EQ(Playing(1), "idle2 looped");
    EXPECT_EQ(RecordOf(1).state, 2);
    EXPECT_FALSE(RecordOf(1).isClick);

    Tap(1);
    EXPECT_EQ(Playing(1), "touch2");
    EXPECT_EQ(PlaysOf("Sounds", 1036) + PlaysOf("Sounds", 1037), 2) << "both sounds of the row";
    StepFor(0.75 + kFrame);
    EXPECT_EQ(Playing(1), "touch2") << "no loop: the tap's last pose stays";
    EXPECT_EQ(RecordOf(1).state, 1);

    Tap(3);
    EXPECT_EQ(PlaysOf("Sounds", 1029), 1);
    StepFor(0.5 + kFrame);
    EXPECT_EQ(Playing(3), "idle looped") << "the row's default reaction";

    Tap(2);
    StepFor(kFrame);
    EXPECT_FALSE(RecordOf(2).isClick) << "without its tap the object steps on at once";
    // Switched on last, because key 2 stays busy from the next tap onwards.
    c.taps.blockWithoutTap = true;
    Tap(2);
    StepFor(1);
    EXPECT_TRUE(RecordOf(2).isClick) << "a table that blocks keeps it busy for good";
}

// ShowPicture takes the scale at the start and the scale at the end, so equal values fade a
// picture in without growing it. Fading in is over within a second, fading out within half a
// second.
TEST_F(StoryObjectsTest, APictureFadesInGrowingOrNotAndFadesOutBeforeItHides) {
    ProbeChapter& c = SceneWithList(0);
    engine::GameObject* growing = world().CreateGameObject("growing", c.transform());
    engine::GameObject* steady = world().CreateGameObject("steady", c.transform());
    for (engine::GameObject* picture : {growing, steady}) picture->AddComponent<engine::SpriteRenderer>();
    c.ShowPicture(growing, 0.5f, 0.9f);
    c.ShowPicture(steady, 0.5f, 0.5f);
    for (engine::GameObject* picture : {growing, steady}) {
        EXPECT_TRUE(picture->activeSelf());
        // Checked before any frame runs: the picture is active at once but fully transparent, so
        // it cannot flash up before its fade.
        EXPECT_FLOAT_EQ(picture->GetComponent<engine::SpriteRenderer>()->color().a, 0) << picture->name();
        EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 0.5f) << picture->name();
    }
    StepFor(1 + kFrame);
    EXPECT_FLOAT_EQ(growing->GetComponent<engine::SpriteRenderer>()->color().a, 1);
    EXPECT_NEAR(growing->transform()->localScale().x, 0.9f, 1e-4);
    EXPECT_FLOAT_EQ(steady->transform()->localScale().x, 0.5f);

    c.HidePicture(growing);
    StepFor(0.25);
    EXPECT_TRUE(growing->activeSelf()) << "still fading";
    // The object may go inactive only when the fade is over, so it is still active at 0.25 seconds
    // and hidden one frame after 0.5.
    StepFor(0.25 + kFrame);
    EXPECT_FALSE(growing->activeSelf());
}

}  // namespace
}  // namespace story_test
