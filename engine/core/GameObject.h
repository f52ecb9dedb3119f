/*
 * Holds an object's components and answers searches for them by type, on the object itself, down
 * its subtree or up its parents. Two flags describe activity: one is the object's own setting, the
 * other is the cached result for its place in the tree, refreshed for a whole subtree before
 * components are told. Components waiting to be destroyed stay in the list, but the lookups pass
 * over them. The templates that walk the tree are defined after Transform.h is included, because
 * they need the full Transform type.
 */
#pragma once
// A named object in the world: a transform, components, a tag and an active flag.
// Objects are owned by the world (roots) or by their parent's transform.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    Transform* transform() const { return transform_; }
    World* world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Under an inactive parent this changes only the object's own flag; activeInHierarchy stays
    // false, so no component is notified.
    void SetActive(bool on);
    // A loaded prefab: never updated, drawn or hit; Instantiate makes live copies.
    bool isTemplate() const { return template_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // The component is constructed before it is attached, so gameObject() is still null inside
        // its constructor.
        return static_cast<T*>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    // Attaches a component made elsewhere (the prefab reader, Instantiate).
    Component* Attach(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        // The first match in order of attachment wins. The dynamic_cast lets T be a base class or
        // an interface such as Colored, not just the exact type.
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        // A component waiting to be destroyed does not count as present, so a new one is added
        // beside it.
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Compares the exact type name, so unlike GetComponent it does not find a derived type by its
    // base; null if nothing matches.
    Component* GetComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World* world, std::string name, bool rect, bool isTemplate);

    void RefreshActiveInHierarchy(bool parentActive);
    // Only updates flags and collects the objects whose state flipped. The list holds weak
    // references because a callback run later may destroy an object in it.
    void MarkActiveInHierarchy(bool parentActive, std::vector<WeakRef<GameObject>>& changed);
    void NotifyActiveChanged();
    void ForEachInTree(const std::function<void(GameObject&)>& fn);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // True only if the parent is active, activeSelf_ is set, and the object is neither a template
    // nor waiting to be destroyed. It starts false, so the first refresh that makes the object
    // active counts as a change.
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    // Not owning: it points at the component that the constructor puts first in components_.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object is skipped but its children are still visited. The search is depth first:
    // with children B and D, a match anywhere under B is returned before one on D.
    if (includeInactive || activeInHierarchy_)
        if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (auto* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_)
        for (auto* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        for (auto* t : transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object itself and does not look at active flags, so a match on an inactive
    // ancestor is returned too.
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
