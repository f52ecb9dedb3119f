#pragma once
// Fired by the localization service when a dictionary has loaded and been
// read, or could not be. Both carry the dictionary name and the caller's user
// data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace framework {

class LoadDictionarySuccessEventArgs : public GameEventArgs {
public:
    LoadDictionarySuccessEventArgs(std::string dictionaryName, std::string dictionaryAssetName, std::any userData)
        : dictionaryName(std::move(dictionaryName)),
          dictionaryAssetName(std::move(dictionaryAssetName)),
          userData(std::move(userData)) {}
    std::string dictionaryName;
    std::string dictionaryAssetName;
    std::any userData;
};

class LoadDictionaryFailureEventArgs : public GameEventArgs {
public:
    LoadDictionaryFailureEventArgs(std::string dictionaryName, std::string dictionaryAssetName,
                                   std::string errorMessage, std::any userData)
        : dictionaryName(std::move(dictionaryName)),
          dictionaryAssetName(std::move(dictionaryAssetName)),
          errorMessage(std::move(errorMessage)),
          userData(std::move(userData)) {}
    std::string dictionaryName;
    std::string dictionaryAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace framework
