#pragma once
// The UI manager's record of one form instance: its serial id, its asset,
// its group and place in it, its object and its logic.
#include <string>

#include "engine/core/GameObject.h"
#include "framework/ui/UIFormLogic.h"

namespace framework {

class UIGroup;

class UIForm {
public:
    UIForm(int serialId, std::string assetName, UIGroup* group, engine::GameObject* instance, UIFormLogic* logic)
        : serialId_(serialId), assetName_(std::move(assetName)), group_(group), instance_(instance), logic_(logic) {}

    int serialId() const { return serialId_; }
    const std::string& assetName() const { return assetName_; }
    UIGroup* group() const { return group_; }
    // 1 for the bottom form of the group, the group's form count for the top one.
    int depthInUIGroup() const { return depthInUIGroup_; }
    // Null once the instance is destroyed.
    engine::GameObject* gameObject() const { return instance_.get(); }
    UIFormLogic* logic() const { return logic_.get(); }
    bool visible() const { return logic() && logic()->visible(); }

private:
    friend class UIGroup;
    int serialId_;
    std::string assetName_;
    UIGroup* group_;
    int depthInUIGroup_ = 0;
    engine::WeakRef<engine::GameObject> instance_;
    engine::WeakRef<UIFormLogic> logic_;
};

}  // namespace framework
