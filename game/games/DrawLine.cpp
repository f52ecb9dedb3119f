/*
 * Each frame the button is down, the pointer is turned into a world point on the z = 0 plane and
 * tested against the colliders. A press there clones the template into a new line, and holding
 * there appends a point to the current line.
 */
#include "game/games/DrawLine.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace Game {

using namespace engine;

STORY_REGISTER_COMPONENT(DrawLine);

namespace {
// A ray of no length at the point: does the point lie on a collider.
bool OverCollider(Vector3 p) { return Physics2D::OverlapPoint(p.xy()) != nullptr; }
}  // namespace

void DrawLine::Reflect(FieldVisitor& v) { v.Field("target", target); }

void DrawLine::Update() {
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    if (!pressed && !held) return;
    const Camera* camera = Camera::main();
    if (!camera) {
        // Warned on the press only; a held finger would otherwise repeat it every frame.
        if (pressed) Log::Warning("DrawLine on '{}': no main camera; the finger cannot be followed", name());
        return;
    }
    const Vector3 screen = Input::mousePosition();
    Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    // The press frame normally counts as held too, so a new line gets its first point at once.
    if (pressed && OverCollider(p)) StartLine(p);
    if (held && line && OverCollider(p)) AddPoint(p);
}

void DrawLine::StartLine(Vector3 at) {
    GameObject* original = target.get();
    if (!original) {
        Log::Warning("DrawLine on '{}': no line template", name());
        return;
    }
    GameObject* copy = engine::Instantiate(*original);
    copy->transform()->SetPosition(at);
    copy->transform()->SetParent(transform(), true);
    clone = copy;
    line = copy->GetComponent<LineRenderer>();
    if (line) {
        line->startColor = line->endColor = Color{1, 0, 0, 1};
        line->startWidth = line->endWidth = kWidth;
    } else {
        Log::Warning("DrawLine: line template '{}' has no LineRenderer", original->name());
    }
    // Restarts the count, so the first AddPoint cuts the clone to one point and overwrites
    // whatever positions the template carried.
    i_index = 0;
}

void DrawLine::AddPoint(Vector3 at) {
    ++i_index;
    // The count grows before the write so that the slot exists: the third point sets it to 3 and
    // fills index 2.
    line->set_positionCount(i_index);
    line->SetPosition(i_index - 1, at);
}

}  // namespace Game
