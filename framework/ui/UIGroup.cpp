/*
 * Keeps a group's forms in a vector with the top form at the front and hands each its depth when
 * the stack is refreshed; callers that change the order call Refresh afterwards.
 */
#include "framework/ui/UIGroup.h"

#include <algorithm>

namespace framework {

UIGroup::UIGroup(std::string name, int depth, engine::GameObject* root, UIGroupHelper* helper)
    : name_(std::move(name)), depth_(depth), root_(root), helper_(helper) {
    if (helper) helper->SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
    depth_ = depth;
    if (UIGroupHelper* h = helper()) h->SetDepth(depth);
    Refresh();
}

bool UIGroup::HasForm(const UIForm* form) const {
    return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void UIGroup::AddOnTop(UIForm* form) { forms_.insert(forms_.begin(), form); }

void UIGroup::Remove(UIForm* form) { std::erase(forms_, form); }

// Removing first keeps the form from being listed twice.
void UIGroup::MoveToTop(UIForm* form) {
    Remove(form);
    AddOnTop(form);
}

void UIGroup::Refresh() {
    // A copy: a depth step may open or refocus forms of this group.
    const auto stack = forms_;
    // With three forms the front one gets 3 and the last one 1.
    int depth = int(stack.size());
    for (UIForm* form : stack) {
        if (UIFormLogic* logic = form->logic()) logic->OnDepthChanged(depth_, depth);
        form->depthInUIGroup_ = depth--;
    }
}

}  // namespace framework
