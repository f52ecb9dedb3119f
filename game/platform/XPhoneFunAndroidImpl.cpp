/*
 * Turns the bridge's operations into named host calls with text arguments, all sent through
 * CallHost, which drops them when PhoneOb is null. DeviceActivity supplies the activity found
 * through JNI on Android builds and null on others.
 */
#include "game/platform/XPhoneFunAndroidImpl.h"

#if defined(__ANDROID__)
#include "game/platform/JniHostActivity.h"
#endif

namespace Game {

void XPhoneFunAndroidImpl::ScanFile(const std::string& path) { CallHost(kScanFile, {path}); }

void XPhoneFunAndroidImpl::AdjustEvent(const std::string& token, const std::string& money) {
    CallHost(kAdjustEvent, {token, money});
}

void XPhoneFunAndroidImpl::Quitgame() { CallHost(kExitConfirm, {}); }

void XPhoneFunAndroidImpl::CallHost(std::string_view method, const std::vector<std::string>& args) {
    if (PhoneOb) PhoneOb->Call(method, args);
}

std::unique_ptr<HostActivity> XPhoneFunAndroidImpl::DeviceActivity() {
#if defined(__ANDROID__)
    return JniHostActivity::FromPlayer();
#else
    return nullptr;
#endif
}

}  // namespace Game
