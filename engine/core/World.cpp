/*
 * Runs the life cycle of scene objects. roots_ owns the object trees, while components_ is a flat,
 * non-owning list that the update passes walk. Each registered component keeps its index there in
 * slot_, so destruction can null the entry without shifting the others in the middle of a pass.
 * Destroy only marks and queues; RunEndOfFrame makes the callbacks, frees the memory and then
 * closes the gaps. Copies are built as templates, so nothing in them wakes until the whole tree
 * and its references are in place.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

World::World() = default;

World::~World() {
    // Set first so that Activate wakes nothing while the handlers below run. All roots get their
    // callbacks before the first one is freed, so a handler can still reach objects in other
    // trees.
    tearingDown_ = true;
    sequences_.StopAll();
    for (auto& r : roots_) CallDestroy(*r);
    roots_.clear();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent, bool rect) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), rect, false));
    GameObject* raw = obj.get();
    // The object goes to the roots even when a parent is given, because SetParent takes a
    // parentless object out of the root list.
    AddRoot(std::move(obj));
    OnComponentAttached(raw->transform());
    raw->RefreshActiveInHierarchy(true);
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

// Nothing is registered or activated here, so the update passes never meet the object's
// components.
GameObject* World::CreateTemplate(std::string name, bool rect) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), rect, true));
    GameObject* raw = obj.get();
    AddRoot(std::move(obj));
    return raw;
}

// Gives up ownership to the caller, or returns null when the object is not a root; AddRoot ignores
// a null, so the two can be chained.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == obj; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void World::AddRoot(std::unique_ptr<GameObject> obj, int index) {
    if (!obj) return;
    // An index that is negative or past the end appends, which is what the default of -1 relies
    // on.
    if (index < 0 || index >= int(roots_.size())) roots_.push_back(std::move(obj));
    else roots_.insert(roots_.begin() + index, std::move(obj));
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Counts inactive objects and templates too, since it walks all of roots_ without a filter.
size_t World::objectCount() const {
    size_t n = 0;
    std::function<void(const GameObject&)> count = [&](const GameObject& o) {
        ++n;
        for (int i = 0; i < o.transform()->childCount(); ++i) count(*o.transform()->GetChild(i)->gameObject());
    };
    for (auto& r : roots_) count(*r);
    return n;
}

void World::OnComponentAttached(Component* c) {
    if (c->gameObject()->isTemplate()) return;
    c->slot_ = components_.size();
    components_.push_back(c);
    if (c->gameObject()->activeInHierarchy()) Activate(c);
}

void World::Activate(Component* c) {
    // Enabling a component of an inactive object wakes nothing: it wakes with its object.
    if (c->destroyPending_ || tearingDown_ || !c->gameObject()->activeInHierarchy()) return;
    // Awake runs once in a component's life, and even when the component is disabled; only
    // OnEnable depends on enabled_.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // The conditions are tested again because Awake may have disabled the component, deactivated
    // its object or asked for its destruction.
    if (c->enabled_ && !c->running_ && c->gameObject()->activeInHierarchy() && !c->destroyPending_) {
        c->running_ = true;
        c->OnEnable();
    }
}

void World::Deactivate(Component* c, bool stopSequences) {
    if (c->running_) {
        // Cleared before the callback, so a nested call from OnDisable does not run it a second
        // time.
        c->running_ = false;
        c->OnDisable();
    }
    if (stopSequences) sequences_.StopAllOwnedBy(c);
}

// ---- copies ----

GameObject* World::CopyTree(const GameObject& src, Transform* parent,
                            std::vector<std::pair<const GameObject*, GameObject*>>& map) {
    // While the template flag is set, OnComponentAttached ignores the copy's components. The rect
    // argument can be false because the transform is replaced by a clone just below.
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, src.name(), false, true));
    GameObject* copy = obj.get();
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    // The transform is copied whole (a RectTransform stays one).
    auto t = src.transform()->Clone();
    t->gameObject_ = copy;
    copy->transform_ = static_cast<Transform*>(t.get());
    copy->components_[0] = std::move(t);
    // Entry 0 is the transform, copied above. Components already marked for destruction are left
    // out.
    for (size_t i = 1; i < src.components_.size(); ++i)
        if (!src.components_[i]->destroyPending_) copy->Attach(src.components_[i]->Clone());
    map.emplace_back(&src, copy);
    if (parent) {
        copy->transform_->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        AddRoot(std::move(obj));
    }
    for (auto& child : src.transform()->children_) CopyTree(*child, copy->transform_, map);
    return copy;
}

namespace {
// Points references into the copied tree at the copies.
class RemapVisitor : public NullFieldVisitor {
public:
    using NullFieldVisitor::Field;
    explicit RemapVisitor(const std::vector<std::pair<const GameObject*, GameObject*>>& map) : map_(map) {}
    void Field(std::string_view, WeakRef<GameObject>& ref) override { Remap(ref); }
    void Field(std::string_view, std::vector<WeakRef<GameObject>>& refs) override {
        for (auto& r : refs) Remap(r);
    }

private:
    void Remap(WeakRef<GameObject>& ref) {
        // A reference to something outside the copied tree finds no match and keeps pointing at
        // the same object; a null one stays null.
        const GameObject* target = ref.get();
        for (auto& [from, to] : map_)
            if (from == target) { ref = WeakRef<GameObject>(to); return; }
    }
    const std::vector<std::pair<const GameObject*, GameObject*>>& map_;
};
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    GameObject* copy = CopyTree(original, nullptr, map);
    copy->set_name(original.name() + "(Clone)");
    // Remapping waits for the full map, as a reference may point to an object that was copied
    // later than the one holding it.
    RemapVisitor remap(map);
    for (auto& [from, to] : map)
        for (auto& c : to->components_) c->Reflect(remap);
    // Bring the copy to life: register its components, then place it, which wakes them.
    for (auto& [from, to] : map) {
        // Must be cleared before the call below, which returns early for a template's components.
        to->template_ = false;
        for (auto& c : to->components_) OnComponentAttached(c.get());
    }
    if (parent) copy->transform()->SetParent(parent, worldPositionStays);
    else copy->RefreshActiveInHierarchy(true);
    return copy;
}

// ---- destruction ----

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    // The whole subtree is marked at once, so the update passes skip it from now on although it is
    // freed only at the end of the frame. A later Destroy on one of its objects returns early.
    obj->ForEachInTree([](GameObject& o) {
        o.destroyPending_ = true;
        for (auto& c : o.components_) c->destroyPending_ = true;
    });
    pendingObjects_.emplace_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A transform cannot be destroyed on its own; destroy '{}' instead", c->name());
        return;
    }
    c->destroyPending_ = true;
    pendingComponents_.emplace_back(c);
}

// Goes from the object down to its children, and within an object calls OnDisable before
// OnDestroy. A component that never woke gets neither. The loops use indices and read the size
// again each time, so a list that grows in a callback does not invalidate them.
void World::CallDestroy(GameObject& obj) {
    obj.destroyPending_ = true;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        c->destroyPending_ = true;
        if (c->running_) {
            c->running_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        sequences_.StopAllOwnedBy(c);
        if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
        c->slot_ = SIZE_MAX;
    }
    obj.activeInHierarchy_ = false;
    for (size_t i = 0; i < obj.transform_->children_.size(); ++i) CallDestroy(*obj.transform_->children_[i]);
}

void World::FreeTree(GameObject* obj) {
    // The callbacks run while the owner still holds the object. The parent is read afterwards,
    // because a handler may have moved it.
    CallDestroy(*obj);
    Transform* parent = obj->transform()->parent();
    if (parent) {
        auto& sib = parent->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == obj; });
        if (it != sib.end()) sib.erase(it);
    } else {
        TakeRoot(obj).reset();
    }
}

void World::DestroyImmediate(GameObject* obj) {
    if (obj) FreeTree(obj);
}

void World::RunEndOfFrame() {
    sequences_.ResumeEndOfFrame();
    // Destroys asked for by OnDestroy handlers are carried out in the same pass.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The queue is moved into a local, so a Destroy made by a handler lands in the emptied
        // member and is picked up by the next turn of the loop.
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) FreeTree(o);
        // Objects go first: a queued component that was freed with its object then yields null
        // from its weak reference and is skipped.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject* owner = c->gameObject();
            if (c->running_) {
                c->running_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            sequences_.StopAllOwnedBy(c);
            if (c->slot_ < components_.size()) components_[c->slot_] = nullptr;
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
    }
    // Compacting waits until the end because it changes slots, which would make a running pass
    // skip components.
    CompactComponents();
}

// Keeps the order and updates each slot_ along with the move: from A, null, B, the entry B moves
// to index 1 and the list shrinks to two.
void World::CompactComponents() {
    size_t out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]) continue;
        components_[i]->slot_ = out;
        components_[out++] = components_[i];
    }
    components_.resize(out);
}

// ---- updates ----

template <class Fn>
void World::ForEachComponent(Fn fn) {
    const size_t count = components_.size();  // components added now start next frame
    // Walks by index because a callback may add components and make the vector reallocate. Entries
    // destroyed during the pass are null and are passed over.
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->running_ && !c->destroyPending_) fn(c);
    }
}

void World::RunStarts() {
    ForEachComponent([](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
}

void World::RunStartsAndUpdates() {
    RunStarts();
    ForEachComponent([](Component* c) {
        // A component that woke during the starts is in this pass's range but has not started, so
        // it waits for the next RunStarts.
        if (c->started_) c->Update();
    });
}

void World::RunFixedUpdates() {
    // A component that came to life since the last frame starts before its
    // first fixed step, or the fixed steps of its first frame would be lost.
    RunStarts();
    ForEachComponent([](Component* c) {
        if (c->started_) c->FixedUpdate();
    });
}

void World::RunLateUpdates() {
    ForEachComponent([](Component* c) {
        if (c->started_) c->LateUpdate();
    });
}

// With a slash left after the leading one, the first segment must name a root and the rest is
// followed down from it; roots of the same name are tried in turn until one leads to an active
// object. A plain name is searched depth first through all active objects.
GameObject* World::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view first = path.substr(0, slash);
        for (auto& r : roots_)
            if (!r->isTemplate() && r->name() == first)
                if (Transform* t = r->transform()->Find(path.substr(slash + 1)))
                    if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        return nullptr;
    }
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> search = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        if (o.name() == path) { found = &o; return true; }
        for (auto& c : o.transform()->children_)
            if (search(*c)) return true;
        return false;
    };
    for (auto& r : roots_)
        if (search(*r)) break;
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> search = [&](GameObject& o) {
        // Everything below an inactive object is inactive as well, so the whole branch can be
        // dropped.
        if (!o.activeInHierarchy()) return;
        if (o.tag() == tag) out.push_back(&o);
        for (auto& c : o.transform()->children_) search(*c);
    };
    for (auto& r : roots_) search(*r);
    return out;
}

// Returns the first match in tree order, parents before children and roots in list order.
GameObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
