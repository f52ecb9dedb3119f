/*
 * Builds asset paths from bare names and offers small helpers for sprites, camera captures, object
 * placement and underlined text. The path functions only format strings, so none of them checks
 * that the asset exists. The two reset functions share SetLocalY and pass it opposite offsets,
 * while the dictionary path depends on the language set at the time of the call.
 */
#include "game/core/AssetUtility.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/Asset.h"
#include "game/core/GameEntry.h"
#include "game/story/GameCamera.h"

namespace Game {
namespace {

constexpr const char* kUnderline = "_";

// Sets the local y of each keyed object, keeping x and z.
void SetLocalY(const std::vector<int>& keys, const AniDataMap& animations, float y, const char* caller) {
    for (int key : keys) {
        auto it = animations.find(key);
        engine::GameObject* obj = it == animations.end() ? nullptr : it->second.obj();
        // A key without an entry and an entry without an object are treated alike: a warning, and
        // the remaining keys are still moved.
        if (!obj) {
            engine::Log::Warning("{}: no animated object under key {}", caller, key);
            continue;
        }
        engine::Vector3 p = obj->transform()->localPosition();
        obj->transform()->SetLocalPosition({p.x, y, p.z});
    }
}

bool CurrentLanguageIsSimplifiedChinese() {
    const framework::LocalizationManager* localization = GameEntry::Localization();
    // Without a localization manager this is false, so the English folder is used.
    return localization && localization->language() == framework::Language::ChineseSimplified;
}

}  // namespace

// For example, the name Item gives Assets/Game/Res/DataTables/Item.bytes with fromBytes set and
// Item.txt in the same folder without it.
std::string AssetUtility::GetDataTableAsset(std::string_view name, bool fromBytes) {
    return fmt::format("Assets/Game/Res/DataTables/{}.{}", name, fromBytes ? "bytes" : "txt");
}

// Every language except simplified Chinese reads the English folder, and the extension is json
// whatever the unnamed flag says.
std::string AssetUtility::GetDictionaryAsset(std::string_view name, bool) {
    const char* folder = CurrentLanguageIsSimplifiedChinese() ? "ChineseSimplified" : "English";
    return fmt::format("Assets/Game/Res/Localization/{}/Dictionaries/{}.{}", folder, name, "json");
}

std::string AssetUtility::GetEntityAsset(std::string_view name) {
    return fmt::format("Assets/Game/Res/Scene/{}.prefab", name);
}

std::string AssetUtility::GetUIFormAsset(std::string_view name) {
    return fmt::format("Assets/Game/Res/UI/{}.prefab", name);
}

std::string AssetUtility::Getstorydrawprefab(std::string_view name) {
    return fmt::format("Assets/Game/Res/UI/storydrawprefab/NewDraw/{}.prefab", name);
}

std::string AssetUtility::EntityprefabRes(std::string_view name) {
    return fmt::format("Assets/Game/Res/Entityprefab/{}.prefab", name);
}

std::string AssetUtility::Get_BaoRes() { return EntityprefabRes("bao"); }
std::string AssetUtility::Get_XiongRes() { return EntityprefabRes("xiong"); }
std::string AssetUtility::Get_yangRes() { return EntityprefabRes("yang"); }
std::string AssetUtility::Get_xueqiaoRes() { return EntityprefabRes("xueqiao"); }

// Nothing is appended to the name, unlike the prefab paths, so any extension has to come with it.
std::string AssetUtility::images_plot(std::string_view name) {
    return fmt::format("Assets/Game/Res/images/images_plot/{}", name);
}

std::string AssetUtility::images_food(std::string_view name) {
    return fmt::format("Assets/Game/Res/images/food/{}", name);
}

std::shared_ptr<engine::Sprite> AssetUtility::text2dToSprite(const framework::Asset& asset) {
    return text2dToSprite(asset.texture());
}

std::shared_ptr<engine::Sprite> AssetUtility::text2dToSprite(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return nullptr;
    const engine::Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

std::shared_ptr<engine::Texture> AssetUtility::CaptureCamera(engine::Camera& camera, engine::Rect rect) {
    // The cast drops fractions, so 120.9 becomes 120, and a width or height below 1 is raised to 1
    // to keep the target from being empty.
    const int width = std::max(1, int(rect.width));
    const int height = std::max(1, int(rect.height));
    engine::RenderTexture target(width, height);
    engine::RenderTexture* previous = camera.targetTexture;
    camera.targetTexture = &target;
    camera.Render();
    // The target is a local object, so the camera must not keep pointing at it after the capture.
    camera.targetTexture = previous;
    auto shot = std::make_shared<engine::Texture>(width, height);
    shot->ReadPixels(target, {int(rect.x), int(rect.y), width, height}, 0, 0);
    shot->Apply();
    return shot;
}

int64_t AssetUtility::MudTimes() {
    return std::chrono::duration_cast<std::chrono::seconds>(engine::Time::now().time_since_epoch()).count();
}

// If the fitted size is 2 above the design size, the objects go to y = -2, and ResetPos_top puts
// its own at 2.
void AssetUtility::ResetPos_bottom(const std::vector<int>& keys, const AniDataMap& animations) {
    SetLocalY(keys, animations, GameCamera::kDesignSize - GameCamera::FittedSize(), "ResetPos_bottom");
}

void AssetUtility::ResetPos_top(const std::vector<int>& keys, const AniDataMap& animations) {
    SetLocalY(keys, animations, -(GameCamera::kDesignSize - GameCamera::FittedSize()), "ResetPos_top");
}

void AssetUtility::SetURLUnderLine(engine::Text& text, int count) {
    engine::GameObject* clone = engine::Instantiate(*text.gameObject(), text.transform());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(clone->transform())) rect->StretchToParent();
    clone->transform()->SetLocalScale({1, 1, 1});
    auto* underline = clone->GetComponent<engine::Text>();
    underline->text = kUnderline;
    if (count <= 0) {
        const float one = underline->preferredWidth();
        // A text 200 wide and an underscore 8 wide give 25; a zero width gives 0 instead of
        // dividing by it.
        count = one > 0 ? int(std::lround(text.preferredWidth() / one)) : 0;
    }
    for (int i = 0; i < count; ++i) underline->text += kUnderline;
}

}  // namespace Game
