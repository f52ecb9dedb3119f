/*
 * Takes an entity from request to destruction. ShowEntity checks the request, notes it in loading_
 * and starts the load; OnLoaded moves it to shown_, runs the init and show steps and fires the
 * success event, while both failing paths end in Fail. Hide undoes this in reverse. An id is in at
 * most one of the two maps, and user code called from here may change them, so entries are moved
 * out or looked up again around such calls.
 */
#include "framework/entity/EntityManager.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/entity/EntityEvents.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceLoader.h"

namespace framework {

EntityManager::EntityManager(ResourceLoader& resources, EventBus& events) : resources_(resources), events_(events) {}

bool EntityManager::AddEntityGroup(std::string name) {
    if (HasEntityGroup(name)) {
        engine::Log::Warning("Entity group '{}' already exists.", name);
        return false;
    }
    auto* root = engine::Engine::Current().world().CreateGameObject("Entity Group - " + name);
    groups_.emplace(name, std::make_unique<EntityGroup>(name, root));
    return true;
}

EntityGroup* EntityManager::GetEntityGroup(std::string_view name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

void EntityManager::ShowEntity(int id, std::string logicTypeName, std::string assetName, std::string groupName,
                               std::any userData, int priority) {
    if (HasEntity(id) || IsLoadingEntity(id)) {
        engine::Log::Error("Entity id '{}' is already {}.", id, HasEntity(id) ? "shown" : "loading");
        return;
    }
    if (!HasEntityGroup(groupName)) {
        engine::Log::Error("Entity group '{}' does not exist; entity '{}' is not shown.", groupName, id);
        return;
    }
    if (!engine::ComponentRegistry::Has(logicTypeName)) {
        engine::Log::Error("Entity logic type '{}' is not registered; entity '{}' is not shown.", logicTypeName, id);
        return;
    }
    // Tells apart two requests for one id. If id 7 is requested as serial 1, hidden and requested
    // again as serial 2, the first load finds serial 2 in loading_ and is dropped.
    const uint64_t serial = nextSerial_++;
    // Must be in place before the load starts, because the callbacks do nothing without a matching
    // entry.
    loading_[id] = {serial, std::move(logicTypeName), std::move(groupName), std::move(userData)};
    resources_.LoadAsset(
        std::move(assetName), AssetKind::Prefab,
        {[this, id, serial](const std::string&, const Asset& asset, const std::any&) { OnLoaded(id, serial, asset); },
         [this, id, serial](const std::string& name, const std::string& error, const std::any&) {
             OnLoadFailed(id, serial, name, error);
         }},
        {}, priority);
}

void EntityManager::OnLoaded(int id, uint64_t serial, const Asset& asset) {
    auto it = loading_.find(id);
    if (it == loading_.end() || it->second.serial != serial) return;  // hidden while loading
    // Moved out before the erase, since the group name, logic type and user data are needed to the
    // end of this method.
    const Loading l = std::move(it->second);
    loading_.erase(it);

    EntityGroup* group = GetEntityGroup(l.groupName);
    engine::GameObject* prefab = asset.prefab();
    // The group itself is not null: ShowEntity checked its name and groups are not removed. Its
    // object can be gone, though.
    if (!prefab || !group->root()) return Fail(id, asset.path(), l, "the prefab or the group object is gone");
    engine::GameObject* instance = engine::Instantiate(*prefab, group->root()->transform());
    EntityLogic* logic = AttachLogic(*instance, l.logicTypeName);
    if (!logic) {
        DestroyInstance(instance);
        return Fail(id, asset.path(), l, fmt::format("'{}' is not an entity logic", l.logicTypeName));
    }
    auto entity = std::make_unique<Entity>(id, asset.path(), group, instance, logic);
    Entity* raw = entity.get();
    // Listed and linked to its logic before the first step runs, so that OnInit can already use
    // entity() and find or hide itself by id.
    shown_[id] = std::move(entity);
    logic->entity_ = raw;
    // A step may hide the entity it belongs to; the steps after it are then skipped.
    logic->OnInit(l.userData);
    // The record may have been freed by the step, so raw is only compared here, not followed.
    if (GetEntity(id) != raw) return;
    logic->OnShow(l.userData);
    if (GetEntity(id) != raw) return;
    events_.FireNow(this, ShowEntitySuccessEventArgs(raw, l.userData));
}

void EntityManager::OnLoadFailed(int id, uint64_t serial, const std::string& assetName, const std::string& error) {
    auto it = loading_.find(id);
    if (it == loading_.end() || it->second.serial != serial) return;
    const Loading l = std::move(it->second);
    loading_.erase(it);
    Fail(id, assetName, l, error);
}

void EntityManager::Fail(int id, const std::string& assetName, const Loading& l, const std::string& error) {
    engine::Log::Error("Can not show entity '{}' from '{}': {}.", id, assetName, error);
    // The loading entry is already erased on every path to here, so a handler may request the same
    // id again at once.
    events_.FireNow(this, ShowEntityFailureEventArgs(id, assetName, l.groupName, error, l.userData));
}

// Uses a component of that type already on the prefab's instance, or else creates one. Null means
// the type is not an EntityLogic; the caller then destroys the instance.
EntityLogic* EntityManager::AttachLogic(engine::GameObject& instance, const std::string& typeName) const {
    if (auto* existing = instance.GetComponentByName(typeName)) return dynamic_cast<EntityLogic*>(existing);
    auto made = engine::ComponentRegistry::Create(typeName);
    // Checked before attaching, which also makes the static_cast below valid.
    if (!dynamic_cast<EntityLogic*>(made.get())) return nullptr;
    return static_cast<EntityLogic*>(instance.Attach(std::move(made)));
}

void EntityManager::HideEntity(int id, const std::any& userData) {
    // Erasing the entry is the whole cancellation: the load itself runs on, and its callback finds
    // no entry. No step runs and no event is fired.
    if (loading_.erase(id) > 0) return;
    if (!HasEntity(id)) {
        engine::Log::Warning("Entity '{}' is neither shown nor loading.", id);
        return;
    }
    Hide(id, false, userData);
}

void EntityManager::Hide(int id, bool isShutdown, const std::any& userData) {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    // Out of the list first, so that a hide step asking about this id sees it gone.
    std::unique_ptr<Entity> entity = std::move(it->second);
    shown_.erase(it);
    // Null if the component was destroyed from elsewhere; the steps are then skipped.
    if (EntityLogic* logic = entity->logic()) {
        logic->OnHide(isShutdown, userData);
        logic->OnRecycle();
        // The record is freed when this method returns, but the component lives until the end of
        // the frame and would otherwise keep a dangling pointer.
        logic->entity_ = nullptr;
    }
    if (engine::GameObject* instance = entity->gameObject()) DestroyInstance(instance);
}

void EntityManager::DestroyInstance(engine::GameObject* instance) {
    // Out of updates and drawing now; the destroy itself happens at the end of the frame.
    instance->SetActive(false);
    engine::Engine::Current().world().Destroy(instance);
}

void EntityManager::HideAllLoadingEntities() { loading_.clear(); }

void EntityManager::HideAllLoadedEntities(const std::any& userData) {
    // Walks a copy of the ids; Hide ignores one that an earlier hide step has already removed.
    for (int id : ShownIds()) Hide(id, false, userData);
}

Entity* EntityManager::GetEntity(int id) const {
    auto it = shown_.find(id);
    return it == shown_.end() ? nullptr : it->second.get();
}

// The pointers hold only until their entities are hidden.
std::vector<Entity*> EntityManager::GetAllLoadedEntities() const {
    std::vector<Entity*> out;
    for (auto& [id, e] : shown_) out.push_back(e.get());
    return out;
}

std::vector<int> EntityManager::ShownIds() const {
    std::vector<int> ids;
    for (auto& [id, e] : shown_) ids.push_back(id);
    return ids;
}

// By id, because a step may hide other entities while the list is walked.
void EntityManager::Update(float elapsed, float realElapsed) {
    // An entity shown during the walk is not in the copied list and gets its first update next
    // time; one hidden meanwhile is looked up as null and skipped.
    for (int id : ShownIds())
        if (Entity* e = GetEntity(id))
            if (EntityLogic* logic = e->logic()) logic->OnUpdate(elapsed, realElapsed);
}

void EntityManager::Shutdown() {
    // Loads that finish after this find no entry and show nothing.
    loading_.clear();
    for (int id : ShownIds()) Hide(id, true, {});
}

}  // namespace framework
