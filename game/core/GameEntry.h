#pragma once
// The component on the entry object of the start scene: the one place the
// game reaches the framework's services and its own services through, and the
// few fields that drive the flow between scenes. Any part of the game asks for
// a scene by writing ChangeSceneId; the running procedure's check acts on it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ParentSet.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace framework {
class BaseSettings;
class DataTableManager;
class DebugWindow;
class EntityManager;
class EventBus;
class Framework;
class LocalizationManager;
class ProcedureManager;
class ResourceLoader;
class SettingsStore;
class SoundManager;
class UIManager;
}  // namespace framework

namespace Game {

class CheckPlayTimes;
class Donothing_Tips;
class MicrophoneInput;
class Plantform;

// Stands for the framework services that the game never uses.
struct NoService;

class GameEntry : public engine::Component {
public:
    STORY_COMPONENT(GameEntry)
    GameEntry() = default;

    // Names of the objects of the start scene the game looks for.
    static constexpr std::string_view kUICameraTag = "UIcamera";
    static constexpr std::string_view kUIObjectName = "UI";            // child of the entry object
    static constexpr std::string_view kSettingObjectName = "Setting";  // child of the entry object

    // Service slots, filled by the start routine; null before it ran.
    static framework::BaseSettings* Base() { return slots_.base; }
    static NoService* Config() { return nullptr; }
    static NoService* DataNode() { return nullptr; }
    static framework::DataTableManager* DataTable() { return slots_.dataTable; }
    static framework::DebugWindow* Debugger() { return slots_.debugger; }
    static NoService* Download() { return nullptr; }
    static framework::EntityManager* Entity() { return slots_.entity; }
    static framework::EventBus* Event() { return slots_.event; }
    static NoService* Fsm() { return nullptr; }
    static framework::LocalizationManager* Localization() { return slots_.localization; }
    static NoService* ObjectPool() { return nullptr; }
    static framework::ProcedureManager* Procedure() { return slots_.procedure; }
    static framework::ResourceLoader* Resource() { return slots_.resource; }
    static framework::SettingsStore* Setting() { return slots_.setting; }
    static framework::SoundManager* Sound() { return slots_.sound; }
    static framework::UIManager* UI() { return slots_.ui; }
    static NoService* WebRequest() { return nullptr; }

    // The game's own services, on the entry object beside GameEntry.
    static MicrophoneInput* InputVoice() { return slots_.inputVoice.get(); }
    static CheckPlayTimes* PlayTimes() { return slots_.playTimes.get(); }
    static Donothing_Tips* Donothing_tips() { return slots_.donothingTips.get(); }
    static Plantform* plantform() { return slots_.plantform.get(); }

    // The objects the UI controller and the settings front sit on.
    static engine::GameObject* UIObject();
    static engine::GameObject* SettingObject();

    // The one instance, set first thing by the start routine.
    static GameEntry* init() { return init_.get(); }

    // Scene fields (through init). Without an entry (a screen run on its own,
    // or the game shut down) they read 0 or false and a write is logged and dropped.
    static bool ChangeScene() { return Read(&GameEntry::ChangeScene_); }
    static void set_ChangeScene(bool on) { Write(&GameEntry::ChangeScene_, on, "ChangeScene"); }
    static int NowSceneId() { return Read(&GameEntry::NowSceneId_); }
    static void set_NowSceneId(int id) { Write(&GameEntry::NowSceneId_, id, "NowSceneId"); }
    static int ChangeSceneId() { return Read(&GameEntry::ChangeSceneId_); }
    static void set_ChangeSceneId(int id) { Write(&GameEntry::ChangeSceneId_, id, "ChangeSceneId"); }
    static int loaduiType() { return Read(&GameEntry::loaduiType_); }
    static void set_loaduiType(int type) { Write(&GameEntry::loaduiType_, type, "loaduiType"); }
    static bool isDelScene() { return Read(&GameEntry::isDelScene_); }
    static void set_isDelScene(bool on) { Write(&GameEntry::isDelScene_, on, "isDelScene"); }
    static bool ChangeRest() { return Read(&GameEntry::ChangeRest_); }
    static void set_ChangeRest(bool on) { Write(&GameEntry::ChangeRest_, on, "ChangeRest"); }

    engine::Camera* mainCamera() const { return mainCamera_.get(); }
    engine::Camera* UICamera() const { return UICamera_.get(); }
    const std::vector<int>& SceneList() const { return SceneList_; }
    const ParentSet& ParentSetData() const { return ParentSetData_; }

    // Reads the stored parental values; on the first launch (stored play time
    // 0) or when `init` is false, stores and takes the given ones instead.
    void InitCommData(bool init, float playtimes, float resttiems);
    // The framework's language from the device's: any Chinese but the
    // traditional gives simplified Chinese, everything else English.
    void Set_Game_sel_lang();
    // AssetUtility::Lang from the framework's language: "zh" or "en".
    void Set_lang();
    // Tweens killed, main camera at the origin with the fitted size.
    void ReSetMainCamera();
    bool HasSceneID(int id) const;
    void Opendebug();
    // Sends the analytics event `key` (a token of Constant::AdjestEvent).
    void Adjust(std::string_view key);
    // The same, once per installation.
    void Adjust_user(std::string_view key);

protected:
    void Start() override;
    // While the debug window is open it shows the scene fields.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Slots {
        framework::BaseSettings* base = nullptr;
        framework::DataTableManager* dataTable = nullptr;
        framework::DebugWindow* debugger = nullptr;
        framework::EntityManager* entity = nullptr;
        framework::EventBus* event = nullptr;
        framework::LocalizationManager* localization = nullptr;
        framework::ProcedureManager* procedure = nullptr;
        framework::ResourceLoader* resource = nullptr;
        framework::SettingsStore* setting = nullptr;
        framework::SoundManager* sound = nullptr;
        framework::UIManager* ui = nullptr;
        engine::WeakRef<MicrophoneInput> inputVoice;
        engine::WeakRef<CheckPlayTimes> playTimes;
        engine::WeakRef<Donothing_Tips> donothingTips;
        engine::WeakRef<Plantform> plantform;
    };

    template <class T>
    static T Read(T GameEntry::*field) {
        const GameEntry* entry = init();
        return entry ? entry->*field : T{};
    }
    template <class T>
    static void Write(T GameEntry::*field, T value, std::string_view name) {
        if (GameEntry* entry = init())
            entry->*field = value;
        else
            LogDroppedWrite(name, int(value));
    }
    static void LogDroppedWrite(std::string_view field, int value);
    // The start screen and every chapter's story and mini-game.
    static std::vector<int> GameSceneIds();

    void FillServiceSlots(framework::Framework& fw);
    void FillGameSlots();
    void FixScreen();
    void TakeCameras();
    void CountLaunch();

    static Slots slots_;
    static inline engine::WeakRef<GameEntry> init_;

    engine::WeakRef<engine::Camera> mainCamera_;
    engine::WeakRef<engine::Camera> UICamera_;
    std::vector<int> SceneList_ = GameSceneIds();
    ParentSet ParentSetData_;
    bool ChangeScene_ = false;
    int NowSceneId_ = 0;
    int ChangeSceneId_ = 0;
    int loaduiType_ = 0;
    bool isDelScene_ = false;
    bool ChangeRest_ = false;
};

}  // namespace Game
