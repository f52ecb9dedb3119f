#include "game/platform/XPhoneFun.h"

#include <fmt/chrono.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/settings/SettingsStore.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"

namespace Game {
namespace {

XPhoneType RunningPlatform() {
#if defined(__ANDROID__)
    return XPhoneType::Android;
#else
    return XPhoneType::None;
#endif
}

// The persistent data path up to its first "Android" (the shared storage on
// a device); on the desktop, where it has none, the whole path.
std::filesystem::path ScreenshotFolder() {
    const framework::SettingsStore* store = GameEntry::Setting();
    std::string base = store ? store->filePath().parent_path().string() : std::string(".");
    const size_t android = base.find("Android");
    if (android != std::string::npos) base.resize(android);
    return std::filesystem::path(base + "/Pictures/Screenshots");
}

// "yyyyMMddmmssff": no hour, so two photos an hour apart can share a name.
std::string PhotoFileName() {
    const auto now = engine::Time::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    return fmt::format("{:%Y%m%d%M%S}{:02}.png", local, hundredths);
}

}  // namespace

XPhoneFun::XPhoneFun() : XPhoneType_(RunningPlatform()), XPhoneUtils_(std::make_unique<XPhoneFunImpl>()) {
    XPhoneUtils_->InitXPhone();
}

void XPhoneFun::AdjustEvent(const std::string& token, const std::string& money) {
    if (token.empty()) return;
    hostCalls_.Record("AdjustEvent", std::string(Constant::AdjestEvent::NameOf(token)), token);
    if (XPhoneType_ != XPhoneType::Android) return;
    XPhoneUtils_->AdjustEvent(token, money);
}

void XPhoneFun::Quitgame() {
    hostCalls_.Record("showExitConfirm", "", "");
    XPhoneUtils_->Quitgame();
}

void XPhoneFun::ScanFile(const std::string& path) {
    hostCalls_.Record("ScanFile", path, "");
    XPhoneUtils_->ScanFile(path);
}

std::string XPhoneFun::SavePtoto(const std::vector<uint8_t>& bytes) {
    const std::filesystem::path folder = ScreenshotFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string file = (folder / PhotoFileName()).string();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
        engine::Log::Error("The photo could not be written to '{}'", file);
        return {};
    }
    ScanFile(file);
    return file;
}

void XPhoneFun::ScanFile_CallBack(const std::string& msg) {
    engine::Log::Info(" -- msg: {}", msg);
    if (CallBack_ScanFile) CallBack_ScanFile(msg);
}

STORY_REGISTER_COMPONENT(XPhoneFun);

}  // namespace Game
