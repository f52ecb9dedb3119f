// Chapter B's arrow puzzle as its script drives it: every object the script
// takes by list position is there with the parts it uses, each map is a real
// puzzle that a program of the strip's length can solve under the game's own
// rules, and everything the child taps is big, on the screen and clear of the
// HUD on every shape of screen. Pictures of each map are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/games/Scene_Bgame.h"
#include "game/story/GameCamera.h"
#include "game/story/GameObjList.h"
#include "game/story/ObjButton.h"
#include "tests/game/games/MiniGameScreenAreas.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace {

using Game::Scene_Bgame;
using game_screen::HomeButtonOnScreen;
using game_screen::Overlap;
using game_screen::WorldBox;
using scene_test::AssetText;
using scene_test::ScreenSize;

constexpr int kBackground = 0;
constexpr int kFirstArrow = Scene_Bgame::kFirstArrow, kFirstMap = Scene_Bgame::kFirstMap, kStrip = Scene_Bgame::kStrip;
constexpr int kHand = Scene_Bgame::kHand, kEffect = Scene_Bgame::kEffect, kWalkerHolder = Scene_Bgame::kWalkerHolder;
constexpr int kFirstRaised = Scene_Bgame::kFirstRaised, kLastPinned = Scene_Bgame::kFirstLowered + 1;
constexpr int kSlots = Scene_Bgame::kSlotCount, kMaps = Scene_Bgame::kMapCount;
// The hint hand sweeps down this line, from the arrows to the strip.
constexpr engine::Vector2 kHandTop{-7.1f, 1.13f}, kHandBottom{-7.1f, -2.16f};
// A child's fingertip: a tenth of the height of a wide phone's view, about 7 mm.
constexpr float kSmallestTap = 0.9f;

engine::GameObject* Child(engine::GameObject* go, int index) {
    return go && go->transform()->childCount() > index ? go->transform()->GetChild(index)->gameObject() : nullptr;
}

int CollidersBelow(engine::GameObject* root) {
    return int(root->GetComponentsInChildren<engine::Collider2D>(true).size());
}

// The directions of a program, one a slot.
using Program = std::vector<int>;

class SceneBgameAssetTest : public scene_test::SceneAssetFixture {
protected:
    SceneBgameAssetTest() : SceneAssetFixture("scene_bgame") {}

    // The scene as the game shows it at the start of a puzzle on `map`.
    void Show(int map) {
        ShowUnderFittedCamera();
        const float rise = Game::GameCamera::kDesignSize - camera_->orthographicSize;
        for (int position = kFirstRaised; position <= kLastPinned; ++position) {
            engine::Transform* t = At(position)->transform();
            engine::Vector3 p = t->localPosition();
            p.y += position < Scene_Bgame::kFirstLowered ? rise : -rise;
            t->SetLocalPosition(p);
        }
        ShowMap(map);
    }
    void ShowMap(int map) {
        for (int m = 0; m < kMaps; ++m) At(kFirstMap + m)->SetActive(m == map);
        const engine::Vector2 start = Scene_Bgame::StartOf(map);
        At(kWalkerHolder)->transform()->SetLocalPosition({start.x, start.y, 0});
        engine_->Step();
    }

    engine::GameObject* Slot(int n) const {
        engine::Transform* t = At(kStrip) ? At(kStrip)->transform()->Find(std::to_string(n)) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    // Whether a move from `from` (the walker holder's local point) runs into
    // one of the shown map's obstacles, as the game plans it.
    bool Blocked(int map, engine::Vector2 from, int direction) const {
        engine::Transform* mapT = At(kFirstMap + map)->transform();
        engine::Transform* parent = At(kWalkerHolder)->transform()->parent();
        const engine::Vector3 local{from.x, from.y, 0};
        const engine::Vector2 origin = (parent ? parent->TransformPoint(local) : local).xy();
        const engine::Vector2 way = Scene_Bgame::StepOf(direction).normalized();
        for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(origin, way, Scene_Bgame::kObstacleLookAhead))
            if (hit.transform && hit.transform != mapT && hit.transform->IsChildOf(mapT)) return true;
        return false;
    }

