/*
 * Brings the game's services up when the entry object starts, and afterwards answers static calls
 * for them from anywhere. Start() fills the static slots first, because the language, settings,
 * sound and analytics steps after it reach their services through them. The slots belong to the
 * class, while the scene fields belong to the instance, which static code reaches through the weak
 * reference init_. OnDestroy() empties both, so later calls find null instead of services that may
 * be gone.
 */
#include "game/core/GameEntry.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/devices/DeviceScreen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "framework/Framework.h"
#include "game/core/AssetUtility.h"
#include "game/core/Chapters.h"
#include "game/core/Constant.h"
#include "game/core/SettingCon.h"
#include "game/core/SoundExtension.h"
#include "game/games/MicrophoneInput.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "game/story/GameCamera.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/SoundVolumes.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {

GameEntry::Slots GameEntry::slots_;

namespace {

// Looks the child up by name on each call and caches nothing. The result is null before Start(),
// after OnDestroy(), or when the entry has no such child, so callers must check it.
engine::GameObject* ChildOfEntry(std::string_view name) {
    GameEntry* entry = GameEntry::init();
    engine::Transform* child = entry ? entry->transform()->Find(name) : nullptr;
    return child ? child->gameObject() : nullptr;
}

}  // namespace

// Write() converts the value to int for this message, so a dropped bool shows as 0 or 1.
void GameEntry::LogDroppedWrite(std::string_view field, int value) {
    engine::Log::Warning("GameEntry: there is no game entry; {} = {} is dropped", field, value);
}

// Runs as the initialiser of SceneList_, so the list is complete before Start(). The start screen
// comes first, then a story and a game id for each chapter: two chapters give five ids. The home
// rooms are not added here.
std::vector<int> GameEntry::GameSceneIds() {
    std::vector<int> ids{SceneIds::kStartScreen};
    for (const Chapter& chapter : Chapter::All()) {
        ids.push_back(chapter.story.sceneId);
        ids.push_back(chapter.game.sceneId);
    }
    return ids;
}

engine::GameObject* GameEntry::UIObject() { return ChildOfEntry(kUIObjectName); }
engine::GameObject* GameEntry::SettingObject() { return ChildOfEntry(kSettingObjectName); }

void GameEntry::Start() {
    // Set before the framework check, so even when Start() gives up below, the scene fields can be
    // read and written; the service slots then stay null.
    init_ = this;
    auto* fw = engine::Engine::Current().GetSystem<framework::Framework>();
    if (!fw) {
        engine::Log::Error("GameEntry: the engine runs no framework; the game can not start");
        return;
    }
    // Must come before the steps below: Base() and Localization() are used without a null check.
    FillServiceSlots(*fw);
    FillGameSlots();
    // In editor resource mode the framework keeps the language it already has. Set_lang() runs in
    // both cases and must come second, as it derives the asset language from the framework's.
    if (!Base()->editorResourceMode()) Set_Game_sel_lang();
    Set_lang();
    engine::Log::Info("GameEntry.Base.EditorResourceMode:{}", Base()->editorResourceMode());
    FixScreen();
    TakeCameras();
    engine::Input::set_multiTouchEnabled(false);
    if (auto* screen = engine::DeviceScreen::current()) screen->SetSleepTimeout(engine::DeviceScreen::kNeverSleep);
    isDelScene_ = true;
    ChangeScene_ = false;
    ChangeRest_ = false;
    CountLaunch();
    // Passing true keeps stored parental values; the defaults count only when no play time is
    // stored.
    InitCommData(true, SettingCon::kDefaultPlayMinutes, SettingCon::kDefaultRestMinutes);
    SoundVolumes::ApplyStored();
    if (Base()->editorResourceMode()) Debugger()->set_activeWindow(true);
    Adjust(Constant::AdjestEvent::Quorvel_Event);
    Adjust_user(Constant::AdjestEvent::Quorvel_User);
    // The return check compares with the previous start, so this start's
    // time is stored only after it.
    SettingCon::init()->Adiust_7Day();
    SettingCon::init()->SetStartTime();
}

void GameEntry::OnDestroy() {
    // An entry that is no longer the current one must not clear slots that a later entry has
    // filled.
    if (init_.get() != this) return;
    init_.reset();
    // The framework slots are plain pointers that do not notice when their service is destroyed,
    // so they are reset by hand.
    slots_ = {};
    SoundExtension::ForgetMusic();
}

// Stores addresses only; the framework keeps ownership. Settings and sound are optional in a
// framework, so Setting() and Sound() can be null even after a successful start.
void GameEntry::FillServiceSlots(framework::Framework& fw) {
    slots_.base = &fw.base();
    slots_.dataTable = &fw.dataTables();
    slots_.debugger = &fw.debugger();
    slots_.entity = &fw.entities();
    slots_.event = &fw.events();
    slots_.localization = &fw.localization();
    slots_.procedure = &fw.procedures();
    slots_.resource = &fw.resources();
    slots_.setting = fw.hasSettings() ? &fw.settings() : nullptr;
    slots_.sound = fw.hasSound() ? &fw.sound() : nullptr;
    slots_.ui = &fw.ui();
}

