#pragma once
// A chapter's own script on a small scene of our own, with the real narrator,
// friends and drawing screen: the scene root and its object list, each
// position holding a prop of the test's making, entered in a chosen story
// state; the props' records, what they play, their taps and their drawings
// are at hand.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"
#include "game/core/SettingCon.h"
#include "game/story/EventTriggerListener.h"
#include "game/story/GameObjList.h"
#include "tests/game/story/StoryChapterStage.h"

namespace story_test {

template <class Script>
class ChapterSceneStage : public StoryChapterStage {
protected:
    using StoryStateSetter = void (Game::SettingCon::*)(int);

    ChapterSceneStage(int sceneId, std::string entity, StoryStateSetter setStoryState, int lastPosition)
        : sceneId_(sceneId), entity_(std::move(entity)), setStoryState_(setStoryState), lastPosition_(lastPosition) {}

    // The skeleton of the prop at list position `position`, as JSON; empty when the position holds none.
    virtual std::string Prop(int position) const = 0;
    // The scene's pieces that are no props, put on the list before the script starts.
    virtual void AddPieces(engine::GameObject& root, Game::GameObjList& list) {}

    // The chapter's scene root in story state `state`, loaded.
    Script& Enter(int state) {
        (Game::SettingCon::init()->*setStoryState_)(state);
        Game::GameEntry::set_NowSceneId(sceneId_);
        Game::GameEntry::set_ChangeSceneId(sceneId_);
        Hud();
        engine::GameObject* root = world().CreateGameObject(entity_);
        auto* list = root->AddComponent<Game::GameObjList>();
        list->gameobjs.resize(size_t(lastPosition_) + 1);
        for (int position = 1; position <= lastPosition_; ++position) {
            const std::string json = Prop(position);
            if (json.empty()) continue;
            const std::string name = "prop" + std::to_string(position);
            engine::GameObject* obj = world().CreateGameObject(name, root->transform());
            auto* animation = obj->AddComponent<engine::SkeletonAnimation>();
            std::string error;
            animation->skeletonDataAsset.data = engine::SkeletonData::FromJson(json, name + ".json", error);
            EXPECT_TRUE(animation->skeletonDataAsset.data) << error;
            animation->Initialize(true);
            list->Set_GameObj(position, obj);
        }
        AddPieces(*root, *list);
        Mark();
        scene = root->AddComponent<Script>();
        EXPECT_TRUE(StepUntil([this] { return scene->loadCounts >= 4 && scene->Mask && scene->Bg_alpha_waite; }, 600));
        return *scene;
    }

    Game::AniData& RecordOf(int key) { return scene->SkeletonList.at(key); }
    // The animation on the prop's first track, " looped" added when it loops.
    std::string Playing(int key) {
        engine::TrackEntry* entry = RecordOf(key).ani->state()->GetCurrent(0);
        return entry ? entry->animation()->name + (entry->loop ? " looped" : "") : "";
    }
    bool Shown(int key) { return RecordOf(key).obj()->activeSelf(); }
    void Tap(int key) {
        engine::PointerEventData data;
        Game::EventTriggerListener::GetListener(RecordOf(key).obj())->OnPointerClick(data);
    }
    // The drawing screen is done with the picture of `key`.
    void Drawn(int key) {
        std::vector<std::any> arr{std::any(key)};
        scene->call_back(arr);
    }

    Script* scene = nullptr;

private:
    int sceneId_;
    std::string entity_;
    StoryStateSetter setStoryState_;
    int lastPosition_;
};

}  // namespace story_test
