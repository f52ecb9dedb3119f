/*
 * Keeps the settings in a map that is loaded on first access and written back only while dirty_ is
 * set. Public calls reach the map through values(), which runs Load once; after that call a method
 * may use values_ directly. Loading can happen inside a const read, which is why the loading state
 * is mutable. Setters only change memory and set dirty_; Flush, Save and the destructor lead to
 * Write, which clears it on success. Since dirty_ is set only after loading, Write does not
 * replace a file that Load has not yet looked at.
 */
#include "framework/settings/SettingsStore.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <type_traits>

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
    // An error from exists counts as "not there", so the loop also ends when the folder can not be
    // examined.
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// An int read as a float, or a whole float read as an int, when nothing is lost.
template <class T>
std::optional<T> ConvertedNumber(const SettingValue& stored) {
    // Up to 16777216 a float holds each whole number exactly; 16777217 would already be rounded to
    // 16777216.
    constexpr int kExactFloatInts = 1 << 24;
    if constexpr (std::is_same_v<T, float>) {
        const int* n = std::get_if<int>(&stored);
        if (n && *n >= -kExactFloatInts && *n <= kExactFloatInts) return static_cast<float>(*n);
    } else if constexpr (std::is_same_v<T, int>) {
        const float* f = std::get_if<float>(&stored);
        // 2.0 becomes 2, while 2.5 fails the trunc test. An infinity passes that test but fails
        // the limit, which also keeps the cast within int's range.
        if (f && std::trunc(*f) == *f && std::fabs(*f) <= kExactFloatInts) return static_cast<int>(*f);
    }
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(fs::path folder, std::string fileName) : path_(folder / fileName) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Only logged: the store still works in memory, and a write that fails later reports its own
    // error.
    if (ec) engine::Log::Error("Can not create the settings folder '{}': {}", folder.string(), ec.message());
}

SettingsStore::~SettingsStore() {
    // Does not wait for the retry countdown, as no later Flush will come.
    if (dirty_) Write();
}

const SettingsMap& SettingsStore::values() const {
    if (!loaded_) {
        // Set before loading, so a load that fails is not repeated on the next access.
        loaded_ = true;
        Load();
    }
    return values_;
}

SettingsMap& SettingsStore::values() {
    // The cast picks the const overload, which does the loading; without it this method would call
    // itself.
    static_cast<const SettingsStore*>(this)->values();
    return values_;
}

void SettingsStore::Load() const {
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
    if (decoded.setAside.empty()) return;
    std::string bad;
    for (const SetAsideEntry& entry : decoded.setAside) {
        bad += fmt::format("{}'{}' ({})", bad.empty() ? "" : ", ", entry.key, entry.why);
    }
    KeepDamagedCopy(fmt::format("{} bad entries: {}; the other {} values are kept", decoded.setAside.size(), bad,
                                values_.size()));
    dirty_ = true;  // written again without the bad entries
}

// Moves the whole file away, so path_ is free for the next write. On success the kept file counts
// as the one damaged copy, and a later KeepDamagedCopy only logs.
void SettingsStore::SetAside(const std::string& why) const {
    fs::path aside = DamagedPath(path_);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        engine::Log::Error("The settings file '{}' is damaged ({}) and can not be moved aside: {}. Starting with empty settings.",
                           path_.string(), why, ec.message());
        return;
    }
    damagedCopyKept_ = true;
    engine::Log::Warning("The settings file '{}' is damaged ({}); kept as '{}'. Starting with empty settings.",
                         path_.string(), why, aside.string());
}

// Copies rather than moves, because the file still holds good values and stays in use until the
// next write replaces it. When a copy was already kept, or no file exists, the problem is only
// logged.
void SettingsStore::KeepDamagedCopy(const std::string& why) const {
    std::error_code ec;
    if (damagedCopyKept_ || !fs::exists(path_, ec)) {
        engine::Log::Warning("The settings file '{}' is damaged in part ({}).", path_.string(), why);
        return;
    }
    fs::path aside = DamagedPath(path_);
    fs::copy_file(path_, aside, ec);
    if (ec) {
        engine::Log::Error("The settings file '{}' is damaged in part ({}) and can not be copied aside: {}.",
                           path_.string(), why, ec.message());
        return;
    }
    damagedCopyKept_ = true;
    engine::Log::Warning("The settings file '{}' is damaged in part ({}); a copy is kept as '{}'.", path_.string(), why,
                         aside.string());
}

bool SettingsStore::HasSetting(const std::string& key) const { return values().count(key) > 0; }

void SettingsStore::RemoveSetting(const std::string& key) {
    // Removing a key that is not there leaves dirty_ alone and so causes no write.
    if (ValidKey(key) && values().erase(key) > 0) dirty_ = true;
}

void SettingsStore::RemoveAllSettings() {
    // This call also loads the file; without it, clearing an unread store would leave the old
    // values to be loaded later.
    if (values().empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> SettingsStore::GetAllSettingNames() const {
    std::vector<std::string> names;
    for (const auto& entry : values()) names.push_back(entry.first);
    return names;
}

// Tries the exact type, then a lossless number conversion, then falls back to the default. A
// stored int 3 read as a float gives 3.0; a stored text read as an int gives the default. The
// stored value itself is not changed by a read.
template <class T>
T SettingsStore::Get(const std::string& key, T defaultValue) const {
    auto it = values().find(key);
    if (it == values_.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    if (std::optional<T> converted = ConvertedNumber<T>(it->second)) return *converted;
    engine::Log::Warning("Setting '{}' holds a {} value, not a {} value; reading the default.", key,
                         SettingTypeName(it->second), SettingTypeName(SettingValue(defaultValue)));
    // Kept now because a later Set may replace this value with one of another type.
    KeepDamagedCopy(fmt::format("'{}' holds a {} value", key, SettingTypeName(it->second)));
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
    auto it = values().find(key);
    // Variants are equal only when their types match too, so changing int 1 to bool true still
    // counts as a change.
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

// After a failed write the next 120 calls only count down, and the one after them tries again.
// This keeps a full disk from causing a write attempt and a logged error at the end of each frame.
void SettingsStore::Flush() {
    if (!dirty_) return;
    if (retryWait_ > 0) {
        --retryWait_;
        return;
    }
    Write();
}

// True as well when there is nothing to write. Ignores the retry countdown, so it can try again
// right after a failure.
bool SettingsStore::Save() { return !dirty_ || Write(); }

bool SettingsStore::Write() {
    std::string error;
    if (!AtomicFile::Write(path_, SettingsFile::Encode(values_), error)) {
        engine::Log::Error("Can not save the settings: {}. The values stay in memory and are written again later.", error);
        // dirty_ stays set on this path, which is what makes a later Flush, Save or the destructor
        // try again.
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
