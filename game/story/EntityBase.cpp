/*
 * Decides which script drives a scene entity and puts it there. OnInit looks the entity's name up
 * in the chapter table, then among the home rooms, and attaches the script found. A chapter's
 * story is kept in the static Con, which OnHide uses to stop its sequences; a chapter's mini-game
 * is reported to analytics instead, and a home room does neither.
 */
#include "game/story/EntityBase.h"

#include <optional>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Analytics.h"
#include "game/core/Chapters.h"
#include "game/core/GameEntry.h"
#include "game/games/MicrophoneInput.h"

namespace Game {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// The scripts of the two home rooms, which belong to no chapter.
constexpr std::pair<std::string_view, std::string_view> kHomeRoomScripts[] = {
    {"scenemain", "Scene_Main"},
    {"scenemain_c", "Scene_Main_C"},
};

// The script an entity gets and, for a chapter's scene, whose story or mini-game it is.
struct SceneScript {
    std::string_view script;
    // Stays null for the home rooms, so check it before use. Otherwise it points into the chapter
    // table, which must outlive it.
    const Chapter* chapter = nullptr;
    bool story = false;
};

std::string_view WithoutCloneSuffix(std::string_view name) {
    // The length check comes first because a shorter name would make the subtraction wrap around.
    // "scene_b(Clone)" has 14 characters and loses the last 7, leaving "scene_b".
    if (name.size() >= kCloneSuffix.size() && name.substr(name.size() - kCloneSuffix.size()) == kCloneSuffix)
        name.remove_suffix(kCloneSuffix.size());
    return name;
}

std::optional<SceneScript> FindScript(std::string_view entityName) {
    const std::string_view name = WithoutCloneSuffix(entityName);
    for (const Chapter& chapter : Chapter::All()) {
        if (chapter.story.entity == name) return SceneScript{chapter.story.script, &chapter, true};
        if (chapter.game.entity == name) return SceneScript{chapter.game.script, &chapter, false};
    }
    for (const auto& [entity, script] : kHomeRoomScripts)
        if (entity == name) return SceneScript{script};
    return std::nullopt;
}

}  // namespace

std::string EntityBase::ScriptTypeFor(std::string_view entityName) {
    const std::optional<SceneScript> s = FindScript(entityName);
    return s ? std::string(s->script) : std::string();
}

void EntityBase::OnInit(const std::any&) {
    const std::string_view name = gameObject()->name();
    if (const std::optional<SceneScript> s = FindScript(name)) {
        engine::Component* script = AttachScript(std::string(s->script));
        // Con becomes null when the script could not be created or is not a StoryComm.
        if (s->story)
            Con = dynamic_cast<StoryComm*>(script);
        else if (s->chapter)
            Analytics::SendWithUser(s->chapter->enterGameEvent, s->chapter->enterGameUser);
    } else {
        engine::Log::Error("EntityBase: no scene script belongs to the entity '{}'", name);
    }
    // Done for every entity, whether or not a script was found.
    if (MicrophoneInput* microphone = GameEntry::InputVoice()) microphone->startLister = false;
}

engine::Component* EntityBase::AttachScript(const std::string& type) {
    // A script already on the object is reused, so it never gets a second one of the same type
    // from here.
    if (engine::Component* present = gameObject()->GetComponentByName(type)) return present;
    std::unique_ptr<engine::Component> script = engine::ComponentRegistry::Create(type);
    if (!script) {
        engine::Log::Error("EntityBase: the scene script '{}' is not part of this build; the scene stays still",
                           type);
        return nullptr;
    }
    // Ownership passes to the game object; the caller gets a plain pointer.
    return gameObject()->Attach(std::move(script));
}

void EntityBase::OnHide(bool, const std::any&) {
    // Con is a weak reference, so a story already destroyed is simply skipped.
    if (Con) Con->StopAllSequences();
}

STORY_REGISTER_COMPONENT(EntityBase);

}  // namespace Game
