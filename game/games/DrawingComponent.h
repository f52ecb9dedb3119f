#pragma once
// Connect-the-dots over the component's own children: dragging a finger over
// the dots joins each touched dot to the one before it, and the picture is
// done once nearly every dot has been joined. An older companion of the
// tracing engine; a scene or form that carries it runs it by itself.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace Game {

class DrawingComponent : public engine::Component {
public:
    STORY_COMPONENT(DrawingComponent)
    DrawingComponent() = default;

    static constexpr float kLineWidth = 0.2f;
    static constexpr float kMaxJoinLength = 1;  // world units; longer joins go to the nearest dot

    float MaxDes = 60;         // capture radius, screen pixels
    float FinshRotate = 0.98f; // share of the dots that must be joined
    engine::WeakRef<engine::GameObject> obj_Line;     // template of a line piece
    engine::WeakRef<engine::GameObject> linelistobj;  // where line pieces are put
    engine::WeakRef<engine::RectTransform> rect_Self;
    bool finsh = false;
    std::vector<engine::Vector3> drawingPosList;  // the dots' world positions, z = 0
    std::vector<engine::Vector2> hasDrawpos;      // dots joined so far
    std::vector<engine::WeakRef<engine::GameObject>> lineList;

    bool StartDrawing() const { return startDrawing_; }
    void set_StartDrawing(bool on) { startDrawing_ = on; }
    const std::function<void()>& Event_Finsh() const { return event_Finsh_; }
    void set_Event_Finsh(std::function<void()> callback) { event_Finsh_ = std::move(callback); }

    // Sets the line template and the pieces' parent and opens drawing again.
    void StartDraw(engine::GameObject* lineTemplate, engine::GameObject* parent);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void OnDragStep(const engine::PointerEventData* data);
    bool InsideOwnRect(engine::Vector3 worldPoint) const;
    // The dot nearest to `screenPoint` within MaxDes pixels, other than `except`; -1 for none.
    int NearestDot(const engine::Camera& camera, engine::Vector2 screenPoint, int except = -1) const;
    void Join(int from, int to);
    void Remember(engine::Vector3 dot);
    void Finish();

    bool startDrawing_ = true;
    std::function<void()> event_Finsh_;
};

}  // namespace Game
