#pragma once
// Fired by the UI manager when a form has been created and opened, or could not be.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"
#include "framework/ui/UIForm.h"

namespace framework {

class OpenUIFormSuccessEventArgs : public GameEventArgs {
public:
    OpenUIFormSuccessEventArgs(UIForm* form, std::any userData) : form(form), userData(std::move(userData)) {}
    UIForm* form;
    std::any userData;
};

class OpenUIFormFailureEventArgs : public GameEventArgs {
public:
    OpenUIFormFailureEventArgs(int serialId, std::string assetName, std::string groupName, std::string errorMessage,
                               std::any userData)
        : serialId(serialId),
          assetName(std::move(assetName)),
          groupName(std::move(groupName)),
          errorMessage(std::move(errorMessage)),
          userData(std::move(userData)) {}
    int serialId;
    std::string assetName;
    std::string groupName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace framework
