#pragma once
// A named layer of UI forms with a depth. Its forms are stacked, the newest or
// last refocused on top; every re-stacking tells each form its group depth and
// its place in the group.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroupHelper.h"

namespace framework {

class UIGroup {
public:
    UIGroup(std::string name, int depth, engine::GameObject* root, UIGroupHelper* helper);

    const std::string& name() const { return name_; }
    int depth() const { return depth_; }
    // Tells the helper and re-stacks the forms.
    void SetDepth(int depth);

    // Null once destroyed (the world is being torn down).
    engine::GameObject* root() const { return root_.get(); }
    UIGroupHelper* helper() const { return helper_.get(); }

    // Top first.
    const std::vector<UIForm*>& forms() const { return forms_; }
    int formCount() const { return int(forms_.size()); }
    UIForm* topForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    bool HasForm(const UIForm* form) const;

private:
    friend class UIManager;
    void AddOnTop(UIForm* form);
    void Remove(UIForm* form);
    void MoveToTop(UIForm* form);
    void Refresh();

    std::string name_;
    int depth_;
    engine::WeakRef<engine::GameObject> root_;
    engine::WeakRef<UIGroupHelper> helper_;
    std::vector<UIForm*> forms_;
};

}  // namespace framework
