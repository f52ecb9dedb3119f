// The fruit game on a small scene of our own laid out as the real one: a
// stage rig, the two tip effects whose animations take half a second, three
// fruit pictures, a tappable piece template and the two chutes at the
// origin, so a piece's place on its chute is its place in the world. The
// real game around it loads the friend and opens the real win screen.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Fgame.h"
#include "game/story/Fgameobj.h"
#include "game/story/GameObjList.h"
#include "game/ui/StoryGameWinuiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/story/StoryChapterStage.h"

namespace fgame_test {
namespace {

using Game::Scene_Fgame;

// Runs the fruit game's script on a hand-built scene and checks what it plays, counts and shows. A
// test first calls ReadyGame, which fills the list the script reads by position, adds the script
// last and steps until its first play is launching. From there the test picks pieces out of the
// script's own lane lists, waits for them to glide, and taps them either by calling the click
// handler or through the input system. Results are read from the script's counters, the pieces'
// state, the sounds played since the last Mark, and the list handed to the win screen.
constexpr int kLaunched = 1122, kTick = 1131, kGo = 1132, kPerfect = 1133, kMissedTap = 1134, kFallen = 1135;
constexpr int kMusic = 1169;
// The welcome, the countdown and the 2 s before the left chute's first piece.
constexpr double kFirstLaunchSeconds = 5 + 3 + 2;
// The tenth piece comes about 20 s after the first; the win screen 5 s after it.
constexpr double kPlaySeconds = kFirstLaunchSeconds + 25;

// Builds a rig of one bone and one circle around the given animations. The argument is pasted
// between the array's brackets, so it is one or more JSON objects parted by commas, without
// brackets of its own. An animation given as just a name and a duration moves nothing but still
// takes its time, which is all these tests need.
std::string Rig(const std::string& animations) {
    return R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
              "skins": {"default": {"body": {"body": [{"kind": "circle", "radius": 0.5, "fill": "#ffcc00"}]}}},
              "animations": [)" +
           animations + "]}";
}

class SceneFgameTest : public story_test::StoryChapterStage {
protected:
    void SetUp() override {
        StoryChapterStage::SetUp();
        // A fixed seed makes the random draws the same on every run.
        engine::Random::Seed(7);
        // Without this, a GameBack state left by an earlier test would fail the check that the
        // first play records nothing.
        Game::SettingCon::init()->ResetStoryState();
    }

    // The scene, started and run until its first play launches pieces.
    Scene_Fgame& ReadyGame() {
        const Game::Chapter* f = Game::Chapter::OfLetter('F');
        Game::GameEntry::set_NowSceneId(f->game.sceneId);
        // Both ids start at the game's own scene, so a later change to the story's scene id can
        // only come from the script asking for it.
        Game::GameEntry::set_ChangeSceneId(f->game.sceneId);
        root = world().CreateGameObject("scene_fgame");
        list = root->AddComponent<Game::GameObjList>();
        // Room for every position used below. Positions that get no object stay empty.
        list->gameobjs.resize(23);
        list->Set_GameObj(Scene_Fgame::kStage, Skeleton("stage", Rig(R"({"name": "daiji", "duration": 1}, {"name": "animation", "duration": 1})")));
        // One second long, so at the script's double speed the tip is over after 0.5 s. The waits
        // of 0.6 s in the tests rest on this.
        list->Set_GameObj(Scene_Fgame::kPerfectEffect, Skeleton("perfect", Rig(R"({"name": "perfect", "duration": 1})")));
        list->Set_GameObj(Scene_Fgame::kMissEffect, Skeleton("miss", Rig(R"({"name": "miss", "duration": 1})")));
        list->Set_GameObj(Scene_Fgame::kEntranceEffect, Skeleton("dong", Rig(R"({"name": "dong", "duration": 1})")));
        engine::GameObject* fruit = Child("fruit");
        for (const char* kind : {"apple", "pear", "plum"}) Picture(kind, fruit->transform());
        list->Set_GameObj(Scene_Fgame::kFruitParent, fruit);
        engine::GameObject* piece = Picture("item", root->transform());
        // At a piece's scale of 0.8 this radius covers 0.48 world units around its centre.
        piece->AddComponent<engine::CircleCollider2D>()->radius = 0.6f;
        list->Set_GameObj(Scene_Fgame::kItemTemplate, piece);
        list->Set_GameObj(Scene_Fgame::kLeftLane, Child("left"));
        list->Set_GameObj(Scene_Fgame::kRightLane, Child("right"));
        list->Set_GameObj(Scene_Fgame::kRoleHolder, Child("role"));
        // The script comes after the list is filled, so the objects it looks up by position are
        // there when it starts.
        game = root->AddComponent<Scene_Fgame>();
        EXPECT_TRUE(StepUntil([this] { return game->launching; }, 1200)) << "the first play never launched";
        return *game;
    }

