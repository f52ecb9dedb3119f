#pragma once
// The logic of every scene entity. When the entity is made it puts the scene
// script the chapter table gives the entity on the entity's root ("scene_b"
// gets Scene_B, "scene_bgame" gets Scene_Bgame; the home rooms have their own
// two), reports a mini-game entered, and remembers a chapter story in Con, so
// that hiding the entity on a scene change stops the chapter's running plots.
#include <any>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "framework/entity/EntityLogic.h"
#include "game/story/StoryComm.h"

namespace Game {

class EntityBase : public framework::EntityLogic {
public:
    STORY_COMPONENT(EntityBase)
    EntityBase() = default;

    // The chapter story now shown; null in any other scene.
    static inline engine::WeakRef<StoryComm> Con;

    // The scene script's type for an entity's root name ("(Clone)" ignored); empty when none belongs to it.
    static std::string ScriptTypeFor(std::string_view entityName);

    void OnInit(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    engine::Component* AttachScript(const std::string& type);
};

}  // namespace Game
