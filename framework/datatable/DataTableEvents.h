#pragma once
// Fired by the data table service when a table has loaded, or could not be
// loaded or read. Both carry the table name and the caller's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace framework {

class LoadDataTableSuccessEventArgs : public GameEventArgs {
public:
    LoadDataTableSuccessEventArgs(std::string dataTableName, std::string dataTableAssetName, std::any userData)
        : dataTableName(std::move(dataTableName)),
          dataTableAssetName(std::move(dataTableAssetName)),
          userData(std::move(userData)) {}
    std::string dataTableName;
    std::string dataTableAssetName;
    std::any userData;
};

class LoadDataTableFailureEventArgs : public GameEventArgs {
public:
    LoadDataTableFailureEventArgs(std::string dataTableName, std::string dataTableAssetName, std::string errorMessage,
                                  std::any userData)
        : dataTableName(std::move(dataTableName)),
          dataTableAssetName(std::move(dataTableAssetName)),
          errorMessage(std::move(errorMessage)),
          userData(std::move(userData)) {}
    std::string dataTableName;
    std::string dataTableAssetName;
    std::string errorMessage;
    std::any userData;
};

}  // namespace framework
