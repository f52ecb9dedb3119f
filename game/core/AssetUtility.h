#pragma once
// Where the game's assets live (the "Assets/Game/Res/..." paths the loader
// finds them by), the game's language code, and a few small helpers that
// several screens and scenes share.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/story/AniData.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace framework {
class Asset;
}

namespace Game {

class AssetUtility {
public:
    // "zh" or "en"; set once at start from the framework's language.
    static inline std::string Lang = "zh";
    static inline const std::string Sounds = "Assets/Game/Res/Audio/Sounds/";
    static inline const std::string PlotSounds = "Assets/Game/Res/Audio/PlotSounds/";

    static std::string GetDataTableAsset(std::string_view name, bool fromBytes);
    // The folder follows the framework's current language: "ChineseSimplified"
    // for simplified Chinese, "English" for anything else; always ".json".
    static std::string GetDictionaryAsset(std::string_view name, bool fromBytes);
    static std::string GetEntityAsset(std::string_view name);
    static std::string GetUIFormAsset(std::string_view name);
    static std::string Getstorydrawprefab(std::string_view name);
    static std::string EntityprefabRes(std::string_view name);
    static std::string Get_BaoRes();
    static std::string Get_XiongRes();
    static std::string Get_yangRes();
    static std::string Get_xueqiaoRes();
    // `name` carries its extension ("d09.jpg").
    static std::string images_plot(std::string_view name);
    static std::string images_food(std::string_view name);

    // A loaded picture as a sprite over the whole texture, pivot in the middle;
    // null for an asset that is no picture.
    static std::shared_ptr<engine::Sprite> text2dToSprite(const framework::Asset& asset);
    static std::shared_ptr<engine::Sprite> text2dToSprite(std::shared_ptr<engine::Texture> texture);

    // Renders `camera` once off-screen at the rectangle's size and returns the
    // pixels of `rect` as a new texture; the camera's own target is restored.
    static std::shared_ptr<engine::Texture> CaptureCamera(engine::Camera& camera, engine::Rect rect);

    // Whole seconds of the local wall clock since 1970-01-01; only differences count.
    static int64_t MudTimes();

    // Pins the objects of `animations[key]` to the bottom (top) edge of the
    // fitted camera: local y = 5 - fitted size (or its negative), x and z kept.
    static void ResetPos_bottom(const std::vector<int>& keys, const AniDataMap& animations);
    static void ResetPos_top(const std::vector<int>& keys, const AniDataMap& animations);

    // Underlines `text` with a child text of "_" characters stretched over it:
    // one and `count` more, or as many as fit its width when `count` <= 0.
    static void SetURLUnderLine(engine::Text& text, int count);
};

}  // namespace Game
