// The shape doors on a small scene of our own laid out as the real one: four
// characters on a rig with a skin per shape, four doors on a rig whose
// opening takes a second, their pictures, the drag holder and the ten shape
// pictures. The shapes drawn, the passed-over door that judges later drops,
// drags blocked while a match enters, the win, the second play and the
// return, the idle request, and the tap alternative.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Egame.h"
#include "game/story/GameObjList.h"
#include "tests/game/story/StoryChapterStage.h"

namespace egame_test {
namespace {

using Game::Scene_Egame;

// An upper bound for StepUntil in ReadyGame; passing it fails the test with a message instead of
// letting it hang.
constexpr int kReadyFrames = 600;
// Effect ids, looked up in the "Sounds" group. The spoken ids below go with "PlotSounds", so an id
// checked against the other group would count nothing.
constexpr int kWrongDrop = 1114, kWrongBuzz = 1115, kDoorOpens = 1111, kDoorCloses = 1112, kLatch = 1113;
constexpr int kInstructions = 1122, kErrorVoice = 1123;
// Must equal the duration of open_door in kDoorRig below; the match test steps by it to land just
// past the opening.
constexpr double kOpenSeconds = 1;

// The animations carry only a name and a length, no movement: the tests ask which one is current
// and when the opening ends, never how the door looks.
constexpr const char* kDoorRig = R"json({
  "bones": [{"name": "root"}],
  "slots": [{"name": "panel", "bone": "root", "attachment": "panel"}],
  "skins": {"default": {"panel": {"panel": [{"kind": "roundrect", "width": 1.8, "height": 2.8, "radius": 0.2, "fill": "#a0522d"}]}}},
  "animations": [{"name": "open_door", "duration": 1}, {"name": "close_door", "duration": 0.5}]
})json";

// A body per shape skin, so the skin shown tells the shape.
std::string CharacterRig() {
    // Each entry brings its own leading comma because the empty default skin is written before
    // them, so the joined text stays valid JSON for any number of shapes.
    std::string skins;
    for (const Scene_Egame::Shape& shape : Scene_Egame::Shapes())
        skins += std::string(",\"") + shape.skin + R"(": {"body": {"body": [{"kind": "circle", "radius": 0.5, "fill": "#ffcc00"}]}})";
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
              "skins": {"default": {})" +
           skins + R"(}, "animations": [{"name": "idle", "duration": 1}, {"name": "idle2", "duration": 1}]})";
}