// Finds only components on the same object as this one. A missing one leaves its slot null, and
// the weak references also read null once a component is destroyed.
void GameEntry::FillGameSlots() {
    slots_.inputVoice = GetComponent<MicrophoneInput>();
    slots_.playTimes = GetComponent<CheckPlayTimes>();
    slots_.donothingTips = GetComponent<Donothing_Tips>();
    slots_.plantform = GetComponent<Plantform>();
}

// Turns the screen to landscape at once, then lets it rotate between the two landscape sides only.
// Without a device screen there is nothing to set.
void GameEntry::FixScreen() {
    engine::DeviceScreen* screen = engine::DeviceScreen::current();
    if (!screen) return;
    using engine::ScreenOrientation;
    screen->SetOrientation(ScreenOrientation::LandscapeLeft);
    screen->SetAutorotate(ScreenOrientation::LandscapeLeft, true);
    screen->SetAutorotate(ScreenOrientation::LandscapeRight, true);
    screen->SetAutorotate(ScreenOrientation::Portrait, false);
    screen->SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
}

// A missing camera is logged but does not stop the start, so users of mainCamera() and UICamera()
// have to expect null.
void GameEntry::TakeCameras() {
    mainCamera_ = engine::Camera::main();
    engine::GameObject* ui = engine::Engine::Current().world().FindWithTag(kUICameraTag);
    UICamera_ = ui ? ui->GetComponent<engine::Camera>() : nullptr;
    if (!mainCamera_) engine::Log::Error("GameEntry: the start scene has no camera tagged 'MainCamera'");
    if (!UICamera_) engine::Log::Error("GameEntry: the start scene has no camera tagged '{}'", kUICameraTag);
}

// Logs the count from before this launch: with 4 stored, it logs 4 and stores 5.
void GameEntry::CountLaunch() {
    SettingCon* settings = SettingCon::init();
    const int launches = settings->gamenums();
    engine::Log::Info("游戏次数：{}", launches);
    settings->set_gamenums(launches + 1);
}

void GameEntry::InitCommData(bool init, float playtimes, float resttiems) {
    SettingCon* settings = SettingCon::init();
    ParentSet values{settings->ParentSets_playtimes(), settings->ParentSets_resttiems()};
    // The play time alone decides. With 30 and 10 stored and init true, both are kept; with 0 and
    // 10 stored, both are replaced, the rest time included.
    if (!init || values.Playtimes == 0) {
        settings->set_ParentSets_playtimes(playtimes);
        settings->set_ParentSets_resttiems(resttiems);
        values = {playtimes, resttiems};
    }
    ParentSetData_ = values;
}

void GameEntry::Set_Game_sel_lang() {
    framework::LocalizationManager* localization = Localization();
    const bool chinese = localization->systemLanguage() == framework::Language::ChineseSimplified;
    localization->set_language(chinese ? framework::Language::ChineseSimplified : framework::Language::English);
}

// Sets the value once and does not follow later changes, so it has to be called again whenever the
// framework's language changes.
void GameEntry::Set_lang() {
    const bool chinese = Localization()->language() == framework::Language::ChineseSimplified;
    AssetUtility::Lang = chinese ? "zh" : "en";
}

void GameEntry::ReSetMainCamera() {
    // Tweens go first, or one still running on the camera could move it again after the reset.
    // This ends every tween in the game, even when there is no main camera.
    engine::Tween::KillAll();
    engine::Camera* camera = mainCamera();
    if (!camera) {
        engine::Log::Warning("ReSetMainCamera: there is no main camera");
        return;
    }
    camera->orthographicSize = GameCamera::FittedSize();
    camera->transform()->SetLocalPosition({0, 0, 0});
}

bool GameEntry::HasSceneID(int id) const {
    return std::find(SceneList_.begin(), SceneList_.end(), id) != SceneList_.end();
}

void GameEntry::Opendebug() { Debugger()->Toggle(); }

void GameEntry::LateUpdate() {
    // The slot is null until Start() has filled it. Leaving early also saves building the strings
    // while the window is closed.
    framework::DebugWindow* debug = Debugger();
    if (!debug || !debug->activeWindow()) return;
    debug->SetValue("NowSceneId", std::to_string(NowSceneId_));
    debug->SetValue("ChangeSceneId", std::to_string(ChangeSceneId_));
    debug->SetValue("ChangeScene / ChangeRest", fmt::format("{} / {}", ChangeScene_, ChangeRest_));
    debug->SetValue("loaduiType", std::to_string(loaduiType_));
}

// Depends on the slot FillGameSlots() sets: an event sent before that, or with no platform
// component, is logged and lost, not queued.
void GameEntry::Adjust(std::string_view key) {
    Plantform* platform = plantform();
    if (!platform) {
        engine::Log::Warning("Analytics event '{}' not sent: there is no platform service", key);
        return;
    }
    platform->sdk()->AdjustEvent(std::string(key), "0");
}

// Goes through the settings because they remember what was sent. Without them the event is
// withheld, since nothing could stop it from going out again at the next launch.
void GameEntry::Adjust_user(std::string_view key) {
    SettingCon* settings = SettingCon::init();
    if (!settings) {
        engine::Log::Warning("Analytics event '{}' not sent: there is no settings store to remember it", key);
        return;
    }
    settings->ADjust_SendUser(key);
}

STORY_REGISTER_COMPONENT(GameEntry);

}  // namespace Game
