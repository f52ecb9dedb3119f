#pragma once
// What a load reports back: the asset name it was asked for, the asset or the
// reason it failed, and the caller's own value, untouched.
#include <any>
#include <functional>
#include <string>

#include "framework/resource/Asset.h"

namespace framework {

using LoadAssetSuccess =
    std::function<void(const std::string& assetName, const Asset& asset, const std::any& userData)>;
using LoadAssetFailure =
    std::function<void(const std::string& assetName, const std::string& errorMessage, const std::any& userData)>;

struct LoadAssetCallbacks {
    LoadAssetSuccess success;
    LoadAssetFailure failure;
};

}  // namespace framework