// A rig that fails to parse is reported with the parser's message and the null data is still
// returned, since a fatal gtest assertion cannot be used in a function that returns a value.
std::shared_ptr<const engine::SkeletonData> Rig(const std::string& json, const char* name) {
    std::string error;
    auto data = engine::SkeletonData::FromJson(json, name, error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Drives the game by calling its pointer handlers directly, so no screen positions or raycasts are
// involved. ReadyGame builds the scene and runs it to the first play; DragOver, TapNiu and TapDoor
// then act as the child, and the remaining helpers read back what is shown or which door belongs
// to whom. The shapes are drawn at random, so tests ask DoorFor, WrongDoorFor or CharacterFor
// instead of assuming a pairing.
class SceneEgameTest : public story_test::StoryChapterStage {
protected:
    // The scene, started and run until its first play takes drags.
    Scene_Egame& ReadyGame() {
        const Game::Chapter* e = Game::Chapter::OfLetter('E');
        // Both ids start at the game's own scene, so the return to the story shows later as a
        // change of ChangeSceneId.
        Game::GameEntry::set_NowSceneId(e->game.sceneId);
        Game::GameEntry::set_ChangeSceneId(e->game.sceneId);
        root = world().CreateGameObject("scene_egame");
        list = root->AddComponent<Game::GameObjList>();
        // Sized before anything is placed by index. Positions not set below, such as the raised
        // and lowered edge pairs, stay as resize leaves them.
        list->gameobjs.resize(35);
        const auto characterRig = Rig(CharacterRig(), "niu.json");
        const auto doorRig = Rig(kDoorRig, "door.json");
        for (int i = 0; i < Scene_Egame::kPairs; ++i) {
            // Gives x = -6.6, -2.2, 2.2 and 6.6, centred on zero, with each character four units
            // below a door. A character's index says nothing about its matching door.
            const float x = -6.6f + 4.4f * float(i);
            // Names count from 1 while list offsets count from 0: niu1 is character 0. The game
            // takes the number from the name, so the two must stay in step.
            engine::GameObject* niu = Skeleton("niu" + std::to_string(i + 1), characterRig, {x, -4, 0});
            niu->AddComponent<engine::PolygonCollider2D>();
            list->Set_GameObj(Scene_Egame::kFirstCharacter + i, niu);
            list->Set_GameObj(Scene_Egame::kFirstDoor + i, Skeleton("door" + std::to_string(i + 1), doorRig, {x, 0, 0}));
            list->Set_GameObj(Scene_Egame::kFirstDoorPicture + i, Picture("door_pic" + std::to_string(i + 1)));
        }
        list->Set_GameObj(Scene_Egame::kDragHolder, world().CreateGameObject("drag_holder", root->transform()));
        for (int s = 0; s < Scene_Egame::kShapeCount; ++s)
            list->Set_GameObj(Scene_Egame::kFirstShapePicture + s, Picture(Scene_Egame::Shapes()[size_t(s)].skin));
        // Added last, so the list is already filled when the game starts and reads it.
        game = root->AddComponent<Scene_Egame>();
        EXPECT_TRUE(StepUntil([this] { return game->Can_Drag; }, kReadyFrames)) << "the first play never took drags";
        return *game;
    }

    engine::GameObject* Niu(int i) const { return list->Get_GameObj(Scene_Egame::kFirstCharacter + i); }
    engine::GameObject* Door(int i) const { return list->Get_GameObj(Scene_Egame::kFirstDoor + i); }
    engine::GameObject* DoorPicture(int i) const { return list->Get_GameObj(Scene_Egame::kFirstDoorPicture + i); }
    engine::GameObject* Holder() const { return list->Get_GameObj(Scene_Egame::kDragHolder); }
    // Looks at the renderer, not the active flag: a lifted character stays active but undrawn,
    // while a matched one is deactivated altogether.
    bool Drawn(int i) const { return Niu(i)->GetComponent<engine::MeshRenderer>()->enabled(); }
    // The next door round, so door 3 gives door 0. With four different shapes that is never the
    // character's own.
    int WrongDoorFor(int character) const { return (game->DoorFor(character) + 1) % Scene_Egame::kPairs; }
    // The character that wears door `door`'s shape.
    int CharacterFor(int door) const {
        // The inverse of DoorFor, found by trying each character.
        for (int c = 0; c < Scene_Egame::kPairs; ++c)
            if (game->DoorFor(c) == door) return c;
        return -1;
    }

    // Picked up, carried over the doors of `over` in turn and let go.
    void DragOver(int character, const std::vector<int>& over) {
        // Not eligible for a click means a real drag. With the flag true the same calls count as a
        // wobbling tap, as the tap test shows.
        engine::PointerEventData moving;
        moving.eligibleForClick = false;
        game->niu_onDrag(Niu(character), moving);
        // Only enter events are sent, none for leaving, so an empty `over` drops the character
        // without touching the target door.
        for (int door : over) game->door_onPointerEnter(Door(door), moving);
        game->niu_onDrag(Niu(character), moving);
        game->niu_onEndDrag(Niu(character), moving);
    }
    void TapNiu(int character) { game->niu_click(Niu(character), data_); }
    void TapDoor(int door) {
        // A pointer enters a door before it clicks it, and entering is what sets the target the
        // click is judged against.
        game->door_onPointerEnter(Door(door), data_);
        game->door_click(Door(door), data_);
    }
    // Brings `character` home and runs until its door has closed behind it.
    void Home(int character) {
        DragOver(character, {game->DoorFor(character)});
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(game->now_drag_ok) << "character " << character << " matched";
        // isDrag stays true while the matched copy enters, and further drags are refused until it
        // clears.
        ASSERT_TRUE(StepUntil([this] { return !game->isDrag; }, 300)) << "the door never opened";
    }
    std::string SkinShown(int i) const {
        const engine::Skin* skin = Niu(i)->GetComponent<engine::SkeletonAnimation>()->skeleton()->skin();
        return skin ? skin->name() : "";
    }
    const char* DoorAnimation(int door) const {
        // No current entry gives an empty string, so a comparison fails readably instead of
        // dereferencing null.
        engine::TrackEntry* entry = Door(door)->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0);
        return entry ? entry->animation()->name.c_str() : "";
    }
    // Compared by pointer, which works because Picture makes a new sprite on every call.
    std::shared_ptr<engine::Sprite> SpriteOf(engine::GameObject* go) const {
        return go->GetComponent<engine::SpriteRenderer>()->sprite();
    }
    void ExpectDressedForThePlay() {
        const Scene_Egame& g = *game;
        EXPECT_EQ(std::set<int>(g.PicvalueList.begin(), g.PicvalueList.end()).size(), size_t(Scene_Egame::kPairs))
            << "four different door shapes";
        // The three-iterator form assumes the second list is at least as long as the first.
        EXPECT_TRUE(std::is_permutation(g.NiuvalueList.begin(), g.NiuvalueList.end(), g.PicvalueList.begin()))
            << "the characters wear the doors' four shapes";
        // Compares whole orders: doors 5, 3, 9, 7 with characters 5, 3, 7, 9 pass, though two
        // characters stand below their own doors. Only the identical order fails.
        EXPECT_NE(g.NiuvalueList, g.PicvalueList) << "in another order";
        for (int i = 0; i < Scene_Egame::kPairs; ++i) {
            // The drawn values are shape numbers, used twice: as an index into Shapes() for the
            // skin and as an offset from kFirstShapePicture for the door's sprite.
            EXPECT_EQ(SkinShown(i), Scene_Egame::Shapes()[size_t(g.NiuvalueList[size_t(i)])].skin) << i;
            EXPECT_EQ(SpriteOf(DoorPicture(i)),
                      SpriteOf(list->Get_GameObj(Scene_Egame::kFirstShapePicture + g.PicvalueList[size_t(i)])))
                << i;
            // Matters on a replay, where characters that went home were deactivated and must be
            // back.
            EXPECT_TRUE(Niu(i)->activeSelf()) << i;
        }
    }

    // Null until ReadyGame sets them, so every test calls it before using a helper.
    engine::GameObject* root = nullptr;
    Game::GameObjList* list = nullptr;
    Scene_Egame* game = nullptr;

private:
    engine::GameObject* Skeleton(const std::string& name, std::shared_ptr<const engine::SkeletonData> data,
                                 engine::Vector3 at) {
        engine::GameObject* obj = world().CreateGameObject(name, root->transform());
        obj->transform()->SetLocalPosition(at);
        auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
        // The data has to be in place before Initialize, which builds the skeleton from it.
        skeleton->skeletonDataAsset.data = std::move(data);
        skeleton->Initialize(true);
        return obj;
    }
    // Each picture a sprite of its own, so a door's picture tells its shape.
    engine::GameObject* Picture(const std::string& name) {
        engine::GameObject* obj = world().CreateGameObject(name, root->transform());
        auto texture = std::make_shared<engine::Texture>(4, 4, engine::Color::white());
        obj->AddComponent<engine::SpriteRenderer>()->set_sprite(engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
        return obj;
    }

    engine::PointerEventData data_;
};

TEST_F(SceneEgameTest, EveryPlayDrawsFourDifferentDoorShapesAndDressesTheCharactersInThemInAnotherOrder) {
    Scene_Egame& g = ReadyGame();
    ExpectDressedForThePlay();
    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding each round makes a failing draw repeatable, and the trace names its seed.
        engine::Random::Seed(uint64_t(seed));
        // The third value picks what follows: 1 starts another play, 2 goes back to the story.
        std::vector<std::any> again{std::string("egame"), std::any(), std::any(1)};
        g.Success_callback(again);
        ExpectDressedForThePlay();
    }
}

TEST_F(SceneEgameTest, TheDoorLastPassedOverJudgesEveryLaterDropUntilAMatchCompletes) {
    Scene_Egame& g = ReadyGame();
    const int first = 0, wrong = WrongDoorFor(first);
    Mark();
    // The right door comes first, so a game that remembered the first door entered, or any door
    // entered, would wrongly accept this drop.
    DragOver(first, {g.DoorFor(first), wrong});
    EXPECT_EQ(g.door_Index, wrong) << "leaving a door keeps it the target; the last one entered counts";
    EXPECT_FALSE(g.isDrag);
    EXPECT_TRUE(Drawn(first)) << "sent back to its place";
    EXPECT_FALSE(Holder()->activeSelf());
    EXPECT_EQ(PlayTimes("Sounds", kWrongDrop).size(), 1u);
    EXPECT_EQ(PlayTimes("Sounds", kWrongBuzz).size(), 1u);
    StepFor(0.6);
    EXPECT_EQ(PlayTimes("PlotSounds", kErrorVoice).size(), 1u) << "the error voice half a second later";

    DragOver(first, {});
    EXPECT_EQ(PlayTimes("Sounds", kWrongDrop).size(), 2u) << "a drop over no door is judged against the last";
    // The second drop falls 0.6 s after the first, so its own voice would be due at 1.1 s.
    // Stepping to 1.6 s passes that moment yet stays inside the 2 s limit.
    StepFor(1);
    EXPECT_EQ(PlayTimes("PlotSounds", kErrorVoice).size(), 1u) << "the error voice at most once in 2 s";

    // The character whose door is the remembered one; its drop enters no door, so only the kept
    // target can make it match.
    const int owner = CharacterFor(wrong);
    DragOver(owner, {});
    EXPECT_TRUE(g.now_drag_ok) << "character " << owner << " dropped anywhere matches the door passed over before";
    EXPECT_EQ(g.OkCounts, 1);
    ASSERT_TRUE(StepUntil([&g] { return !g.isDrag; }, 300));
    EXPECT_EQ(g.door_Index, -1) << "a completed match clears the target";
    // The owner has gone home, so the drop without a target needs a character still in its place.
    const int next = owner == first ? 1 : first;
    DragOver(next, {});
    EXPECT_EQ(g.OkCounts, 1);
    EXPECT_TRUE(Drawn(next)) << "with no target the character goes back";
}

TEST_F(SceneEgameTest, AMatchOpensTheDoorPulsesItsPictureNamesTheShapeAndBlocksDragsUntilTheDoorHasOpened) {
    Scene_Egame& g = ReadyGame();
    const int character = 2, door = g.DoorFor(character);
    Mark();
    DragOver(character, {door});
    ASSERT_TRUE(g.now_drag_ok);
    EXPECT_FALSE(Niu(character)->activeSelf()) << "gone from its place";
    EXPECT_STREQ(DoorAnimation(door), "open_door");
    EXPECT_EQ(PlayTimes("Sounds", kDoorOpens).size(), 1u);
    EXPECT_EQ(Holder()->transform()->childCount(), 1) << "the copy enters with the door";

    // Halfway through the one-second opening, when a second drag must have no effect.
    StepFor(0.5);
    const int other = (character + 1) % Scene_Egame::kPairs;
    DragOver(other, {g.DoorFor(other)});
    EXPECT_EQ(g.Drag_index, character) << "no other character is picked up";
    EXPECT_EQ(g.OkCounts, 1) << "nor dropped";
    EXPECT_EQ(g.door_Index, door) << "nor does a door passed over change the target";
    EXPECT_TRUE(Drawn(other));
    EXPECT_GT(DoorPicture(door)->transform()->localScale().x, 1.4f) << "the picture grows";

    // Brings the total to 1.1 s: past the opening, with the half-second close_door just begun.
    StepFor(kOpenSeconds - 0.5 + 0.1);
    EXPECT_STREQ(DoorAnimation(door), "close_door");
    EXPECT_EQ(PlayTimes("Sounds", kDoorCloses).size(), 1u);
    EXPECT_EQ(PlayTimes("Sounds", kLatch).size(), 1u);
    // The voice is looked up by the door's drawn shape, not by the door's number.
    EXPECT_EQ(PlayTimes("PlotSounds", Scene_Egame::Shapes()[size_t(g.PicvalueList[size_t(door)])].voice).size(), 1u)
        << "the shape named a second after the match";
    EXPECT_FALSE(g.isDrag);
    EXPECT_FALSE(Holder()->activeSelf());
    // Total 4.1 s, just after the four-second pulse has ended, so the scale is at rest again.
    StepFor(3);
    EXPECT_NEAR(DoorPicture(door)->transform()->localScale().x, 1.4f, 1e-3) << "twice up and back in 4 s";
    DragOver(other, {g.DoorFor(other)});
    EXPECT_EQ(g.OkCounts, 2) << "drags are taken again";
}

TEST_F(SceneEgameTest, FourHomeWinAndTheSecondPlayDressesAgainThenReturnsToTheStory) {
    // Clears any state left by an earlier test, so the GameBack seen after the win was set by this
    // play.
    Game::SettingCon::init()->ResetStoryState();
    Scene_Egame& g = ReadyGame();
    Mark();
    StepFor(Scene_Egame::kIdlePromptSeconds + 0.5);
    EXPECT_EQ(PlayTimes("PlotSounds", kInstructions).size(), 1u) << "the request again after 14 quiet seconds";
    for (int c = 0; c < Scene_Egame::kPairs; ++c) Home(c);
    EXPECT_EQ(g.OkCounts, Scene_Egame::kPairs);
    // Counted from the moment the last door finished opening, because Home returns only then, not
    // from the drop.
    StepFor(4.5);
    EXPECT_FALSE(g.isSuccess) << "five seconds before the win screen";
    ASSERT_TRUE(StepUntil([&g] { return g.isSuccess; }, 120));
    EXPECT_EQ(Game::SettingCon::init()->storyestate(), Game::Constant::StoryState::GameBack);

    std::vector<std::any> again{std::string("egame"), std::any(), std::any(1)};
    g.Success_callback(again);
    EXPECT_EQ(g.gamenums, 2);
    EXPECT_EQ(g.OkCounts, 0);
    EXPECT_FALSE(g.isSuccess);
    ExpectDressedForThePlay();
    // Can_Drag is not polled for the second play, so this wait has to cover the time before it
    // takes drags.
    StepFor(4.1);
    // The shapes were drawn again, so the owner of door 0 must be looked up afresh.
    Home(CharacterFor(0));
    EXPECT_EQ(g.OkCounts, 1) << "the second play takes drags";

    std::vector<std::any> done{std::string("egame"), std::any(), std::any(2)};
    g.Success_callback(done);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), Game::Chapter::OfLetter('E')->story.sceneId);
}

