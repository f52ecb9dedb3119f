#pragma once
// Where things fall on the screen of a mini-game, for its asset test: the
// screen, the HUD's home button over it, and world rectangles as the camera
// shows them, all in pixels with (0, 0) at the bottom left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/game/story/SceneAssetFixture.h"

namespace game_screen {

inline engine::Rect ScreenRect() { return {0, 0, float(engine::Screen::width()), float(engine::Screen::height())}; }

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

// A box collider's world rectangle (of a box that is not turned).
inline engine::Rect WorldBox(const engine::BoxCollider2D& box) {
    const engine::Transform* t = box.gameObject()->transform();
    const engine::Vector3 a = t->TransformPoint({box.offset.x - box.size.x / 2, box.offset.y - box.size.y / 2, 0});
    const engine::Vector3 b = t->TransformPoint({box.offset.x + box.size.x / 2, box.offset.y + box.size.y / 2, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What an object's renderer draws, in the world.
inline engine::Rect BoundsOf(engine::GameObject* go) {
    auto* renderer = go->GetComponent<engine::Renderer>();
    EXPECT_NE(renderer, nullptr) << go->name();
    return renderer ? renderer->WorldBounds() : engine::Rect{};
}

inline engine::Rect OnScreen(const engine::Camera& camera, const engine::Rect& world) {
    const engine::Vector2 a = camera.WorldToScreenPoint({world.x, world.y, 0}).xy();
    const engine::Vector2 b = camera.WorldToScreenPoint({world.x + world.width, world.y + world.height, 0}).xy();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A top-level element of the story screen as it lies over a mini-game: the
// forms expand over 1280 x 720 and each element is placed from its anchor.
inline engine::Rect HudElementOnScreen(const std::string& name) {
    const nlohmann::json hud = nlohmann::json::parse(scene_test::AssetText("UI/Storyui.prefab"));
    for (const auto& child : hud["children"]) {
        if (child["name"] != name) continue;
        const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        const float unit = std::min(w / 1280.0f, h / 720.0f);
        const auto& t = child["transform"];
        const auto& anchor = t["anchorMin"];
        const auto& at = t["anchoredPosition"];
        const auto& size = t["sizeDelta"];
        const float cx = anchor[0].get<float>() * w + at[0].get<float>() * unit;
        const float cy = anchor[1].get<float>() * h + at[1].get<float>() * unit;
        const float sw = size[0].get<float>() * unit, sh = size[1].get<float>() * unit;
        return {cx - sw / 2, cy - sh / 2, sw, sh};
    }
    ADD_FAILURE() << "the HUD has no " << name;
    return {};
}

// The story screen's home button, the one button it keeps over every mini-game.
inline engine::Rect HomeButtonOnScreen() { return HudElementOnScreen("GameHome"); }

}  // namespace game_screen
