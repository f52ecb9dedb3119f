#pragma once
// The words of the spoken lines, written on screen while they sound: a band at
// the bottom in the game's language and font, over the scene and its screens
// but under the curtain, lifted above any button that stands in its way, and
// gone as soon as its line stops or is stopped. Lines that sound together show
// one under the other. The speakers' mouths move for as long as they speak.
// Parents can turn the words off (SettingCon::captions); the mouths still move.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace Game {

class CaptionBand : public engine::Component {
public:
    STORY_COMPONENT(CaptionBand)
    CaptionBand() = default;

    static constexpr const char* kObjectName = "Captions";
    // The screens of group "default" sort below 10, the curtain from 10 on.
    static constexpr int kSortingOrder = 9;
    // Canvas units of the 720-high screen: readable from a parent's seat.
    static constexpr int kFontSize = 40;
    static constexpr float kMaxWidthShare = 0.7f;  // of the screen's width
    static constexpr float kPadding = 18;
    static constexpr float kMargin = 14;  // from the screen's edge and from a button

    // Follows plot sound `id`, played as `serialId` (0: it did not play): its
    // words show and its speaker talks until the sound no longer plays.
    static void Follow(int id, int serialId);
    // The words on screen now, as their lines give them (the band may set them
    // in rows of its own), one line under the other; empty while the band is hidden.
    static std::string Shown();

protected:
    void LateUpdate() override;

private:
    struct Sounding {
        int serialId = 0;
        std::string speaker;
        std::string words;  // in the game's language when the line began
    };

    static CaptionBand* InWorld(engine::World& world);
    void Build(engine::World& world);
    void DropSilent();
    void Refresh();
    // Sets the words in rows that break between sentences where they can, and sizes the band around them.
    void Layout(const std::string& words);
    float LowestFreeY(float width, float height) const;

    std::vector<Sounding> sounding_;
    std::set<std::string> speaking_;
    engine::WeakRef<engine::RectTransform> panel_;
    engine::WeakRef<engine::Text> text_;
    std::string shownWords_;  // as the lines gave them, before they were set in rows
    static inline engine::WeakRef<CaptionBand> s_band;
};

}  // namespace Game