TEST_F(SceneEgameTest, ATapOnACharacterThenOnADoorIsJudgedAsTheDragWouldBe) {
    Scene_Egame& g = ReadyGame();
    const int character = 1;
    Mark();
    TapNiu(character);
    EXPECT_TRUE(g.liftedByTap());
    EXPECT_FALSE(Drawn(character)) << "lifted: its copy shows in the holder";
    EXPECT_TRUE(Holder()->activeSelf());
    TapNiu(character);
    EXPECT_FALSE(g.isDrag) << "a second tap puts it back";
    EXPECT_TRUE(Drawn(character));
    EXPECT_TRUE(PlayTimes("Sounds", kWrongDrop).empty()) << "without the error";

    TapNiu(character);
    // No tap to put the first one back: the lift passes straight from character 1 to character 2,
    // and character 1 is drawn again.
    TapNiu(character + 1);
    EXPECT_EQ(g.Drag_index, character + 1) << "a tap on another character lifts that one instead";
    EXPECT_TRUE(Drawn(character));
    TapDoor(WrongDoorFor(character + 1));
    EXPECT_FALSE(g.isDrag);
    EXPECT_EQ(PlayTimes("Sounds", kWrongDrop).size(), 1u) << "a wrong door sends it back with the error";

    // A finger that wobbles into a drag and comes up at once taps.
    engine::PointerEventData wobble;
    wobble.eligibleForClick = true;
    // The click arrives before the end of the drag. That late end must leave the tapped lift
    // alone; were it judged as a drop, the character would no longer be waiting for a door.
    game->niu_onDrag(Niu(character), wobble);
    game->niu_click(Niu(character), wobble);
    game->niu_onEndDrag(Niu(character), wobble);
    EXPECT_TRUE(g.liftedByTap()) << "still lifted";
    EXPECT_EQ(PlayTimes("Sounds", kWrongDrop).size(), 1u);
    // The wrong door tapped earlier is replaced as target by entering this one, so the tap
    // completes the match.
    TapDoor(g.DoorFor(character));
    EXPECT_TRUE(g.now_drag_ok);
    EXPECT_STREQ(DoorAnimation(g.DoorFor(character)), "open_door");
    ASSERT_TRUE(StepUntil([&g] { return !g.isDrag; }, 300));
    EXPECT_EQ(PlayTimes("Sounds", kDoorCloses).size(), 1u);
}

}  // namespace
}  // namespace egame_test