    // The shortest program that brings the walker near the goal: at most the
    // strip's length, at most four arrows of a direction; with `obstacles`
    // false, as if the map were an empty meadow.
    std::optional<Program> Solve(int map, bool obstacles = true) const {
        struct State {
            int x, y;
            std::array<int, Scene_Bgame::kDirectionCount> used;
            auto operator<=>(const State&) const = default;
        };
        const engine::Vector2 start = Scene_Bgame::StartOf(map), goal = Scene_Bgame::GoalOf(map);
        auto place = [&](const State& s) {
            return start + engine::Vector2{Scene_Bgame::StepOf(1).x * s.x, Scene_Bgame::StepOf(2).y * s.y};
        };
        std::map<State, Program> seen{{State{0, 0, {}}, Program{}}};
        std::deque<State> queue{State{0, 0, {}}};
        while (!queue.empty()) {
            const State s = queue.front();
            queue.pop_front();
            const Program plan = seen[s];
            if ((place(s) - goal).magnitude() < Scene_Bgame::kSolvedDistance) return plan;
            if (int(plan.size()) == kSlots) continue;
            for (int d = 1; d <= Scene_Bgame::kDirectionCount; ++d) {
                const bool spent = s.used[size_t(d - 1)] == Scene_Bgame::kMostPerDirection;
                if (spent || (obstacles && Blocked(map, place(s), d))) continue;
                State next = s;
                next.x += d == 1 ? 1 : d == 3 ? -1 : 0;
                next.y += d == 2 ? 1 : d == 4 ? -1 : 0;
                next.used[size_t(d - 1)] += 1;
                if (seen.count(next)) continue;
                Program longer = plan;
                longer.push_back(d);
                seen.emplace(next, longer);
                queue.push_back(next);
            }
        }
        return std::nullopt;
    }


    engine::Rect OnScreen(const engine::Rect& world) const { return game_screen::OnScreen(*camera_, world); }
    void Shoot(const std::string& path) { SceneAssetFixture::Shoot(path, {0, 0}, Game::GameCamera::FittedSize()); }
};

