/*
 * Prepares a form for display and keeps its canvases in the right drawing order. Creation swaps
 * texts and pictures for localized ones, then records the sorting order the form's canvas was
 * authored with. Each later depth change uses that record to work out one shift for the form's
 * canvases. Pictures may arrive after creation has finished, because all but the shape pictures
 * are loaded through a callback.
 */
#include "game/ui/UGuiForm.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/ui/UGuiGroupHelper.h"

namespace Game {

STORY_REGISTER_COMPONENT(UGuiForm);

namespace {
constexpr std::string_view kNoKey = "<NoKey>";

void EraseAll(std::string& s, std::string_view what) {
    // The search resumes at the same position because the rest of the string has moved down into
    // it. The searched text must not be empty, or the loop would never end.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

void UGuiForm::OnInit(const std::any& userData) {
    UIFormLogic::OnInit(userData);
    LocalizeContent();
    m_CachedCanvas = gameObject()->GetOrAddComponent<engine::Canvas>();
    m_CachedCanvas->overrideSorting = true;
    // Has to be read before the first depth change, which overwrites the canvas's order.
    OriginalDepth = m_CachedCanvas->sortingOrder;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->StretchToParent();
    gameObject()->GetOrAddComponent<engine::GraphicRaycaster>();
}

void UGuiForm::LocalizeContent() {
    for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true))
        if (!text->text.empty()) LoadLangTextRes(*text, "");
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
        if (image->sprite()) LoadLangImgRes(*image, "");
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    // Until OnInit has run there is no canvas and no authored order to shift from.
    if (!m_CachedCanvas) return;
    const int oldDepth = m_CachedCanvas->sortingOrder;
    // With group depth 2, form depth 3 and an authored order of 5, the first shift is 20 + 3 - 5 +
    // 5 = 23, which takes the form's canvas to 28. The same depths again give 20 + 3 - 28 + 5 = 0,
    // so repeated calls do not add up.
    const int shift =
        UGuiGroupHelper::DepthFactor * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + OriginalDepth;
    for (engine::Canvas* canvas : gameObject()->GetComponentsInChildren<engine::Canvas>(true))
        canvas->sortingOrder += shift;
}

void UGuiForm::LoadLangTextRes(engine::Text& text, std::string key) {
    framework::LocalizationManager* localization = GameEntry::Localization();
    if (!localization) {
        engine::Log::Warning("Text '{}' is not localized: there is no localization service.", text.name());
        return;
    }
    if (key.empty()) key = text.text;
    std::string shown = localization->GetString(key);
    // The marker is cut out before the test, so a result made of nothing else counts as empty and
    // the text stays unchanged.
    EraseAll(shown, kNoKey);
    if (!shown.empty()) text.text = std::move(shown);
}

void UGuiForm::LoadLangImgRes(engine::Image& image, std::string key) {
    framework::LocalizationManager* localization = GameEntry::Localization();
    framework::ResourceLoader* resource = GameEntry::Resource();
    if (!localization || !resource) {
        engine::Log::Warning("Image '{}' is not localized: there is no localization or asset service.", image.name());
        return;
    }
    if (key.empty()) key = image.name();
    const std::string path = localization->GetImage(key);
    if (path.empty()) return;
    if (path.ends_with(".json")) {  // a shape picture, read as prefabs read theirs
        if (auto sprite = engine::Sprite::Load(path)) image.set_sprite(std::move(sprite));
        return;
    }
    // The load can finish after the image is gone, so the callback holds a weak reference and
    // tests it before use.
    engine::WeakRef<engine::Image> target(&image);
    resource->LoadAsset(path, framework::AssetKind::Image,
                        {[target](const std::string&, const framework::Asset& asset, const std::any&) {
                             auto sprite = AssetUtility::text2dToSprite(asset);
                             if (target && sprite) target->set_sprite(std::move(sprite));
                         },
                         {}});
}

}  // namespace Game
