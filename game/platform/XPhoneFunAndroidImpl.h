#pragma once
// The bridge on Android: each operation calls its host method by name on the
// host activity. Without an activity (it could not be found) every call is
// skipped. The desktop's simulated Android host runs this same code with a
// simulated activity.
#include <memory>

#include "game/platform/HostActivity.h"
#include "game/platform/XPhoneFunImpl.h"

namespace Game {

class XPhoneFunAndroidImpl : public XPhoneFunImpl {
public:
    static constexpr const char* kExitConfirm = "showExitConfirm";
    static constexpr const char* kScanFile = "ScanFile";
    static constexpr const char* kAdjustEvent = "AdjustEvent";

    explicit XPhoneFunAndroidImpl(std::unique_ptr<HostActivity> activity) : PhoneOb(std::move(activity)) {}

    void ScanFile(const std::string& path) override;
    void AdjustEvent(const std::string& token, const std::string& money) override;
    void Quitgame() override;
    bool ReachesHost() const override { return PhoneOb != nullptr; }

    // The device's activity; null when it could not be found.
    static std::unique_ptr<HostActivity> DeviceActivity();

private:
    void CallHost(std::string_view method, const std::vector<std::string>& args);

    std::unique_ptr<HostActivity> PhoneOb;
};

}  // namespace Game
