/*
 * Gives the game one interface to whichever host it runs on. The type and the implementation are
 * chosen together, at construction or in ConnectHost, and an operation is first recorded in
 * hostCalls_ and then passed to the implementation. SavePtoto joins the steps for a photo: it
 * writes the file, then asks for a scan, whose report comes back later through ScanFile_CallBack.
 */
#include "game/platform/XPhoneFun.h"

#include <chrono>
#include <ctime>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/settings/SettingsStore.h"
#include "game/core/Constant.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/platform/PhotoFile.h"
#include "game/platform/SimulatedHostActivity.h"
#include "game/platform/XPhoneFunAndroidImpl.h"
#include "game/platform/XPhoneFunDesktopImpl.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Game {
namespace {

XPhoneType RunningPlatform() {
#if defined(__ANDROID__)
    return XPhoneType::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return XPhoneType::iOS;
#else
    return XPhoneType::None;
#endif
}

// iOS gets the base class, whose operations do nothing, so callers can use the result without a
// null test.
std::unique_ptr<XPhoneFunImpl> ImplementationFor(XPhoneType type) {
    switch (type) {
        case XPhoneType::Android: return std::make_unique<XPhoneFunAndroidImpl>(XPhoneFunAndroidImpl::DeviceActivity());
        case XPhoneType::None: return std::make_unique<XPhoneFunDesktopImpl>();
        case XPhoneType::iOS: break;
    }
    return std::make_unique<XPhoneFunImpl>();
}

// The folder the settings live in stands for the app's persistent data path.
std::filesystem::path PersistentDataPath() {
    // On a device this path decides, by having "Android" in it, that PhotoFile::Folder uses the
    // shared storage. Without a settings store the working directory is used.
    const framework::SettingsStore* store = GameEntry::Setting();
    return store ? store->filePath().parent_path() : std::filesystem::path(".");
}

std::string PhotoName() {
    const auto now = engine::Time::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Milliseconds become hundredths by dropping the last digit: 567 gives 56. The seconds come
    // from the same clock reading, so both parts of the name belong to one moment.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return PhotoFile::NameAt(local, int(millis % 1000 / 10));
}

}  // namespace

// XPhoneType_ is declared before XPhoneUtils_ and so is set first; swapping the members would pass
// an unset type to ImplementationFor.
XPhoneFun::XPhoneFun() : XPhoneType_(RunningPlatform()), XPhoneUtils_(ImplementationFor(XPhoneType_)) {
    XPhoneUtils_->InitXPhone();
}

void XPhoneFun::ConnectHost(HostPlatform host) {
    if (host == HostPlatform::SimulatedAndroid) {
        XPhoneType_ = XPhoneType::Android;
        XPhoneUtils_ = std::make_unique<XPhoneFunAndroidImpl>(std::make_unique<SimulatedHostActivity>());
    } else {
        XPhoneType_ = RunningPlatform();
        XPhoneUtils_ = ImplementationFor(XPhoneType_);
    }
    XPhoneUtils_->InitXPhone();
}

void XPhoneFun::Record(std::string call, std::string key, std::string token, std::vector<std::string> args) {
    // The last value tells whether a host could take the call. The type alone is not enough:
    // set_xPhoneType can say Android while the desktop implementation is still in place, and an
    // Android implementation may have no activity.
    hostCalls_.Record({0, std::move(call), std::move(key), std::move(token), std::move(args),
                       XPhoneType_ == XPhoneType::Android && XPhoneUtils_->ReachesHost()});
}

void XPhoneFun::AdjustEvent(const std::string& token, const std::string& money) {
    if (token.empty()) return;
    Record(XPhoneFunAndroidImpl::kAdjustEvent, std::string(Constant::AdjestEvent::NameOf(token)), token,
           {token, money});
    // The event is already recorded at this point, so other platforms keep it in hostCalls_
    // without calling a host.
    if (XPhoneType_ != XPhoneType::Android) return;
    XPhoneUtils_->AdjustEvent(token, money);
}

void XPhoneFun::Quitgame() {
    Record(XPhoneFunAndroidImpl::kExitConfirm, "", "", {});
    XPhoneUtils_->Quitgame();
}

void XPhoneFun::ScanFile(const std::string& path) {
    Record(XPhoneFunAndroidImpl::kScanFile, path, "", {path});
    XPhoneUtils_->ScanFile(path);
}

std::string XPhoneFun::SavePtoto(const std::vector<uint8_t>& bytes) {
    const std::filesystem::path folder = PhotoFile::Folder(PersistentDataPath(), GameApp::kAppName);
    const std::filesystem::path file = PhotoFile::Write(folder, PhotoName(), bytes);
    // Nothing was written, so no scan is asked for; Write has logged the reason.
    if (file.empty()) return {};
    engine::Log::Info("The photo was saved as '{}'", file.string());
    ScanFile(file.string());
    return file.string();
}

void XPhoneFun::ScanFile_CallBack(const std::string& msg) {
    engine::Log::Info(" -- msg: {}", msg);
    if (CallBack_ScanFile) CallBack_ScanFile(msg);
}

STORY_REGISTER_COMPONENT(XPhoneFun);

}  // namespace Game
