#include "game/ui/CaptionBand.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/ui/PlotLines.h"
#include "game/ui/TalkingMouths.h"

namespace Game {
namespace {

// A deep plum, see-through enough to leave the scene showing, dark enough for white words.
constexpr engine::Color kBandColor{0.2f, 0.12f, 0.26f, 0.78f};

engine::RectTransform* RectOf(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

struct Box {
    float left, bottom, right, top;
};

// Where a UI rectangle lies in the band's canvas, in canvas units from its bottom-left corner.
Box InCanvas(const engine::RectTransform& rect, const engine::RectTransform& canvas, engine::Vector2 canvasSize) {
    engine::Vector3 area[4], corners[4];
    canvas.GetWorldCorners(area);
    rect.GetWorldCorners(corners);
    const float sx = canvasSize.x / (area[2].x - area[0].x), sy = canvasSize.y / (area[2].y - area[0].y);
    return {(corners[0].x - area[0].x) * sx, (corners[0].y - area[0].y) * sy, (corners[2].x - area[0].x) * sx,
            (corners[2].y - area[0].y) * sy};
}

// A line cut after each sentence's closing mark ("。", "！", "？", or ".", "!", "?" before a space).
std::vector<std::string> Sentences(const std::string& line) {
    static const std::string kWideEnds[] = {"。", "！", "？"};
    std::vector<std::string> out(1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (out.back().empty() && line[i] == ' ') continue;
        const auto wide = std::find_if(std::begin(kWideEnds), std::end(kWideEnds),
                                       [&](const std::string& end) { return line.compare(i, end.size(), end) == 0; });
        if (wide != std::end(kWideEnds)) {
            out.back() += *wide;
            i += wide->size() - 1;
            out.emplace_back();
            continue;
        }
        out.back() += line[i];
        const bool narrowEnd = std::string_view(".!?").find(line[i]) != std::string_view::npos;
        if (narrowEnd && (i + 1 == line.size() || line[i + 1] == ' ')) out.emplace_back();
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// The rows a line shows in: whole sentences together while they fit `widest`;
// a sentence wider than that is left for the text to wrap.
template <class Measure>
std::vector<std::string> RowsOf(const std::string& line, float widest, const Measure& measure) {
    std::vector<std::string> rows;
    for (const std::string& sentence : Sentences(line)) {
        // English sentences are joined by a space, Chinese ones (ending in a wide mark) by nothing.
        const bool spaced = static_cast<unsigned char>(sentence.back()) < 0x80;
        const std::string joined = rows.empty() ? sentence : rows.back() + (spaced ? " " : "") + sentence;
        if (!rows.empty() && measure(joined) <= widest)
            rows.back() = joined;
        else
            rows.push_back(sentence);
    }
    return rows;
}

// The width a row of `wide` units wraps in evenly within `widest`, so that no
// word is left alone on the last row (a little over the even share, for where
// the words break).
float BalancedWidth(float wide, float widest) {
    if (wide <= widest) return wide;
    const float rows = std::ceil(wide / widest);
    return std::min(widest, wide / rows + 1.5f * CaptionBand::kFontSize);
}

bool CaptionsOn() {
    SettingCon* settings = SettingCon::init();
    return !settings || settings->captions() != 0;
}

}  // namespace

void CaptionBand::Follow(int id, int serialId) {
    if (serialId == 0 || !engine::Engine::HasCurrent()) return;
    const PlotLine* line = PlotLines::Find(id);
    if (!line) return;
    CaptionBand* band = InWorld(engine::Engine::Current().world());
    band->sounding_.push_back({serialId, line->Speaker, line->Text(AssetUtility::Lang)});
    band->Refresh();
}

std::string CaptionBand::Shown() {
    CaptionBand* band = s_band.get();
    if (!band || !band->panel_ || !band->panel_->gameObject()->activeSelf()) return {};
    return band->shownWords_;
}

CaptionBand* CaptionBand::InWorld(engine::World& world) {
    if (CaptionBand* band = s_band.get()) return band;
    engine::GameObject* root = world.CreateGameObject(kObjectName, nullptr, true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;
    CaptionBand* band = root->AddComponent<CaptionBand>();
    band->Build(world);
    s_band = band;
    return band;
}

void CaptionBand::Build(engine::World& world) {
    engine::GameObject* panel = world.CreateGameObject("Band", transform(), true);
    engine::RectTransform* panelRect = RectOf(panel);
    panelRect->anchorMin = panelRect->anchorMax = panelRect->pivot = {0.5f, 0};
    auto* background = panel->AddComponent<engine::Image>();
    background->set_color(kBandColor);
    background->raycastTarget = false;  // taps go through to whatever is under the words

    engine::GameObject* words = world.CreateGameObject("Words", panel->transform(), true);
    engine::RectTransform* wordsRect = RectOf(words);
    wordsRect->StretchToParent();
    wordsRect->sizeDelta = {-2 * kPadding, -2 * kPadding};
    auto* text = words->AddComponent<engine::Text>();
    text->set_color(engine::Color::white());
    text->fontSize = kFontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->richText = false;
    text->raycastTarget = false;

    panel->SetActive(false);
    panel_ = panelRect;
    text_ = text;
}

void CaptionBand::LateUpdate() {
    if (sounding_.empty() && speaking_.empty()) return;
    DropSilent();
    std::set<std::string> speaking;
    for (const Sounding& s : sounding_) speaking.insert(s.speaker);
    std::set<std::string> stopped;
    std::set_difference(speaking_.begin(), speaking_.end(), speaking.begin(), speaking.end(),
                        std::inserter(stopped, stopped.end()));
    TalkingMouths::Pose(*gameObject()->world(), speaking, stopped, engine::Time::time());
    speaking_ = std::move(speaking);
    Refresh();
}

void CaptionBand::DropSilent() {
    framework::SoundManager* sound = GameEntry::Sound();
    std::erase_if(sounding_, [sound](const Sounding& s) {
        return !sound || !(sound->IsLoadingSound(s.serialId) || sound->IsPlayingSound(s.serialId));
    });
}

void CaptionBand::Refresh() {
    if (!panel_ || !text_) return;
    std::string words;
    if (CaptionsOn())
        for (const Sounding& s : sounding_) words += (words.empty() ? "" : "\n") + s.words;
    engine::GameObject* panel = panel_->gameObject();
    if (words.empty()) {
        panel->SetActive(false);
        return;
    }
    if (words != shownWords_ || !panel->activeSelf()) Layout(words);  // measuring text is dear: only new words
    // Buttons come and go while a line sounds, so the band finds its place every frame.
    panel_->anchoredPosition = {0, LowestFreeY(panel_->sizeDelta.x, panel_->sizeDelta.y)};
    panel->SetActive(true);
}

void CaptionBand::Layout(const std::string& words) {
    const float widest = gameObject()->GetComponent<engine::Canvas>()->size().x * kMaxWidthShare - 2 * kPadding;
    const auto measure = [this](const std::string& row) {
        text_->text = row;
        return text_->preferredWidth();
    };
    std::string shown;
    float width = 0;
    std::stringstream lines(words);
    for (std::string line; std::getline(lines, line);)
        for (const std::string& row : RowsOf(line, widest, measure)) {
            shown += (shown.empty() ? "" : "\n") + row;
            width = std::max(width, BalancedWidth(measure(row), widest));
        }
    text_->text = shown;
    shownWords_ = words;
    // Half a letter to spare: a row measured to the unit can still wrap its last word.
    width = std::min(width + 0.5f * kFontSize, widest) + 2 * kPadding;
    panel_->sizeDelta = {width, 0};  // the wrapped height follows from the width
    panel_->sizeDelta = {width, text_->preferredHeight() + 2 * kPadding};
}

// The lowest place for the band, from the screen's bottom, that leaves every usable button uncovered.
float CaptionBand::LowestFreeY(float width, float height) const {
    const engine::Vector2 screen = gameObject()->GetComponent<engine::Canvas>()->size();
    const auto* canvasRect = static_cast<const engine::RectTransform*>(transform());
    std::vector<Box> buttons;
    for (engine::Button* button : gameObject()->world()->FindObjectsOfType<engine::Button>()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
        if (rect && button->IsInteractable()) buttons.push_back(InCanvas(*rect, *canvasRect, screen));
    }
    const float left = (screen.x - width) / 2, right = (screen.x + width) / 2;
    float y = kMargin;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Box& b : buttons) {
            const bool overlaps = b.right > left && b.left < right && b.top > y && b.bottom < y + height;
            if (overlaps) {
                y = b.top + kMargin;
                moved = true;
            }
        }
    }
    return std::min(y, screen.y - height);
}

STORY_REGISTER_COMPONENT(CaptionBand);

}  // namespace Game