TEST_F(SceneBgameAssetTest, EveryListPositionHoldsWhatThePuzzleTakesFromIt) {
    ASSERT_NE(scene_, nullptr);
    EXPECT_EQ(scene_->name(), "scene_bgame");
    for (int position : {kBackground, kStrip, kHand, kEffect, kWalkerHolder, int(Scene_Bgame::kDragSprite),
                         int(Scene_Bgame::kFootprint), int(Scene_Bgame::kStartBut), int(Scene_Bgame::kLineTemplate),
                         int(Scene_Bgame::kLineParent), kFirstRaised, kFirstRaised + 1, kLastPinned - 1, kLastPinned})
        EXPECT_NE(At(position), nullptr) << position;
    for (int d = 1; d <= Scene_Bgame::kDirectionCount; ++d) {
        SCOPED_TRACE(d);
        engine::GameObject* arrow = At(kFirstArrow + d - 1);
        ASSERT_NE(arrow, nullptr);
        // The script reads the direction from the button's name.
        EXPECT_EQ(arrow->name(), std::string(Scene_Bgame::kArrowPrefix) + std::to_string(d));
        EXPECT_NE(arrow->GetComponent<Game::ObjButton>(), nullptr);
        ASSERT_NE(arrow->GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_NE(arrow->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
        EXPECT_NE(arrow->GetComponent<engine::Collider2D>(), nullptr);
    }
    EXPECT_NE(At(Scene_Bgame::kStartBut)->GetComponent<Game::ObjButton>(), nullptr);
    EXPECT_NE(At(Scene_Bgame::kStartBut)->GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_NE(At(kStrip)->GetComponent<engine::Collider2D>(), nullptr) << "the strip takes the dropped arrows";
    for (int n = 1; n <= kSlots; ++n) {
        SCOPED_TRACE(n);
        engine::GameObject* slot = Slot(n);
        ASSERT_NE(slot, nullptr);
        EXPECT_NE(slot->GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_NE(slot->GetComponent<engine::Collider2D>(), nullptr) << "a slot is cleared by a tap";
        engine::GameObject* marker = Child(slot, 0);
        ASSERT_NE(marker, nullptr);
        EXPECT_NE(marker->GetComponent<engine::SpriteRenderer>(), nullptr) << "the marker is tinted green and red";
        EXPECT_EQ(marker->GetComponent<engine::Collider2D>(), nullptr);
    }
    // What floats over the scene must not catch the finger that drops an arrow.
    for (int position : {int(Scene_Bgame::kDragSprite), kHand, int(Scene_Bgame::kFootprint)}) {
        EXPECT_NE(At(position)->GetComponent<engine::SpriteRenderer>(), nullptr) << position;
        EXPECT_EQ(CollidersBelow(At(position)), 0) << position;
    }
    for (int m = 0; m < kMaps; ++m) EXPECT_GE(CollidersBelow(At(kFirstMap + m)), 2) << "map " << m << " has no obstacles";
    EXPECT_NE(At(Scene_Bgame::kLineTemplate)->GetComponent<engine::LineRenderer>(), nullptr);
    const auto data = DataAt(kEffect);
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->AnimationDuration("dong"), 0);
    EXPECT_LE(data->AnimationDuration("dong"), 1.0f) << "the puff is over before the walker has grown in";
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneBgameAssetTest, EachMapIsAPuzzleTheStripCanSolve) {
    ASSERT_NE(scene_, nullptr);
    Show(0);
    std::vector<Program> solutions;
    for (int map = 0; map < kMaps; ++map) {
        SCOPED_TRACE(map);
        ShowMap(map);
        const std::optional<Program> plan = Solve(map);
        ASSERT_TRUE(plan.has_value()) << "no program of " << kSlots << " arrows reaches the goal";
        // Straight at the goal is no puzzle: the obstacles must make the child go round.
        const std::optional<Program> open = Solve(map, false);
        ASSERT_TRUE(open.has_value());
        EXPECT_GT(plan->size(), open->size()) << "nothing stands in the way";
        solutions.push_back(*plan);
    }
    // The second puzzle is never the first map; it must not be the same puzzle drawn again.
    for (size_t a = 0; a < solutions.size(); ++a)
        for (size_t b = a + 1; b < solutions.size(); ++b) EXPECT_NE(solutions[a], solutions[b]) << a << " and " << b;
}

class SceneBgameScreenTest : public SceneBgameAssetTest, public ::testing::WithParamInterface<ScreenSize> {};

INSTANTIATE_TEST_SUITE_P(Screens, SceneBgameScreenTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{2520, 1080}),
                         [](const auto& info) { return scene_test::ScreenName(info.param); });

TEST_P(SceneBgameScreenTest, EverythingTheChildTapsIsBigOnScreenAndClearOfTheHud) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Show(0);
    for (int n = 1; n <= kSlots; ++n) Slot(n)->SetActive(true);
    engine_->Step();
    std::vector<engine::GameObject*> taps = {At(Scene_Bgame::kStartBut)};
    for (int d = 0; d < Scene_Bgame::kDirectionCount; ++d) taps.push_back(At(kFirstArrow + d));
    for (int n = 1; n <= kSlots; ++n) taps.push_back(Slot(n));
    const engine::Rect home = HomeButtonOnScreen();
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    for (engine::GameObject* go : taps) {
        SCOPED_TRACE(go->name());
        auto* box = go->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        const engine::Rect world = WorldBox(*box);
        EXPECT_GE(std::min(world.width, world.height), kSmallestTap);
        const engine::Rect screen = OnScreen(world);
        EXPECT_TRUE(screen.x >= 0 && screen.y >= 0 && screen.x + screen.width <= w && screen.y + screen.height <= h)
            << "off the screen";
        EXPECT_FALSE(Overlap(screen, home)) << "under the home button";
        engine::GameObject* top = TopAt(screen.center());
        EXPECT_EQ(top, go) << (top ? top->name() : "nothing") << " takes the tap";
    }
    // The hand shows the drag: it starts on an arrow and ends over the strip.
    auto over = [&](engine::Vector2 world) { return TopAt(camera_->WorldToScreenPoint({world.x, world.y, 0}).xy()); };
    engine::GameObject* first = over(kHandTop);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->name().starts_with(Scene_Bgame::kArrowPrefix)) << first->name();
    for (int n = 1; n <= kSlots; ++n) Slot(n)->SetActive(false);
    engine_->Step();
    EXPECT_EQ(over(kHandBottom), At(kStrip));
}

