/*
 * Runs one fruit from launch to the end of its glide. SetAni brings the item back to a clean state
 * and starts a tween along its lane's path, while Update watches the height the tween gives it and
 * marks a miss. The two share ishowtips, which SetAni clears and Update sets, so a miss is
 * reported once for each launch. The type has to be set before SetAni, which reads it to choose
 * the lane.
 */
#include "game/story/Fgameobj.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game {

STORY_REGISTER_COMPONENT(Fgameobj);

namespace {
constexpr float kScale = 0.8f;
constexpr int kPathResolution = 10;

// The left lane, top to bottom; the right lane mirrors it.
const engine::Vector2 kLeftLane[] = {{-6.15f, 0.64f},   {-6.38f, 0.05f},   {-6.48f, -0.39f}, {-6.2f, -0.9f},
                                     {-5.64f, -1.28f},  {-4.93f, -1.54f},  {-4.39f, -1.73f}, {-3.478f, -1.946f},
                                     {-2.491f, -2.05f}, {0, -2.06f},       {0, -10}};
}  // namespace

std::vector<engine::Vector3> Fgameobj::PathFor(int lane) {
    // Lane 1 keeps the table's x and lane 2 negates it: the first point (-6.15, 0.64) becomes
    // (6.15, 0.64). abs(side) leaves y alone for both and turns it to 0 for an unknown lane.
    const float side = lane == 1 ? 1.0f : lane == 2 ? -1.0f : 0.0f;
    std::vector<engine::Vector3> path;
    for (const engine::Vector2& p : kLeftLane) path.push_back({side * p.x, std::abs(side) * p.y, 0});
    return path;
}

void Fgameobj::Start() { ResetLook(); }

void Fgameobj::ResetLook() {
    transform()->SetLocalScale({kScale, kScale, kScale});
    if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) {
        engine::Color c = sprite->color();
        c.a = 1;
        sprite->set_color(c);
    }
}

void Fgameobj::SetShader(const char* shader) {
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) {
        engine::Log::Warning("Fgameobj on '{}': no sprite to set '{}' on", name(), shader);
        return;
    }
    sprite->material()->SetShader(shader);
}

void Fgameobj::SetAni() {
    ResetLook();
    // Counting down keeps the remaining indices right even if a destroyed child leaves the list at
    // once.
    for (int i = transform()->childCount() - 1; i >= 0; --i) engine::Destroy(transform()->GetChild(i)->gameObject());
    SetShader("Sprites/Default");
    ishowtips = false;
    const std::vector<engine::Vector3> path = PathFor(type);
    // A glide still running from an earlier launch would go on moving the item and hide it at its
    // own end.
    engine::Tween::KillTweensOf(transform());
    transform()->SetLocalPosition(path.front());
    gameObject()->SetActive(true);
    engine::Tween::DOLocalPath(transform(), path, kGlideSeconds, kPathResolution).SetEase(engine::Ease::Linear)
        .OnComplete([this] { gameObject()->SetActive(false); });
}

void Fgameobj::Update() {
    if (ishowtips || transform()->localPosition().y >= kMissedBelowY) return;
    ishowtips = true;
    if (FgameCon) FgameCon(gameObject(), kMissedTip);
    else engine::Log::Warning("Fgameobj on '{}': missed, but no game to show the tip", name());
    SetShader("Sprites/Gray");
}

void Fgameobj::Reflect(engine::FieldVisitor& v) { v.Field("type", type); }

}  // namespace Game
