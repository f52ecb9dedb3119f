#pragma once
// A home room of our own on a headless world: a root with the room's object
// list, plain objects at every position, skeletons with four one-second
// animations where the room animates objects, and the home character with
// its standing loop, taps, bed, walk, yawn and outfit. Taps and swipes go
// through the objects' own listeners, as a finger's would.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "tests/game/story/StoryWorldScene.h"

namespace story_test {

// Positions 0..3 of a room object's animation list.
inline constexpr const char* kRoomObject = R"({
  "skins": {"default": {}},
  "animations": [{"name": "look0", "duration": 1}, {"name": "look1", "duration": 1},
                 {"name": "look2", "duration": 1}, {"name": "look3", "duration": 1}]})";

// 4..8 taps, 9..11 send-offs, as the home character's rig has them.
inline constexpr const char* kHomeCharacter = R"({
  "skins": {"default": {}, "duifu": {}},
  "animations": [{"name": "idle", "duration": 1}, {"name": "touch", "duration": 1},
                 {"name": "ruchang", "duration": 1}, {"name": "2stand1", "duration": 1.5},
                 {"name": "tap4", "duration": 1}, {"name": "tap5", "duration": 1}, {"name": "tap6", "duration": 1},
                 {"name": "tap7", "duration": 1}, {"name": "tap8", "duration": 1},
                 {"name": "Story_C", "duration": 2}, {"name": "Game", "duration": 3}, {"name": "Pain", "duration": 4},
                 {"name": "sleep", "duration": 2}, {"name": "walk", "duration": 0.8},
                 {"name": "dahaqian", "duration": 2}]})";

class HomeRoomStage {
public:
    static constexpr int kPositions = 30;
    static constexpr int kCharacter = 29;

    HomeRoomStage(const std::string& rootName, const std::set<int>& animated, double frameSeconds)
        : scene(frameSeconds) {
        root = scene.world().CreateGameObject(rootName);
        list = root->AddComponent<Game::GameObjList>();
        for (int p = 0; p < kPositions; ++p) {
            engine::GameObject* obj = scene.world().CreateGameObject("obj" + std::to_string(p), root->transform());
            if (animated.count(p)) Skeleton(obj, kRoomObject);
            list->gameobjs.emplace_back(obj);
        }
        engine::GameObject* character = Obj(kCharacter);
        Skeleton(character, kHomeCharacter);
        character->AddComponent<engine::BoxCollider2D>();
    }

    template <class Room>
    Room* Start() {
        auto* room = root->AddComponent<Room>();
        scene.engine().Step();
        return room;
    }

    engine::GameObject* Obj(int position) const { return list->Get_GameObj(position); }
    engine::SkeletonAnimation* SkeletonAt(int position) const {
        return Obj(position)->GetComponent<engine::SkeletonAnimation>();
    }
    std::string Playing(int position) const {
        engine::TrackEntry* entry = SkeletonAt(position)->state()->GetCurrent(0);
        return entry ? entry->animation()->name : "";
    }
    bool Looping(int position) const {
        engine::TrackEntry* entry = SkeletonAt(position)->state()->GetCurrent(0);
        return entry && entry->loop;
    }
    bool CharacterShown() const { return Obj(kCharacter)->GetComponent<engine::MeshRenderer>()->enabled(); }
    bool CharacterTappable() const { return Obj(kCharacter)->GetComponent<engine::Collider2D>()->enabled(); }

    void Tap(int position) {
        engine::PointerEventData data;
        Game::EventTriggerListener::GetListener(Obj(position))->OnPointerClick(data);
    }
    // A finger pressed on the background and lifted `dx` pixels to the side.
    void Swipe(float dx) {
        engine::PointerEventData data;
        data.pressPosition = {640, 360};
        data.position = {640 + (dx < 0 ? -10.0f : 10.0f), 360};
        auto* listener = Game::EventTriggerListener::GetListener(Obj(0));
        listener->OnBeginDrag(data);
        data.position = {640 + dx, 360};
        listener->OnEndDrag(data);
    }
    void StepFor(double seconds) { scene.StepFor(seconds); }
    // Whether a log line since the last ClearRecent holds `text`.
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Log::Recent())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    StoryWorldScene scene;
    engine::GameObject* root = nullptr;
    Game::GameObjList* list = nullptr;

private:
    static void Skeleton(engine::GameObject* obj, const char* json) {
        std::string error;
        auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
        skeleton->skeletonDataAsset.data = engine::SkeletonData::FromJson(json, obj->name() + ".json", error);
        skeleton->Initialize(true);
    }
};

}  // namespace story_test
