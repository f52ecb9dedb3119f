/*
 * Builds a canvas with a full-size background and a centred message on it, and remembers its root
 * in a weak reference. IsShown reads that reference and Show checks it first, so repeated calls
 * build nothing more. The objects hang under each other: root, background, message.
 */
#include "game/ui/DamagedFilesScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace Game {
namespace {

// A calm sky blue with dark words: plain, but not an alarming error page for a child.
constexpr engine::Color kBackground{0.62f, 0.84f, 0.97f, 1};
constexpr engine::Color kWords{0.1f, 0.16f, 0.3f, 1};
constexpr int kFontSize = 44;
constexpr float kMargin = 80;

// Does not keep the screen alive: once the root is destroyed, IsShown turns false and Show can
// build it again.
engine::WeakRef<engine::GameObject> s_screen;

// The cast is unchecked, so the object must have a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

}  // namespace

bool DamagedFilesScreen::IsShown() { return bool(s_screen); }

void DamagedFilesScreen::Show() {
    // Without a current engine there is no world to build in, so the call does nothing.
    if (IsShown() || !engine::Engine::HasCurrent()) return;
    engine::Log::Error("The game's files are damaged; the damaged-files screen is shown.");
    engine::World& world = engine::Engine::Current().world();
    engine::GameObject* root = world.CreateGameObject(std::string(kObjectName), nullptr, true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* panel = world.CreateGameObject("Background", root->transform(), true);
    RectOf(panel)->StretchToParent();
    panel->AddComponent<engine::Image>()->set_color(kBackground);

    engine::GameObject* words = world.CreateGameObject("Message", panel->transform(), true);
    engine::RectTransform* wordsRect = RectOf(words);
    wordsRect->StretchToParent();
    // On a stretched rectangle sizeDelta is added to the parent's size: -160 leaves 80 units free
    // on each side.
    wordsRect->sizeDelta = {-2 * kMargin, -2 * kMargin};
    auto* text = words->AddComponent<engine::Text>();
    text->text = std::string(kMessage);
    text->set_color(kWords);
    text->fontSize = kFontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->richText = false;
    text->raycastTarget = false;
    s_screen = root;
}

}  // namespace Game
