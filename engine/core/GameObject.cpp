#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name, bool rect, bool isTemplate)
    : world_(world), name_(std::move(name)), template_(isTemplate) {
    std::unique_ptr<Component> t(rect ? static_cast<Component*>(new RectTransform) : new Transform);
    transform_ = static_cast<Transform*>(t.get());
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    Kill();
    // Children go first (they live in the transform), then the other components.
    transform_->children_.clear();
    for (auto& c : components_) c->Kill();
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (world_) world_->OnComponentAttached(raw);
    return raw;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && c->TypeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    const Transform* p = transform_->parent();
    RefreshActiveInHierarchy(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // The whole subtree takes its new state before any callback runs, so that a
    // component waking (a controller collecting its parts in Awake) or going to
    // sleep sees the objects below it as they now are.
    std::vector<WeakRef<GameObject>> changed;
    MarkActiveInHierarchy(parentActive, changed);
    for (auto& ref : changed)
        if (GameObject* o = ref.get()) o->NotifyActiveChanged();
}

void GameObject::MarkActiveInHierarchy(bool parentActive, std::vector<WeakRef<GameObject>>& changed) {
    const bool now = parentActive && activeSelf_ && !template_ && !destroyPending_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.emplace_back(this);
    }
    for (auto& child : transform_->children_) child->MarkActiveInHierarchy(activeInHierarchy_, changed);
}

void GameObject::NotifyActiveChanged() {
    // By index: a callback may add components. Each one is told the state the
    // object has now, as a callback may have flipped it back.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (activeInHierarchy_) world_->Activate(c);
        else world_->Deactivate(c);
    }
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    for (size_t i = 0; i < transform_->children_.size(); ++i) transform_->children_[i]->ForEachInTree(fn);
}

}  // namespace engine
