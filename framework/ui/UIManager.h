#pragma once
// UI forms in named groups. A form is made the first time its asset is
// opened: the prefab is loaded (on a later frame), instantiated under its
// group's object, and its logic initialised and opened. Opening the same
// asset again while that instance exists brings the same instance to the top
// of its group and opens it again; closing hides it and leaves it in its group.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"

namespace framework {

class Asset;
class EventBus;
class ResourceLoader;

class UIManager {
public:
    UIManager(ResourceLoader& resources, EventBus& events);
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The object the groups live under (the game's UI canvas). Without one the
    // manager makes a canvas at the root of the world, drawn by the UI camera.
    void SetInstanceRoot(engine::Transform* root);
    engine::Transform* instanceRoot();
    // The registered component type put on every new group's object.
    void set_groupHelperTypeName(std::string name) { groupHelperTypeName_ = std::move(name); }

    // False (and a warning) for a name already used.
    bool AddUIGroup(std::string name, int depth = 0);
    UIGroup* GetUIGroup(std::string_view name) const;
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    // Every group, in the order they were added.
    std::vector<UIGroup*> GetAllUIGroups() const;

    // The form's serial id, or 0 (and an error) for an unknown group. The logic
    // is the form logic on the prefab's root, or else a new component of
    // `logicTypeName`. Fires OpenUIFormSuccessEventArgs or OpenUIFormFailureEventArgs.
    int OpenUIForm(std::string assetName, std::string groupName, std::any userData = {}, std::string logicTypeName = {},
                   int priority = 0);
    // Runs the form's close step; it stays in its group. A form still loading is cancelled.
    void CloseUIForm(UIForm* form, const std::any& userData = {});
    void CloseUIForm(int serialId, const std::any& userData = {});
    // Brings the form to the top of its group.
    void RefocusUIForm(UIForm* form, const std::any& userData = {});

    UIForm* GetUIForm(std::string_view assetName) const;
    UIForm* GetUIForm(int serialId) const;
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    bool IsLoadingUIForm(std::string_view assetName) const;
    bool IsLoadingUIForm(int serialId) const { return loading_.count(serialId) > 0; }
    std::vector<UIForm*> GetAllLoadedUIForms() const;

    // Updates the open forms, group by group.
    void Update(float elapsed, float realElapsed);
    // Closes every open form as the program ends.
    void Shutdown();

private:
    struct Loading {
        std::string assetName;
        std::string groupName;
        std::string logicTypeName;
        std::any userData;
    };

    void OnLoaded(int serialId, const Asset& asset);
    void OnLoadFailed(int serialId, const std::string& error);
    void Fail(int serialId, const Loading& l, const std::string& error);
    UIFormLogic* FindOrAttachLogic(engine::GameObject& instance, const std::string& typeName) const;
    UIGroupHelper* AttachGroupHelper(engine::GameObject& root) const;
    void ReopenUIForm(UIForm* form, const std::any& userData);
    void RemoveDestroyedForms();

    ResourceLoader& resources_;
    EventBus& events_;
    engine::WeakRef<engine::Transform> instanceRoot_;
    std::string groupHelperTypeName_ = std::string(UIGroupHelper::kTypeName);
    std::vector<std::unique_ptr<UIGroup>> groups_;
    std::map<int, Loading> loading_;
    std::map<int, std::unique_ptr<UIForm>> forms_;
    int nextSerialId_ = 1;
};

}  // namespace framework
