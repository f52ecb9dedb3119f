/*
 * Tells handlers how a show request ended, with the caller's user data either way. Success points
 * at the live entity, while failure carries only the id and texts, as there is no entity to point
 * at.
 */
#pragma once
// Fired by the entity manager when a shown entity is ready, or could not be shown.
#include <any>
#include <string>

#include "framework/entity/Entity.h"
#include "framework/event/GameEventArgs.h"

namespace framework {

class ShowEntitySuccessEventArgs : public GameEventArgs {
public:
    ShowEntitySuccessEventArgs(Entity* entity, std::any userData) : entity(entity), userData(std::move(userData)) {}
    // Owned by the entity manager and freed when the entity is hidden.
    Entity* entity;
    std::any userData;
};

class ShowEntityFailureEventArgs : public GameEventArgs {
public:
    ShowEntityFailureEventArgs(int entityId, std::string assetName, std::string groupName, std::string errorMessage,
                               std::any userData)
        : entityId(entityId),
          assetName(std::move(assetName)),
          groupName(std::move(groupName)),
          errorMessage(std::move(errorMessage)),
          userData(std::move(userData)) {}
    int entityId;
    std::string assetName;
    std::string groupName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace framework
