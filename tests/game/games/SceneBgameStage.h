#pragma once
// The arrow puzzle on the booted game, in a small scene of our own laid out
// as the real one: four arrow buttons, three maps, the strip with its 14
// slots and their markers, the hand, the footprint and path-line templates,
// the start button and the walker holder. Every map has two obstacles: one a
// step above its start and one a step above the cell where the map's own
// solution ends, so "up" first is always blocked and a solution followed by
// "up" reaches the goal before it runs into something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/games/Scene_Bgame.h"
#include "game/story/GameObjList.h"
#include "game/story/ObjButton.h"
#include "tests/game/story/StoryChapterStage.h"

namespace bgame_test {

constexpr int kRight = 1, kUp = 2, kLeft = 3, kDown = 4;
constexpr int kChapterBGame = 7;

// A program that walks map `map` from its start to its goal.
inline std::vector<int> SolutionOf(int map) {
    switch (map) {
        case 0: return {kRight, kRight, kRight};
        case 1: return {kRight, kRight, kRight, kRight, kUp, kUp};
        default: return {kRight, kRight, kRight, kRight};
    }
}

class SceneBgameStage : public story_test::StoryChapterStage {
protected:
    // The scene, started and run until its first puzzle takes input.
    Game::Scene_Bgame& ReadyGame() {
        Game::GameEntry::set_NowSceneId(kChapterBGame);
        Game::GameEntry::set_ChangeSceneId(kChapterBGame);
        root = world().CreateGameObject("scene_bgame");
        list = root->AddComponent<Game::GameObjList>();
        list->gameobjs.resize(25);
        for (int d = 1; d <= 4; ++d) Button(d, "Sprite_award" + std::to_string(d), {-9.0f + d, -4, 0});
        for (int m = 0; m < Game::Scene_Bgame::kMapCount; ++m) Map(m);
        Strip();
        Put(9, Sprite("drag"));
        Put(10, Sprite("hand"));
        Put(11, Sprite("foot"));
        Button(15, "start", {8, -4, 0});
        Put(16, world().CreateGameObject("walker", root->transform()));
        engine::GameObject* line = world().CreateGameObject("line", root->transform());
        line->AddComponent<engine::LineRenderer>();
        Put(17, line);
        Put(18, world().CreateGameObject("lines", root->transform()));
        Put(19, world().CreateGameObject("effect", root->transform()));
        game = root->AddComponent<Game::Scene_Bgame>();
        EXPECT_TRUE(StepUntil([this] { return game->InitOkState; }, 600)) << "the puzzle never became ready";
        return *game;
    }

    engine::GameObject* Arrow(int direction) const { return list->Get_GameObj(direction); }
    engine::GameObject* SlotObj(int index) const { return game->design_objlist[size_t(index)].get(); }
    engine::GameObject* MarkerOf(int index) const { return SlotObj(index)->transform()->GetChild(0)->gameObject(); }
    engine::GameObject* Hand() const { return list->Get_GameObj(10); }
    bool ArrowEnabled(int direction) const { return Arrow(direction)->GetComponent<Game::ObjButton>()->enable(); }

    void TapArrow(int direction) { game->but_click(Arrow(direction), data_); }
    // Picked up from its button, moved and let go over the strip.
    void DragArrow(int direction) {
        game->but_onDrag(Arrow(direction), data_);
        if (game->isDrag) game->but_onDrop(list->Get_GameObj(8), data_);
        game->but_onEndDrag(Arrow(direction), data_);
    }
    void TapSlot(int index) { game->Design_butclick(SlotObj(index), data_); }
    void Program(const std::vector<int>& moves) {
        for (int d : moves) TapArrow(d);
    }
    // Presses start and runs until the walk is over.
    void Walk() {
        game->start__butclick(list->Get_GameObj(15), data_);
        ASSERT_TRUE(StepUntil([this] { return !game->StartState; }, 2000)) << "the walk never ended";
    }
    engine::Vector2 Start() const { return Game::Scene_Bgame::StartOf(game->gametypeindex); }
    engine::Vector2 Goal() const { return Game::Scene_Bgame::GoalOf(game->gametypeindex); }
    engine::Color MarkerColor(int index) const { return MarkerOf(index)->GetComponent<engine::SpriteRenderer>()->color(); }
    bool SlotSpriteShown(int index) const { return SlotObj(index)->GetComponent<engine::SpriteRenderer>()->enabled(); }
    engine::Vector2 HandLocal() const {
        const engine::Vector3 p = Hand()->transform()->localPosition();
        return {p.x, p.y};
    }

    engine::GameObject* root = nullptr;
    Game::GameObjList* list = nullptr;
    Game::Scene_Bgame* game = nullptr;

private:
    engine::GameObject* Sprite(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* obj = world().CreateGameObject(name, parent ? parent : root->transform());
        obj->AddComponent<engine::SpriteRenderer>();
        return obj;
    }
    void Put(int index, engine::GameObject* obj) { list->Set_GameObj(index, obj); }
    void Collider(engine::GameObject* obj, engine::Vector2 size) {
        obj->AddComponent<engine::BoxCollider2D>()->size = size;
    }
    void Button(int index, const std::string& name, engine::Vector3 at) {
        engine::GameObject* obj = Sprite(name);
        obj->transform()->SetLocalPosition(at);
        obj->AddComponent<Game::ObjButton>();
        Collider(obj, {0.8f, 0.8f});
        Put(index, obj);
    }
    void Map(int map) {
        engine::GameObject* obj = world().CreateGameObject("map" + std::to_string(map), root->transform());
        engine::Vector2 end = Game::Scene_Bgame::StartOf(map);
        for (int d : SolutionOf(map)) end = end + Game::Scene_Bgame::StepOf(d);
        for (engine::Vector2 below : {Game::Scene_Bgame::StartOf(map), end}) {
            engine::GameObject* rock = world().CreateGameObject("rock", obj->transform());
            rock->transform()->SetLocalPosition({below.x, below.y + 1.6f, 0});
            Collider(rock, {1, 1});
        }
        Put(Game::Scene_Bgame::kFirstMap + map, obj);
    }
    void Strip() {
        engine::GameObject* strip = world().CreateGameObject("strip", root->transform());
        strip->transform()->SetLocalPosition({0, 4, 0});
        Collider(strip, {16, 1.2f});
        for (int i = 1; i <= Game::Scene_Bgame::kSlotCount; ++i) {
            engine::GameObject* slot = Sprite(std::to_string(i), strip->transform());
            slot->transform()->SetLocalPosition({-8.0f + float(i), 0, 0});
            Collider(slot, {0.9f, 0.9f});
            Sprite("marker", slot->transform());
        }
        Put(8, strip);
    }

    engine::PointerEventData data_;
};

}  // namespace bgame_test
