#pragma once
// The bridge to the native host activity: its exit confirmation, the gallery
// scan of a saved photo and the analytics events, all called by method name.
// Every call is kept in hostCalls(), whether a host took it or not.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/platform/HostCalls.h"
#include "game/platform/XPhoneFunImpl.h"

namespace Game {

enum class XPhoneType { None = 0, Android = 1, iOS = 2 };

// The host the bridge talks to: this machine's own, or on the desktop a
// simulated Android device that takes every call as a device would.
enum class HostPlatform { Native, SimulatedAndroid };

class XPhoneFun : public engine::Component {
public:
    STORY_COMPONENT(XPhoneFun)
    XPhoneFun();

    XPhoneType xPhoneType() const { return XPhoneType_; }
    // The desktop standing in for a device (a simulated host, a test) says which one.
    void set_xPhoneType(XPhoneType type) { XPhoneType_ = type; }
    XPhoneFunImpl& XPhoneUtils() { return *XPhoneUtils_; }
    // Replaces the platform and its implementation.
    void ConnectHost(HostPlatform host);
    // Called when the host reports a finished gallery scan; the game sets none.
    std::function<void(const std::string&)> CallBack_ScanFile;

    // Nothing for an empty token; the host is called only on Android.
    void AdjustEvent(const std::string& token, const std::string& money);
    void Quitgame();
    void ScanFile(const std::string& path);
    // Writes a PNG into the photo folder and asks for a gallery scan.
    // Returns the file written, empty when it could not be written.
    std::string SavePtoto(const std::vector<uint8_t>& bytes);
    // The host's report of a gallery scan.
    void ScanFile_CallBack(const std::string& msg);

    const HostCalls& hostCalls() const { return hostCalls_; }

private:
    void Record(std::string call, std::string key, std::string token, std::vector<std::string> args);

    XPhoneType XPhoneType_ = XPhoneType::None;
    std::unique_ptr<XPhoneFunImpl> XPhoneUtils_;
    HostCalls hostCalls_;
};

}  // namespace Game
