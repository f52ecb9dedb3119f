#include "framework/settings/SettingsStore.h"

#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "framework/base/ReadWholeFile.h"
#include "framework/settings/AtomicFile.h"
#include "framework/settings/SettingsFile.h"

namespace framework {
namespace fs = std::filesystem;
namespace {

bool ValidKey(const std::string& key) {
    if (!key.empty()) return true;
    engine::Log::Warning("Setting name is invalid.");
    return false;
}

std::string TimestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "settings.json.damaged-20240501-091230", with "-2", "-3" ... when a file of
// that name is already kept from earlier in the same second.
fs::path DamagedPath(const fs::path& path) {
    std::string base = path.string() + ".damaged-" + TimestampNow();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

SettingsStore::SettingsStore(fs::path folder, std::string fileName) : path_(folder / fileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) engine::Log::Error("Can not create the settings folder '{}': {}", folder.string(), ec.message());
    Load();
}

SettingsStore::~SettingsStore() {
    if (dirty_) Write();
}

void SettingsStore::Load() {
    std::error_code ec;
    fs::remove(AtomicFile::TemporaryPath(path_), ec);  // a write cut short by a crash
    if (!fs::exists(path_, ec)) {
        engine::Log::Info("No settings file at '{}' yet; starting with empty settings.", path_.string());
        return;
    }
    std::string text;
    if (!ReadWholeFile(path_, text)) {
        engine::Log::Error("Can not read the settings file '{}'; starting with empty settings.", path_.string());
        return;
    }
    SettingsDecodeResult decoded = SettingsFile::Decode(text);
    if (!decoded.ok) {
        SetAside(decoded.error);
        return;
    }
    values_ = std::move(decoded.values);
}

void SettingsStore::SetAside(const std::string& why) {
    fs::path aside = DamagedPath(path_);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        engine::Log::Error("The settings file '{}' is damaged ({}) and can not be moved aside: {}. Starting with empty settings.",
                           path_.string(), why, ec.message());
        return;
    }
    engine::Log::Warning("The settings file '{}' is damaged ({}); kept as '{}'. Starting with empty settings.",
                         path_.string(), why, aside.string());
}

bool SettingsStore::HasSetting(const std::string& key) const { return values_.count(key) > 0; }

void SettingsStore::RemoveSetting(const std::string& key) {
    if (ValidKey(key) && values_.erase(key) > 0) dirty_ = true;
}

void SettingsStore::RemoveAllSettings() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> SettingsStore::GetAllSettingNames() const {
    std::vector<std::string> names;
    for (const auto& entry : values_) names.push_back(entry.first);
    return names;
}

template <class T>
T SettingsStore::Get(const std::string& key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    engine::Log::Warning("Setting '{}' holds a {} value, not a {} value; reading the default.", key,
                         SettingTypeName(it->second), SettingTypeName(SettingValue(defaultValue)));
    return defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const { return Get(key, defaultValue); }
float SettingsStore::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
bool SettingsStore::GetBool(const std::string& key, bool defaultValue) const { return Get(key, defaultValue); }
std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

void SettingsStore::Set(const std::string& key, SettingValue value) {
    if (!ValidKey(key)) return;
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SettingsStore::SetBool(const std::string& key, bool value) { Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// The file holds numbers only: a NaN or an infinity would make the whole
// file unreadable at the next start, so it is refused here.
void SettingsStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        engine::Log::Warning("Setting '{}' can not hold the float value {}; kept the old value.", key, value);
        return;
    }
    Set(key, value);
}

void SettingsStore::Flush() {
    if (!dirty_) return;
    if (retryWait_ > 0) {
        --retryWait_;
        return;
    }
    Write();
}

bool SettingsStore::Save() { return !dirty_ || Write(); }

bool SettingsStore::Write() {
    std::string error;
    if (!AtomicFile::Write(path_, SettingsFile::Encode(values_), error)) {
        engine::Log::Error("Can not save the settings: {}. The values stay in memory and are written again later.", error);
        lastWriteFailed_ = true;
        retryWait_ = kFlushesBetweenRetries;
        return false;
    }
    if (lastWriteFailed_) engine::Log::Info("Settings saved to '{}' again.", path_.string());
    lastWriteFailed_ = false;
    dirty_ = false;
    retryWait_ = 0;
    ++writeCount_;
    return true;
}

}  // namespace framework
