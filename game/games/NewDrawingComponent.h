#pragma once
// The tracing engine of the drawing screen. It is given a picture's outlines
// (chains of dots, some of them big anchors) and shows them one after
// another; a thin line follows the finger, and when the finger has travelled
// from one anchor along the path dots to the next, that stretch becomes a
// permanent line with a sparkle and a chime. Straying from the path only
// drops the stroke in progress; once every outline is traced the finish event
// fires, once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/games/DrawPoint.h"

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
}  // namespace engine

namespace Game {

class NewDrawingComponent : public engine::Component {
public:
    STORY_COMPONENT(NewDrawingComponent)
    NewDrawingComponent() = default;

    static constexpr int kPressSoundId = 1002;    // UI sound: a finger goes down
    static constexpr int kStretchSoundId = 1159;  // a stretch is drawn
    static constexpr int kEffectCount = 5;        // completion effects to choose from
    // Two collected anchors further apart than this are the outline's closing stretch.
    static constexpr int kStretchSpan = 15;

    // ---- set by the host before StartDraw ----
    engine::WeakRef<engine::GameObject> Pointline;     // template of a permanent line piece
    engine::WeakRef<engine::GameObject> Tempmoveline;  // template of the line under the finger
    engine::WeakRef<engine::GameObject> linelistobj;   // where permanent pieces are put
    engine::WeakRef<engine::GameObject> LinePointList; // the picture's point list: outlines of dots
    engine::WeakRef<engine::Camera> _camera;           // turns the finger's screen point into the world
    engine::Color _color = engine::Color::white();     // every line's colour
    std::vector<engine::WeakRef<engine::GameObject>> effect_overline;  // the completion effects
    float Dis = 2;  // capture radius, in world units of `_camera`

    // ---- the drawing as it goes; the drawing screen's hint reads it ----
    std::vector<engine::WeakRef<DrawPoint>> _tmpmouselist;  // dots of the stroke in progress
    bool finsh = false;
    std::vector<engine::WeakRef<engine::GameObject>> lineList;  // permanent pieces so far
    std::vector<std::vector<engine::WeakRef<DrawPoint>>> PointList;  // one list per non-empty outline
    std::vector<engine::WeakRef<engine::GameObject>> _FatherList;    // every outline object
    int Father_index = 0;  // the outline being traced, in PointList
    bool Canraw = false;   // finger input is taken
    int _randomeffectindex = 1;
    engine::WeakRef<engine::GameObject> clone;     // the current finger line
    engine::WeakRef<engine::LineRenderer> line;
    int i_index = 0;  // vertices of the finger line

    // Called once when the last outline is complete.
    const std::function<void()>& Event_Finsh() const { return event_Finsh_; }
    void set_Event_Finsh(std::function<void()> callback) { event_Finsh_ = std::move(callback); }
    // Called whenever the finger goes down or is held while input is taken;
    // the drawing screen raises its activity flag (Do_every) from it.
    std::function<void()> Event_Activity;

    // Reads the point list afresh and starts a drawing.
    void StartDraw();
    // Removes every permanent piece and every finger line.
    void CleanLine();
    // Hides every outline of the point list.
    void Hidenall_LinePointList();
    // CleanLine, then hides the parent of the permanent pieces.
    void Close();

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    // Reading the point list into PointList and _FatherList.
    void ReadOutlines(engine::GameObject& pointList);
    void CheckSettings() const;
    engine::GameObject* OutlineObject(int outline) const;
    int outlineCount() const { return int(PointList.size()); }

    engine::Sequence IE_Start();
    engine::Sequence IE_Show(int outline);
    engine::Sequence DoAni(int outline, int dot);
    engine::Sequence Show_effect(engine::WeakRef<DrawPoint> a, engine::WeakRef<DrawPoint> b);

    // The finger, frame by frame.
    void OnPointerPressed();
    void OnPointerHeld();
    void DropStroke();
    void TempStart();
    void HideFingerLines();
    void SignalActivity();
    // The nearest dot of the current outline within Dis that the stroke may collect, or null.
    DrawPoint* isSmallStart(engine::Vector3 worldPoint) const;

    // Turning a stroke into permanent lines.
    void CheckLine();
    void CheckListOK();
    void OnFinsh();
    void DrawLine(engine::Vector3 from, engine::Vector3 to);
    engine::GameObject* EffectTemplate() const;

    std::function<void()> event_Finsh_;
};

}  // namespace Game
