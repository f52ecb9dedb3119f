#pragma once
// Fired by the sound service when a sound has started, or could not be
// loaded or given a channel. Both carry the sound's serial id, its asset path
// and the caller's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace framework {

class PlaySoundSuccessEventArgs : public GameEventArgs {
public:
    PlaySoundSuccessEventArgs(int serialId, std::string soundAssetName, std::any userData)
        : serialId(serialId), soundAssetName(std::move(soundAssetName)), userData(std::move(userData)) {}
    int serialId;
    std::string soundAssetName;
    std::any userData;
};

class PlaySoundFailureEventArgs : public GameEventArgs {
public:
    PlaySoundFailureEventArgs(int serialId, std::string soundAssetName, std::string soundGroupName,
                              std::string errorMessage, std::any userData)
        : serialId(serialId),
          soundAssetName(std::move(soundAssetName)),
          soundGroupName(std::move(soundGroupName)),
          errorMessage(std::move(errorMessage)),
          userData(std::move(userData)) {}
    int serialId;
    std::string soundAssetName;
    std::string soundGroupName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace framework
