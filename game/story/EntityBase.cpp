#include "game/story/EntityBase.h"

#include <array>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"
#include "game/games/MicrophoneInput.h"

namespace Game {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

struct SceneScript {
    std::string_view entity;
    std::string_view script;
    bool chapter;
    // Sent when a mini-game is entered; empty for the other scenes.
    std::string_view enterEvent;
    std::string_view enterUser;
};

namespace Events = Constant::AdjestEvent;

constexpr std::array<SceneScript, 14> kScripts{{
    {"scene_a", "Scene_A", true, {}, {}},
    {"scene_b", "Scene_B", true, {}, {}},
    {"scene_c", "Scene_C", true, {}, {}},
    {"scene_d", "Scene_D", true, {}, {}},
    {"scene_e", "Scene_E", true, {}, {}},
    {"scene_f", "Scene_F", true, {}, {}},
    {"scene_agame", "Scene_Agame", false, Events::EntergameA1_Event, Events::EntergameA1_User},
    {"scene_bgame", "Scene_Bgame", false, Events::EntergameB1_Event, Events::EntergameB1_User},
    {"scene_cgame", "Scene_Cgame", false, Events::EntergameC1_Event, Events::EntergameC1_User},
    {"scene_dgame", "Scene_Dgame", false, Events::EntergameD1_Event, Events::EntergameD1_User},
    {"scene_egame", "Scene_Egame", false, Events::EntergameE1_Event, Events::EntergameE1_User},
    {"scene_fgame", "Scene_Fgame", false, Events::EntergameF1_Event, Events::EntergameF1_User},
    {"scenemain", "Scene_Main", false, {}, {}},
    {"scenemain_c", "Scene_Main_C", false, {}, {}},
}};

std::string_view WithoutCloneSuffix(std::string_view name) {
    if (name.size() >= kCloneSuffix.size() && name.substr(name.size() - kCloneSuffix.size()) == kCloneSuffix)
        name.remove_suffix(kCloneSuffix.size());
    return name;
}

const SceneScript* FindScript(std::string_view entityName) {
    const std::string_view name = WithoutCloneSuffix(entityName);
    for (const SceneScript& s : kScripts)
        if (s.entity == name) return &s;
    return nullptr;
}

void SendEnterEvents(const SceneScript& s) {
    if (s.enterEvent.empty()) return;
    GameEntry* entry = GameEntry::init();
    if (!entry) {
        engine::Log::Warning("EntityBase: '{}' not reported, there is no game entry", s.entity);
        return;
    }
    entry->Adjust(s.enterEvent);
    entry->Adjust_user(s.enterUser);
}

}  // namespace

std::string EntityBase::ScriptTypeFor(std::string_view entityName) {
    const SceneScript* s = FindScript(entityName);
    return s ? std::string(s->script) : std::string();
}

void EntityBase::OnInit(const std::any&) {
    const std::string_view name = gameObject()->name();
    if (const SceneScript* s = FindScript(name)) {
        engine::Component* script = AttachScript(std::string(s->script));
        if (s->chapter) Con = dynamic_cast<StoryComm*>(script);
        SendEnterEvents(*s);
    } else {
        engine::Log::Error("EntityBase: no scene script belongs to the entity '{}'", name);
    }
    if (MicrophoneInput* microphone = GameEntry::InputVoice()) microphone->startLister = false;
}

engine::Component* EntityBase::AttachScript(const std::string& type) {
    if (engine::Component* present = gameObject()->GetComponentByName(type)) return present;
    std::unique_ptr<engine::Component> script = engine::ComponentRegistry::Create(type);
    if (!script) {
        engine::Log::Error("EntityBase: the scene script '{}' is not part of this build; the scene stays still",
                           type);
        return nullptr;
    }
    return gameObject()->Attach(std::move(script));
}

void EntityBase::OnHide(bool, const std::any&) {
    if (Con) Con->StopAllSequences();
}

STORY_REGISTER_COMPONENT(EntityBase);

}  // namespace Game
