#pragma once
// Everything in the running scene: the root objects (each owning its subtree),
// the components to update, the sequences and the destroys due at frame end.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active object at the root (or under `parent`). `rect` gives it a RectTransform.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool rect = false);
    // An object for a loaded asset: kept out of updates, drawing and hits.
    GameObject* CreateTemplate(std::string name, bool rect = false);
    // Copies the tree of `original`; the copy is named with " (Clone)" style suffix "(Clone)".
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    // Takes effect at the end of the frame.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Frees at once; for loaders and teardown, never from inside the object's own callbacks.
    void DestroyImmediate(GameObject* obj);

    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            if (!r->isTemplate())
                for (auto* c : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        for (auto& r : roots_)
            if (!r->isTemplate())
                if (auto* c = r->GetComponentInChildren<T>()) return c;
        return nullptr;
    }

    SequenceScheduler& sequences() { return sequences_; }

    // Frame steps, called by the engine in its order.
    void RunStartsAndUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void RunEndOfFrame();

    size_t objectCount() const;

    // Called by GameObject and Component; not for game code.
    void OnComponentAttached(Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c, bool stopSequences = true);

private:
    friend class Transform;
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    void AddRoot(std::unique_ptr<GameObject> obj, int index = -1);
    GameObject* CopyTree(const GameObject& src, Transform* parent, std::vector<std::pair<const GameObject*, GameObject*>>& map);
    void FreeTree(GameObject* obj);
    void CallDestroy(GameObject& obj);
    void CompactComponents();
    void RunStarts();
    template <class Fn>
    void ForEachComponent(Fn fn);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // every live component; null where destroyed
    std::vector<WeakRef<GameObject>> pendingObjects_;
    std::vector<WeakRef<Component>> pendingComponents_;
    SequenceScheduler sequences_;
    bool tearingDown_ = false;
};

}  // namespace engine
