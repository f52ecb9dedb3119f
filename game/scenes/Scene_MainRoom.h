#pragma once
// What the two home rooms share: the room's object list and its animated
// objects by key, the big home character standing in the room (taps make it
// play, the main menu sends it off), the background that takes swipes, and
// the main menu lying over the room once the curtain has gone.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "game/story/AniCon.h"
#include "game/story/AniData.h"
#include "game/story/GameObjList.h"

namespace Game {

class Scene_MainRoom : public engine::Component {
public:
    // Object list positions both rooms use.
    static constexpr int kBackground = 0;
    static constexpr int kHomeCharacter = 29;
    // How far a finger must travel sideways, in pixels, for a swipe.
    static constexpr float kSwipePixels = 100;
    // Lets the tap that started a reaction finish its frame first.
    static constexpr float kStartDelay = 0.001f;
    static constexpr const char* kStanding = "2stand1";

    enum class Swipe { kNone, kLeft, kRight };

    engine::WeakRef<GameObjList> objlist;
    AniDataMap SkeletonList;
    engine::WeakRef<AniCon> baozi;
    engine::WeakRef<engine::GameObject> bg;

    // Which way the finger went between its press and now; logs a swipe.
    static Swipe SwipeOf(const engine::PointerEventData& data);
    // The curtain with the text it keeps.
    static void OpenCurtain(const std::string& text);
    // A swipe's curtain, with the other room behind it: without a room to
    // come, the curtain would stay over this one until the stuck-scene guard
    // took the child to the start screen.
    static void SwipeToRoom(const std::string& text, int sceneId);

    void ani_click(engine::GameObject* go, engine::PointerEventData& eventData);
    void baozi_click();
    void bg_click() {}
    void bg_drag(engine::GameObject* go, engine::PointerEventData& eventData);

    AniData* Record(int key);

protected:
    // The room's own answers to a tap on a record now busy, and to a swipe.
    virtual void React(AniData& record) = 0;
    virtual void OnSwipe(Swipe swipe) = 0;

    // The object at `position` becomes the record of `key`, answering taps;
    // a position without a skeleton is logged and skipped.
    void TakeRecord(int position, int key);
    void TakeBackground(engine::GameObject* background);
    void TakeHomeCharacter();
    // The room is ready: the scene change's curtain goes and the main menu lies over the room.
    static void ShowRoom();

    // The record's animation at `index`, once; false (logged) when it has none there.
    static bool PlayOnce(AniData& record, int index);
    // Runs `then` at every later completion on the record's object.
    static void OnEveryCompletion(AniData& record, std::function<void()> then);
    // Runs `then` at the next completion on the record's object only.
    static void OnNextCompletion(AniData& record, std::function<void()> then);

private:
    // The tapped object's record, now busy; null for none, a key of 0 or less, or one still busy.
    AniData* TakeTap(engine::GameObject* go);
};

}  // namespace Game
