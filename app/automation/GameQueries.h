#pragma once
// Questions about the running game that the driver, its reports and the
// self-playing player ask: which forms show, which scene entity is shown, an
// object of a form's or the scene's object list.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {
class Entity;
class Framework;
class UIForm;
}  // namespace framework

namespace automation {

class GameQueries {
public:
    // The group the scene entities are shown in.
    static constexpr const char* kSceneEntityGroup = "default";

    // "Startui" for "Assets/Game/Res/UI/Startui.prefab": the name the game opens it by.
    static std::string ShortAssetName(std::string_view assetName);
    // The visible forms of every group by their short names, top first; every
    // group the game made is there, empty or not.
    static std::map<std::string, std::vector<std::string>> VisibleForms(framework::Framework& fw);
    static bool IsFormVisible(framework::Framework& fw, std::string_view formName);
    // The form's instance (open or closed), or null when it was never made.
    static engine::GameObject* FormObject(framework::Framework& fw, std::string_view formName);
    // The scene entity shown now, or null.
    static framework::Entity* ShownSceneEntity(framework::Framework& fw);
    // Entry `index` of the object list of a form or of the shown scene ("scene");
    // null, with `error` set, when there is no such entry.
    static engine::GameObject* ListedObject(framework::Framework& fw, std::string_view owner, int index,
                                            std::string& error);
    static constexpr std::string_view kSceneOwner = "scene";
};

}  // namespace automation