    // Any lane other than kLeft reads the right list. The index is not checked and has to lie
    // below kItemsPerLane.
    Game::Fgameobj* Piece(int lane, int index) const {
        return (lane == Scene_Fgame::kLeft ? game->leftlist : game->rightlist)[size_t(index)].get();
    }
    bool Shown(const Game::Fgameobj* piece) const { return piece->gameObject()->activeSelf(); }
    // The lanes of the pieces shown for the first time since the last call, left first.
    std::vector<int> NewlyLaunched(std::vector<bool> (&seen)[2]) const {
        std::vector<int> lanes;
        for (int lane : {Scene_Fgame::kLeft, Scene_Fgame::kRight}) {
            // The lanes are numbered 1 and 2, hence the shift to index 0 and 1.
            std::vector<bool>& lit = seen[lane - 1];
            // The first call fills the marks with false; later calls find the size right and keep
            // what was marked.
            lit.resize(Scene_Fgame::kItemsPerLane);
            for (int i = 0; i < Scene_Fgame::kItemsPerLane; ++i)
                if (Shown(Piece(lane, i)) && !lit[size_t(i)]) {
                    // The mark stays after the piece is eaten or hidden, so a piece is reported
                    // once. One that shows and hides between two calls would be missed, so call
                    // this after every step.
                    lit[size_t(i)] = true;
                    lanes.push_back(lane);
                }
        }
        return lanes;
    }
    // Calls the handler directly, past any hit test, so the piece's place on the screen and
    // whatever lies over it play no part; only the judging of the tap is tried.
    void Tap(const Game::Fgameobj* piece) {
        engine::PointerEventData data;
        game->item_click(piece->gameObject(), data);
    }
    // Runs until the piece is close to its mark.
    void UntilAtMark(const Game::Fgameobj* piece, float within = 0.4f) {
        // The tests tap right after this and count on a perfect, so `within` has to stay below the
        // script's perfect distance. A fatal failure here leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(StepUntil([&] { return Shown(piece) && Scene_Fgame::DistanceToMark(*piece) < within; }, 1200));
    }
    engine::Vector2 ScreenPointOf(const Game::Fgameobj* piece) const {
        const engine::Vector3 at = piece->transform()->position();
        const engine::Vector3 p = Game::GameEntry::init()->mainCamera()->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    // Null until the win screen exists and is active with all its parents. Otherwise it points at
    // the screen's live list, not a copy, so reading it again shows any later change.
    const std::vector<std::any>* WinList() const {
        Game::StoryGameWinuiCon* win = Game::StoryGameWinuiCon::init.get();
        return win && win->gameObject()->activeInHierarchy() ? &win->user_data : nullptr;
    }
    void UntilWinScreen() {
        ASSERT_TRUE(StepUntil([this] { return WinList() != nullptr; }, 3000)) << "the win screen never opened";
    }
    // Throws if the entry holds anything but an int; the position is not checked.
    static int IntAt(const std::vector<std::any>& list, size_t i) { return std::any_cast<int>(list[i]); }

    // These three are null until ReadyGame has run.
    engine::GameObject* root = nullptr;
    Game::GameObjList* list = nullptr;
    Scene_Fgame* game = nullptr;

private:
    engine::GameObject* Child(const std::string& name) { return world().CreateGameObject(name, root->transform()); }
    engine::GameObject* Skeleton(const std::string& name, const std::string& json) {
        std::string error;
        auto data = engine::SkeletonData::FromJson(json, name + ".json", error);
        EXPECT_TRUE(data) << error;
        engine::GameObject* obj = Child(name);
        auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
        // The data has to be in place before Initialize, which builds the skeleton from it.
        skeleton->skeletonDataAsset.data = std::move(data);
        skeleton->Initialize(true);
        return obj;
    }
    engine::GameObject* Picture(const std::string& name, engine::Transform* parent) {
        engine::GameObject* obj = world().CreateGameObject(name, parent);
        // Each picture gets a texture and sprite of its own, so the fruit kinds are distinct
        // sprites although all are plain white.
        auto texture = std::make_shared<engine::Texture>(4, 4, engine::Color::white());
        obj->AddComponent<engine::SpriteRenderer>()->set_sprite(engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
        return obj;
    }
};

TEST_F(SceneFgameTest, AfterTheWelcomeAndTheCountdownTenPiecesComeDownTheChutesByTurnsTheLeftFirst) {
    // Marked before ReadyGame, because the countdown and the start of the music happen inside it.
    Mark();
    Scene_Fgame& g = ReadyGame();
    EXPECT_EQ(PlayTimes("Sounds", kTick).size(), 3u) << "3, 2, 1";
    EXPECT_EQ(PlayTimes("Sounds", kGo).size(), 1u);
    EXPECT_EQ(PlayTimes("Sounds", kMusic).size(), 1u);
    ASSERT_TRUE(g.role) << "the friend is on the stage";
    EXPECT_TRUE(g.role->gameObject()->activeSelf());
    ASSERT_EQ(g.leftlist.size(), size_t(Scene_Fgame::kItemsPerLane));
    ASSERT_EQ(g.rightlist.size(), size_t(Scene_Fgame::kItemsPerLane));

    std::vector<int> lanes;
    std::vector<bool> seen[2];
    // Counted from the moment ReadyGame returns, so the 35 s outlast the tenth piece and would
    // also catch an eleventh.
    const double end = engine::Time::time() + kPlaySeconds;
    // Looking after every step puts the lanes in launch order. Only pieces that appear in the same
    // frame fall back to left first.
    for (; engine::Time::time() < end; Step())
        for (int lane : NewlyLaunched(seen)) lanes.push_back(lane);
    EXPECT_EQ(g.showfoodnums, Scene_Fgame::kItemsPerPlay);
    EXPECT_EQ(lanes, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(PlayTimes("Sounds", kLaunched).size(), size_t(Scene_Fgame::kItemsPerPlay));
    EXPECT_FALSE(Shown(Piece(Scene_Fgame::kLeft, 5))) << "no sixth piece on a chute";
}

TEST_F(SceneFgameTest, APerfectPieceIsEatenABadTapBouncesThePieceOnAndAnUntappedPieceFallsAway) {
    Scene_Fgame& g = ReadyGame();
    Game::Fgameobj* left = Piece(Scene_Fgame::kLeft, 0);
    UntilAtMark(left);
    Mark();
    Tap(left);
    EXPECT_EQ(g.WinCount, 1);
    EXPECT_EQ(PlayTimes("Sounds", kPerfect).size(), 1u);
    EXPECT_EQ(left->transform()->childCount(), 1) << "the perfect effect on the piece";
    // The effect is still a child of the piece, and a piece with a child ignores taps.
    Tap(left);
    EXPECT_EQ(g.WinCount, 1) << "a piece with its tip showing takes no more taps";
    StepFor(0.6);
    EXPECT_FALSE(Shown(left)) << "eaten once the effect, played at double speed, is over";
    EXPECT_EQ(left->transform()->childCount(), 0);

    Game::Fgameobj* right = Piece(Scene_Fgame::kRight, 0);
    ASSERT_TRUE(Shown(right));
    // The right piece has to be far from its mark, or the next tap would be a perfect one.
    ASSERT_GT(Scene_Fgame::DistanceToMark(*right), Scene_Fgame::kPerfectDistance);
    Tap(right);
    EXPECT_EQ(g.WinCount, 1);
    EXPECT_EQ(PlayTimes("Sounds", kMissedTap).size(), 1u);
    StepFor(0.1);
    // From its normal 0.8 the piece has to pass 0.85 within the first 0.1 s.
    EXPECT_GT(right->transform()->localScale().x, 0.85f) << "the piece grows";
    StepFor(0.6);
    EXPECT_FLOAT_EQ(right->transform()->localScale().x, 0.8f) << "and is back to its size";
    EXPECT_TRUE(Shown(right)) << "a badly tapped piece goes on falling";
    // The bad tap's effect is gone by now, so the single child found after the fall is a new one.
    EXPECT_EQ(right->transform()->childCount(), 0);

    ASSERT_TRUE(StepUntil([&] { return !PlayTimes("Sounds", kFallen).empty(); }, 600)) << "untapped, it falls away";
    EXPECT_EQ(right->transform()->childCount(), 1) << "with the miss effect";
    EXPECT_EQ(g.WinCount, 1);
}

TEST_F(SceneFgameTest, TheWinScreenGetsThePerfectTapsAndLightsTheirStarsAndLaterTapsDoNotChangeIt) {
    Scene_Fgame& g = ReadyGame();
    const int perfect = 5;
    for (int i = 0; i < perfect; ++i) {
        // For i from 0 to 4 this gives left 0, right 0, left 1, right 1, left 2, the order in
        // which the pieces are launched, so no piece has passed its mark before its turn.
        Game::Fgameobj* piece = Piece(i % 2 ? Scene_Fgame::kRight : Scene_Fgame::kLeft, i / 2);
        UntilAtMark(piece);
        Tap(piece);
    }
    UntilWinScreen();
    const std::vector<std::any>& list = *WinList();
    // The entries checked are the game's name at 0, the perfect taps at 2, the opening voice's
    // index at 3 and the number of the play at 4.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(std::any_cast<std::string>(list[0]), "fgame");
    EXPECT_EQ(IntAt(list, 2), perfect);
    EXPECT_EQ(IntAt(list, 3), g._randomindex);
    EXPECT_EQ(IntAt(list, 4), 1);
    EXPECT_GE(g._randomindex, 0);
    EXPECT_LT(g._randomindex, Scene_Fgame::kOpeningVoices);

    // A late piece tapped at its mark while the screen shows.
    Game::Fgameobj* late = Piece(Scene_Fgame::kLeft, 10);
    // Only the first five pieces of a lane are launched in a play, so number 10 is still unused
    // and is shown by hand.
    late->gameObject()->SetActive(true);
    late->transform()->SetLocalPosition({Scene_Fgame::MarkOf(Scene_Fgame::kLeft).x, Scene_Fgame::MarkOf(Scene_Fgame::kLeft).y, 0});
    Tap(late);
    EXPECT_EQ(IntAt(*WinList(), 2), perfect) << "the count handed over stays";

    // Gives the screen time to light its stars one way or another before they are counted.
    StepFor(3);
    auto& form = Game::StoryGameWinuiCon::UIobj;
    engine::GameObject* stars = form ? form->Get_GameObj(Game::StoryGameWinuiCon::kFTittle) : nullptr;
    ASSERT_NE(stars, nullptr);
    engine::Transform* row = stars->transform();
    int lit = 0;
    // A star counts as lit when its red is above 0.9; children without a graphic are passed over.
    for (int i = 0; i < row->childCount(); ++i)
        if (auto* image = row->GetChild(i)->gameObject()->GetComponent<engine::Graphic>()) lit += image->color().r > 0.9f;
    EXPECT_EQ(lit, Game::StoryGameWinuiCon::LitStars(perfect));
}

TEST_F(SceneFgameTest, TheStoryStateIsRecordedOnlyAfterTheSecondPlayThenTheStoryIsAskedFor) {
    Scene_Fgame& g = ReadyGame();
    // The same layout the win screen is handed: three perfect taps, voice 0, first play.
    std::vector<std::any> first{std::string("fgame"), std::any(), std::any(3), std::any(0), std::any(1)};
    g.Success_callback(first);
    EXPECT_NE(Game::SettingCon::init()->storyfstate(), Game::Constant::StoryState::GameBack);
    // The restart is given a few frames before the counters are read.
    StepFor(0.1);
    EXPECT_EQ(g.gamenums, 2) << "the second play starts";
    EXPECT_EQ(g.showfoodnums, 0);
    EXPECT_EQ(g.WinCount, 0);
    std::vector<std::any> second{std::string("fgame"), std::any(), std::any(3), std::any(0), std::any(2)};
    g.Success_callback(second);
    EXPECT_EQ(Game::SettingCon::init()->storyfstate(), Game::Constant::StoryState::GameBack);
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), Game::Chapter::OfLetter('F')->story.sceneId);
}

// Coming from a game that keeps to one finger, two fingers on the two chutes
// in one frame are both judged.
TEST_F(SceneFgameTest, TwoFingersOnTheTwoChutesInOneFrameAreBothJudged) {
    // Set before ReadyGame, so the second finger counts only if the scene itself allows several
    // touches again.
    engine::Input::set_multiTouchEnabled(false);
    Scene_Fgame& g = ReadyGame();
    // These taps go through the input system, where a screen lying on top could take them.
    Game::UIController::init()->closeui("Startui");
    const int before = g.WinCount;
    // Number 20 is far beyond the five launched per lane, so the script is not moving these pieces
    // yet.
    Game::Fgameobj* pieces[] = {Piece(Scene_Fgame::kLeft, 20), Piece(Scene_Fgame::kRight, 20)};
    for (Game::Fgameobj* piece : pieces) {
        const engine::Vector2 mark = Scene_Fgame::MarkOf(piece->type);
        piece->gameObject()->SetActive(true);
        piece->transform()->SetLocalPosition({mark.x, mark.y, 0});
    }
    // A frame with the pieces at their marks before the fingers come down on them.
    Step();
    engine::InputSystem* input = app().engine().GetSystem<engine::InputSystem>();
    input->PointerDown(0, ScreenPointOf(pieces[0]));
    input->PointerDown(1, ScreenPointOf(pieces[1]));
    // Both presses are waiting when this one frame runs, and both count before either finger is
    // lifted.
    Step();
    EXPECT_EQ(g.WinCount, before + 2);
    input->PointerUp(0, ScreenPointOf(pieces[0]));
    input->PointerUp(1, ScreenPointOf(pieces[1]));
    Step();
}

}  // namespace
}  // namespace fgame_test