// Each map with its program built, then a gap marked red while the hand
// shows the drag, the puff greets the walker and the down arrow is used up.
TEST_P(SceneBgameScreenTest, PicturesOfEachMap) {
    ASSERT_NE(scene_, nullptr);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Show(0);
    const std::string size = scene_test::ScreenName(GetParam());
    std::string error;
    engine::GameObject* bao =
        engine::PrefabReader::Read(engine_->world(), AssetText("Entityprefab/bao.prefab"), "bao.prefab", error);
    ASSERT_NE(bao, nullptr) << error;
    engine::GameObject* walker = engine_->world().Instantiate(*bao, At(kWalkerHolder)->transform());
    walker->transform()->SetLocalPosition({0.015f, -0.58f, 0.2f});
    walker->transform()->SetLocalScale({0.15f, 0.15f, 0.15f});
    walker->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* skeleton = walker->GetComponent<engine::SkeletonAnimation>();
    skeleton->initialSkinName = "jd_maozi";
    skeleton->Initialize(true);
    skeleton->state()->SetAnimation(0, "heihei", true);
    auto fill = [&](const std::vector<int>& program) {
        for (int n = 1; n <= kSlots; ++n) {
            engine::GameObject* slot = Slot(n);
            const int direction = n <= int(program.size()) ? program[size_t(n - 1)] : 0;
            slot->SetActive(direction != 0);
            if (direction != 0)
                slot->GetComponent<engine::SpriteRenderer>()->set_sprite(
                    At(kFirstArrow + direction - 1)->GetComponent<engine::SpriteRenderer>()->sprite());
        }
    };
    for (int map = 0; map < kMaps; ++map) {
        ShowMap(map);
        const std::optional<Program> plan = Solve(map);
        ASSERT_TRUE(plan.has_value());
        fill(*plan);
        engine_->StepSeconds(0.3);
        Shoot("scene_bgame_map" + std::to_string(map + 1) + "_" + size + ".png");
    }
    ShowMap(0);
    fill({2, 1, 0, 1});
    engine::GameObject* gap = Slot(3);
    gap->SetActive(true);
    gap->GetComponent<engine::SpriteRenderer>()->set_enabled(false);
    engine::GameObject* marker = Child(gap, 0);
    marker->SetActive(true);
    marker->GetComponent<engine::SpriteRenderer>()->set_color({1, 0, 0, 1});
    for (int d = 1; d <= Scene_Bgame::kDirectionCount; ++d)
        At(kFirstArrow + d - 1)->GetComponent<Game::ObjButton>()->set_enable(d != 4);
    At(kHand)->SetActive(true);
    At(kEffect)->SetActive(true);
    engine::TrackEntry* puff = SkeletonAt(kEffect)->state()->SetAnimation(0, "dong", false);
    ASSERT_NE(puff, nullptr);
    puff->trackTime = 0.3f;
    engine_->Step();
    Shoot("scene_bgame_hint_" + size + ".png");
}

}  // namespace
