/*
 * Turns the debug window's lines into one text on a panel sized to fit them. Refresh is the only
 * entry: while the window is closed it hides what exists and builds nothing, and when open it
 * calls Build if one of the three weak references is empty, then writes text and height anew.
 */
#include "framework/debug/DebugWindowView.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "framework/debug/DebugWindow.h"

namespace framework {
namespace {

constexpr float kPanelWidth = 720;
constexpr float kPadding = 10;
// 18 * 1.3 = 23.4 units for a line.
constexpr float kLineHeight = DebugWindowView::kFontSize * 1.3f;

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

}  // namespace

void DebugWindowView::Build(engine::World& world) {
    engine::GameObject* root = world.CreateGameObject("DebugWindow", nullptr, true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;

    engine::GameObject* panel = world.CreateGameObject("Panel", root->transform(), true);
    engine::RectTransform* panelRect = Rect(panel);
    // Equal anchors and pivot at the top left make sizeDelta the panel's actual size, and it grows
    // downwards.
    panelRect->anchorMin = panelRect->anchorMax = panelRect->pivot = {0, 1};
    panelRect->anchoredPosition = {kPadding, -kPadding};
    auto* background = panel->AddComponent<engine::Image>();
    background->set_color({0, 0, 0, 0.65f});
    background->raycastTarget = false;

    engine::GameObject* label = world.CreateGameObject("Text", panel->transform(), true);
    engine::RectTransform* labelRect = Rect(label);
    labelRect->StretchToParent();
    // With stretched anchors sizeDelta is relative to the parent: 20 units less each way leaves a
    // margin of 10 around the text.
    labelRect->sizeDelta = {-2 * kPadding, -2 * kPadding};
    auto* text = label->AddComponent<engine::Text>();
    text->set_color({1, 1, 1, 1});
    text->fontSize = kFontSize;
    text->richText = false;  // log lines are shown as written
    text->wrap = false;
    text->raycastTarget = false;

    root_ = root;
    panel_ = panelRect;
    text_ = text;
}

void DebugWindowView::Refresh(const DebugWindow& window, engine::World& world) {
    if (!window.activeWindow()) {
        if (root_) root_->SetActive(false);
        return;
    }
    if (!root_ || !text_ || !panel_) Build(world);
    root_->SetActive(true);
    std::string joined;
    auto lines = window.Lines();
    for (const auto& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    text_->text = std::move(joined);
    // Ten lines give 10 * 23.4 + 20 = 254 units of height.
    panel_->sizeDelta = {kPanelWidth, lines.size() * kLineHeight + 2 * kPadding};
}

}  // namespace framework
