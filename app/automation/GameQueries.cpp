/*
 * Answers lookups on the live game by walking the framework's UI groups and loaded entities anew
 * on each call; nothing is cached here. Form names are turned into asset paths before the UI is
 * asked, and asset paths are cut back to short names for the answers. An object list lookup first
 * finds the owner's root object, then indexes its list, and reports what failed through `error`.
 */
#include "app/automation/GameQueries.h"

#include <fmt/format.h>

#include <filesystem>

#include "app/automation/ObjectList.h"
#include "engine/core/GameObject.h"
#include "framework/Framework.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "game/core/AssetUtility.h"

namespace automation {
namespace {

// The scene's owner word is tested first, so it is never looked up as a form name. A null return
// comes with `error` set.
engine::GameObject* ListOwner(framework::Framework& fw, std::string_view owner, std::string& error) {
    if (owner == GameQueries::kSceneOwner) {
        framework::Entity* scene = GameQueries::ShownSceneEntity(fw);
        if (!scene || !scene->gameObject()) error = "no scene entity is shown";
        return scene ? scene->gameObject() : nullptr;
    }
    engine::GameObject* form = GameQueries::FormObject(fw, owner);
    if (!form) error = fmt::format("the form '{}' was never opened", owner);
    return form;
}

}  // namespace

std::string GameQueries::ShortAssetName(std::string_view assetName) {
    // Only the last extension goes: "UI/a.b.prefab" gives "a.b".
    return std::filesystem::path(assetName).stem().string();
}

std::map<std::string, std::vector<std::string>> GameQueries::VisibleForms(framework::Framework& fw) {
    std::map<std::string, std::vector<std::string>> byGroup;
    for (framework::UIGroup* group : fw.ui().GetAllUIGroups()) {
        // Indexing the map creates the entry, so a group without visible forms still appears, with
        // an empty list.
        auto& visible = byGroup[group->name()];
        for (framework::UIForm* form : group->forms())
            if (form->visible()) visible.push_back(ShortAssetName(form->assetName()));
    }
    return byGroup;
}

bool GameQueries::IsFormVisible(framework::Framework& fw, std::string_view formName) {
    framework::UIForm* form = fw.ui().GetUIForm(Game::AssetUtility::GetUIFormAsset(formName));
    return form && form->visible();
}

engine::GameObject* GameQueries::FormObject(framework::Framework& fw, std::string_view formName) {
    framework::UIForm* form = fw.ui().GetUIForm(Game::AssetUtility::GetUIFormAsset(formName));
    return form ? form->gameObject() : nullptr;
}

framework::Entity* GameQueries::ShownSceneEntity(framework::Framework& fw) {
    // The first match wins; an entity without a group is passed over before its name is read.
    for (framework::Entity* entity : fw.entities().GetAllLoadedEntities())
        if (entity->group() && entity->group()->name() == kSceneEntityGroup) return entity;
    return nullptr;
}

engine::GameObject* GameQueries::ListedObject(framework::Framework& fw, std::string_view owner, int index,
                                              std::string& error) {
    engine::GameObject* root = ListOwner(fw, owner, error);
    if (!root) return nullptr;
    const std::vector<engine::GameObject*> list = ObjectList::Of(*root);
    // With three entries, 0 to 2 pass, while -1 and 3 are errors.
    if (index < 0 || index >= int(list.size())) {
        error = fmt::format("'{}' has no object list entry {} (it has {})", owner, index, list.size());
        return nullptr;
    }
    // A slot within range can still hold null, which gets its own message.
    if (!list[size_t(index)]) error = fmt::format("entry {} of the object list of '{}' is empty", index, owner);
    return list[size_t(index)];
}

}  // namespace automation
