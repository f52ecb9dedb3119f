#pragma once
// Entities: objects shown by id from a prefab, with a logic named by its
// component type, in named groups. Showing loads the prefab (on a later
// frame), makes a fresh instance and runs the logic's init and show steps;
// hiding runs its hide step and destroys the instance, so the same asset
// shown again starts afresh and the id is free at once.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"

namespace framework {

class Asset;
class EventBus;
class ResourceLoader;

class EntityManager {
public:
    EntityManager(ResourceLoader& resources, EventBus& events);
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // False (and a warning) for a name already used.
    bool AddEntityGroup(std::string name);
    EntityGroup* GetEntityGroup(std::string_view name) const;
    bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }

    // Fires ShowEntitySuccessEventArgs when shown, ShowEntityFailureEventArgs when
    // the prefab or the logic can not be had. An id already shown or loading, an
    // unknown group or logic type is an error line and nothing else.
    void ShowEntity(int id, std::string logicTypeName, std::string assetName, std::string groupName,
                    std::any userData = {}, int priority = 0);
    // A loading entity is cancelled and never shown.
    void HideEntity(int id, const std::any& userData = {});
    void HideAllLoadingEntities();
    void HideAllLoadedEntities(const std::any& userData = {});

    Entity* GetEntity(int id) const;
    bool HasEntity(int id) const { return GetEntity(id) != nullptr; }
    bool IsLoadingEntity(int id) const { return loading_.count(id) > 0; }
    std::vector<Entity*> GetAllLoadedEntities() const;
    int loadingCount() const { return int(loading_.size()); }

    void Update(float elapsed, float realElapsed);
    // Hides every entity as the program ends.
    void Shutdown();

private:
    struct Loading {
        uint64_t serial;
        std::string logicTypeName;
        std::string groupName;
        std::any userData;
    };

    void OnLoaded(int id, uint64_t serial, const Asset& asset);
    void OnLoadFailed(int id, uint64_t serial, const std::string& assetName, const std::string& error);
    void Fail(int id, const std::string& assetName, const Loading& l, const std::string& error);
    EntityLogic* AttachLogic(engine::GameObject& instance, const std::string& typeName) const;
    void Hide(int id, bool isShutdown, const std::any& userData);
    static void DestroyInstance(engine::GameObject* instance);
    std::vector<int> ShownIds() const;

    ResourceLoader& resources_;
    EventBus& events_;
    std::map<std::string, std::unique_ptr<EntityGroup>, std::less<>> groups_;
    std::map<int, Loading> loading_;
    std::map<int, std::unique_ptr<Entity>> shown_;
    uint64_t nextSerial_ = 1;
};

}  // namespace framework
