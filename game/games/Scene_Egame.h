#pragma once
// Chapter E's shape doors. Four doors each show a shape; four little
// characters below are dressed as the same four shapes in another order. The
// child drags a character to the door of its shape: the door opens, its
// picture pulses, the character goes in, the door closes and the shape is
// named. A wrong drop sends the character back with an error sound and voice.
// The door a character last passed over judges its drop, and every later
// drop, until a match completes. A child who cannot drag yet taps a
// character and then a door, which is judged the same way. When all four are
// home the win screen follows; a second play with new shapes leads back to
// chapter E's story.
#include <any>
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerEventData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/SoundIds.h"
#include "game/games/MiniGameComm.h"

namespace Game {

class Scene_Egame : public MiniGameComm {
public:
    STORY_COMPONENT(Scene_Egame)
    Scene_Egame() = default;

    // Object list positions.
    enum Obj {
        kFirstCharacter = 1,  // 1 to 4, "niu1" to "niu4"
        kFirstDoor = 5,       // 5 to 8, "door1" to "door4"
        kFirstDoorPicture = 9,
        kDragHolder = 13,
        kFirstShapePicture = 20,  // 20 to 29, in shape order
        kFirstRaised = 31,        // 31 and 32 go up by 5 - fitted size, 33 and 34 down by as much
        kFirstLowered = 33,
    };

    static constexpr int kPairs = 4;
    static constexpr int kShapeCount = 10;
    static constexpr int kPlaysPerVisit = 2;
    static constexpr float kIdlePromptSeconds = 14;
    static constexpr std::string_view kOpenDoor = "open_door";
    static constexpr std::string_view kCloseDoor = "close_door";

    struct Shape {
        const char* skin;
        PlotSoundId voice;
    };
    // By shape value.
    static const std::array<Shape, kShapeCount>& Shapes();

    std::vector<int> PicvalueList = std::vector<int>(kPairs, -1);
    std::vector<int> NiuvalueList = std::vector<int>(kPairs, -1);
    int Drag_index = -1;
    int door_Index = -1;
    bool isDrag = false;
    bool Can_Drag = false;
    bool now_drag_ok = false;
    int OkCounts = 0;
    bool isSuccess = false;
    int error_plotsoundid = -1;
    int gamenums = 0;

    std::vector<engine::WeakRef<engine::SkeletonAnimation>> niuList;
    std::vector<engine::WeakRef<engine::SkeletonAnimation>> doorList;
    std::vector<engine::WeakRef<engine::GameObject>> doorPicList;
    std::vector<engine::WeakRef<engine::GameObject>> picList;
    engine::WeakRef<engine::GameObject> dragobj;

    // Input, as the characters and the doors report it.
    void niu_onDrag(engine::GameObject* go, engine::PointerEventData& data);
    void niu_onEndDrag(engine::GameObject* go, engine::PointerEventData& data);
    void door_onPointerEnter(engine::GameObject* go, engine::PointerEventData& data);
    // The tap alternative: a tap lifts a character (a second tap puts it
    // back, a tap on another lifts that one instead), and a tap on a door
    // then drops it there.
    void niu_click(engine::GameObject* go, engine::PointerEventData& data);
    void door_click(engine::GameObject* go, engine::PointerEventData& data);

    // Whether a character could be picked up now.
    bool CanPickUp() const { return Can_Drag && !isDrag; }
    // The door whose shape character `character` wears; -1 when none.
    int DoorFor(int character) const;
    // Picked up by a tap and not dragged since.
    bool liftedByTap() const { return liftedByTap_; }

    engine::Sequence initgame();
    void Success_callback(std::vector<std::any>& list);

protected:
    void StartGame() override;

private:
    void TakeObjects();
    void HideAtStart();
    void BindInput();
    void ChooseShapes();
    void DressCharacters();
    void Tips_callback();

    // A copy of the character goes under the holder, shown over its place,
    // and the character itself is no longer drawn.
    void PickUp(int character);
    void FollowPointer(engine::Vector2 screenPoint);
    // Judges the lifted character against the target door.
    void Drop();
    void SendBack(bool withError);
    void Match();
    void OnDoorOpened(int door);
    void DestroyCopy();
    engine::Sequence IE_ErrorVoice();
    engine::Sequence IE_NameShape(PlotSoundId voice);
    engine::Sequence IE_Success();

    static int IndexIn(const std::vector<engine::WeakRef<engine::SkeletonAnimation>>& list, const engine::GameObject* go);
    engine::GameObject* Character(int index) const;

    bool liftedByTap_ = false;
};

}  // namespace Game
