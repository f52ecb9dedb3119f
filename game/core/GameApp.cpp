#include "game/core/GameApp.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backend/EngineFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "framework/Framework.h"
#include "framework/debug/DebugWindowSystem.h"
#include "framework/localization/Language.h"
#include "framework/settings/DataFolder.h"
#include "game/core/GameEntry.h"
#include "game/core/GameProcedures.h"
#include "game/core/JsonLocalizationHelper.h"
#include "game/games/MicrophoneInput.h"
#include "game/platform/Plantform.h"
#include "game/story/GameCamera.h"
#include "game/story/OrderLayerComponent.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/Donothing_Tips.h"

namespace Game {
namespace {

struct SoundGroupSetup {
    const char* name;
    int channels;
};
// Music has two channels so that new music fades in while the old fades out;
// the narrator curtain starts three spoken lines together.
constexpr SoundGroupSetup kSoundGroups[] = {{"Music", 2}, {"Sound", 8}, {"UISound", 4}, {"PlotSound", 4}};

struct UIGroupSetup {
    const char* name;
    int depth;
};
// The curtain covers the screens; the rest screen covers even the curtain,
// since a rest may begin while a scene is still behind it.
constexpr UIGroupSetup kUIGroups[] = {{"default", 0}, {"loading", 1}, {"alert", 2}};

constexpr const char* kEntityGroup = "default";
constexpr const char* kUIGroupHelper = "UGuiGroupHelper";
constexpr float kCameraZ = -10;
constexpr const char* kWindowTitle = "Little Friends' Picture Stories";

}  // namespace

GameApp::GameApp(Options options) {
    engine::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.windowTitle = kWindowTitle;
    engineOptions.width = options.width;
    engineOptions.height = options.height;
    engine_ = engine::CreateEngine(engineOptions);
    if (engine_->backend().headless()) engine::Screen::SetSize(options.width, options.height);
    engine::Random::Seed(options.seed);
    settingsFolder_ = framework::DataFolder::Resolve(kAppName, options.dataDir);
    framework_ = engine_->AddSystem<framework::Framework>(
        framework::FrameworkConfig{engine_->GetSystem<engine::AudioSystem>(), settingsFolder_});
    engine_->AddSystem<framework::DebugWindowSystem>(framework_->debugger());
    ConfigureFramework(options);
    BuildStartScene(options.host);
    StartProcedures();
}

GameApp::~GameApp() { Shutdown(); }

void GameApp::ConfigureFramework(const Options& options) {
    framework::Framework& fw = *framework_;
    fw.base().set_editorResourceMode(options.editorMode);
    fw.resources().roots().Add(options.assetsDir.empty() ? std::filesystem::path(STORY_SOURCE_ASSETS) : options.assetsDir);
    fw.resources().roots().Add(STORY_GENERATED_ASSETS);
    if (!options.lang.empty()) fw.localization().set_systemLanguage(framework::LanguageFromLocale(options.lang));
    JsonLocalizationHelper::Install(fw.localization());
    for (const SoundGroupSetup& g : kSoundGroups) fw.sound().AddSoundGroup(g.name, g.channels);
    fw.entities().AddEntityGroup(kEntityGroup);
}

void GameApp::BuildStartScene(HostPlatform host) {
    engine::World& world = engine_->world();
    for (const char* layer : OrderLayerComponent::kSortingLayers) engine::SortingLayers::Add(layer);

    // Scenes move the main camera by its local position (the clean-up puts it
    // back at the origin); the rig keeps it in front of the scene.
    engine::GameObject* rig = world.CreateGameObject("Main Camera Rig");
    rig->transform()->SetPosition({0, 0, kCameraZ});
    engine::GameObject* main = world.CreateGameObject("Main Camera", rig->transform());
    main->set_tag("MainCamera");
    // A soft sky where no scene is drawn: the curtain's snapshot of an empty
    // world (the start screen is all UI) shows this while it slides in.
    main->AddComponent<engine::Camera>()->backgroundColor = {0.62f, 0.84f, 0.97f, 1};
    main->AddComponent<engine::Physics2DRaycaster>();
    // Fits the view to the screen's aspect from the first frame on, as every scene expects.
    main->AddComponent<GameCamera>();

    engine::GameObject* uiCameraObject = world.CreateGameObject("UI Camera");
    uiCameraObject->set_tag(std::string(GameEntry::kUICameraTag));
    uiCameraObject->transform()->SetPosition({0, 0, kCameraZ});
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    uiCamera->draws = "ui";
    uiCamera->depth = 1;
    uiCamera->clearColor = false;

    engine::GameObject* uiRoot = world.CreateGameObject("UI Root", nullptr, true);
    uiRoot->AddComponent<engine::Canvas>()->set_worldCamera(uiCamera);
    uiRoot->AddComponent<engine::GraphicRaycaster>();
    framework::UIManager& ui = framework_->ui();
    ui.SetInstanceRoot(uiRoot->transform());
    ui.set_groupHelperTypeName(kUIGroupHelper);
    for (const UIGroupSetup& g : kUIGroups) ui.AddUIGroup(g.name, g.depth);

    engine::GameObject* entry = world.CreateGameObject("GameEntry");
    world.CreateGameObject(std::string(GameEntry::kUIObjectName), entry->transform());
    world.CreateGameObject(std::string(GameEntry::kSettingObjectName), entry->transform());
    entry->AddComponent<GameEntry>();
    entry->AddComponent<MicrophoneInput>();
    entry->AddComponent<CheckPlayTimes>();
    entry->AddComponent<Donothing_Tips>();
    entry->AddComponent<Plantform>()->sdk()->ConnectHost(host);
    entry_ = entry;
}

void GameApp::StartProcedures() {
    AddGameProcedures(framework_->procedures());
    framework_->procedures().Start(kEntranceProcedure);
}

void GameApp::Step() { engine_->Step(); }

void GameApp::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    framework_->Shutdown();
}

}  // namespace Game
