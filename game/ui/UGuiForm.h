#pragma once
// The form logic every screen builds on. When a form is created it shows
// every text and picture in the game's language, gets a canvas that sorts on
// its own (remembering the order it was authored with), stretches over its
// group and takes taps. When its group is re-stacked, every canvas of the form
// moves by the same amount, so the spacing between them stays as authored.
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/UIFormLogic.h"

namespace engine {
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace Game {

class UGuiForm : public framework::UIFormLogic {
public:
    STORY_COMPONENT(UGuiForm)
    UGuiForm() = default;

    static constexpr int DepthFactor = 1;

    int OriginalDepth = 0;
    engine::Canvas* canvas() const { return m_CachedCanvas.get(); }

    void OnInit(const std::any& userData) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // The dictionary's text for `key` (the text's own content when `key` is
    // empty); a key the dictionary lacks leaves the text as written.
    static void LoadLangTextRes(engine::Text& text, std::string key);
    // The dictionary's picture for `key` (the image object's name when `key`
    // is empty), loaded and shown when it arrives; without one, or when the
    // load fails, the image keeps its own picture.
    static void LoadLangImgRes(engine::Image& image, std::string key);

private:
    void LocalizeContent();

    engine::WeakRef<engine::Canvas> m_CachedCanvas;
};

}  // namespace Game
