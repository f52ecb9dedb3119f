/*
 * Gathers the game's state into one JSON object, reading only. Of starts with the procedure and
 * lets SceneFields add the scene fields to the same object before the rest is filled in; Settings
 * makes an object of its own, which Of places under "settings". What is not there yet is reported
 * as null and its key stays, so a reader finds the same top-level keys before and after the entry
 * object has started.
 */
#include "app/automation/StateReport.h"

#include "app/automation/GameQueries.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "framework/Framework.h"
#include "framework/entity/Entity.h"
#include "framework/settings/SettingsStore.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"

namespace automation {
namespace {

using Json = nlohmann::json;

// Takes the object over and gives it back with five keys added. A field added to one branch must
// be added to the other as well, or the key would come and go with the entry object.
Json SceneFields(Json state) {
    if (!Game::GameEntry::init()) {
        for (const char* field : {"NowSceneId", "ChangeSceneId", "ChangeScene", "ChangeRest", "loaduiType"})
            state[field] = nullptr;
        return state;
    }
    state["NowSceneId"] = Game::GameEntry::NowSceneId();
    state["ChangeSceneId"] = Game::GameEntry::ChangeSceneId();
    state["ChangeScene"] = Game::GameEntry::ChangeScene();
    state["ChangeRest"] = Game::GameEntry::ChangeRest();
    state["loaduiType"] = Game::GameEntry::loaduiType();
    return state;
}

// Null when no scene entity is shown; the name is shortened just as SceneLabel does it.
Json ShownEntity(framework::Framework& fw) {
    framework::Entity* scene = GameQueries::ShownSceneEntity(fw);
    return scene ? Json(GameQueries::ShortAssetName(scene->assetName())) : Json(nullptr);
}

}  // namespace

Json StateReport::Of(Game::GameApp& app) {
    framework::Framework& fw = app.framework();
    const std::string& procedure = fw.procedures().currentName();
    // An empty name means no procedure to report and becomes null, not an empty string.
    Json state = {{"procedure", procedure.empty() ? Json(nullptr) : Json(procedure)}};
    state = SceneFields(std::move(state));
    state["lang"] = Game::AssetUtility::Lang;
    state["forms"] = GameQueries::VisibleForms(fw);
    state["entity"] = ShownEntity(fw);
    state["time"] = app.engine().time().time;
    state["screen"] = {{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
    state["settings"] = Settings();
    return state;
}

// Needs the entry object, its settings store and SettingCon. Any of them missing makes the whole
// answer null, never a partly filled object.
Json StateReport::Settings() {
    if (!Game::GameEntry::init() || !Game::GameEntry::Setting()) return nullptr;
    const Game::SettingCon* s = Game::SettingCon::init();
    if (!s) return nullptr;
    // The last two fields are read from this store by their key, the others through SettingCon's
    // getters. The pointer was tested above, so it can be dereferenced here.
    const framework::SettingsStore& store = *Game::GameEntry::Setting();
    return {
        {"gamenums", s->gamenums()},
        {"isnewplayer", s->isNewPlayer()},
        {"storyastate", s->storyastate()},
        {"storybstate", s->storybstate()},
        {"storycstate", s->storycstate()},
        {"storydstate", s->storydstate()},
        {"storyestate", s->storyestate()},
        {"storyfstate", s->storyfstate()},
        {"storyFtoAstate", s->storyFtoAstate()},
        {"storyoverToA", s->storyoverToA()},
        {"ParentSets_playtimes", s->ParentSets_playtimes()},
        {"ParentSets_resttiems", s->ParentSets_resttiems()},
        {"agree_PrivacyPolicy", s->agree_PrivacyPolicy()},
        {"volume_music", s->volume_music()},
        {"volume_sound", s->volume_sound()},
        {"volume_voice", s->volume_voice()},
        {"ajdustdata", store.GetString("ajdustdata")},
        {"lastgametime", store.GetString("lastgametime")},
    };
}

}  // namespace automation
