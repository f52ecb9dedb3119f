#pragma once
// The key-value store of everything the game remembers between runs. Values
// are typed (int, float, bool, text); a read of a key that was never written
// gives the caller's default. All values live in one file in the user's data
// folder (format in SettingsFile.h), replaced whole on every write so that a
// crash never leaves it half written (AtomicFile.h).
//
// The file is read when the first value is asked for or written, so that
// what is wrong with it is logged while the game runs and whoever reads the
// log hears of it. A file that is damaged as a whole is moved aside and the
// store starts empty; a file with a few bad entries keeps every good one,
// and a copy of it is kept aside before it is written again without them.
// A value read as a number of the other kind (an int as a float) is
// converted when that loses nothing.
//
// Changes are kept in memory and written at most once per frame: the frame
// loop calls Flush at the end of every frame (the Framework does), Save
// writes at once. A write that fails (disk full, read-only folder) is logged,
// keeps every value in memory and is tried again a little later.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/settings/SettingValue.h"

namespace framework {

class SettingsStore {
public:
    static constexpr const char* kDefaultFileName = "settings.json";
    // Frames that Flush lets pass after a failed write before it tries again.
    static constexpr int kFlushesBetweenRetries = 120;

    // The settings file in `folder` (read at first use), creating the folder.
    explicit SettingsStore(std::filesystem::path folder, std::string fileName = kDefaultFileName);
    // Writes what is still unsaved.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasSetting(const std::string& key) const;
    void RemoveSetting(const std::string& key);
    void RemoveAllSettings();
    int Count() const { return static_cast<int>(values().size()); }
    std::vector<std::string> GetAllSettingNames() const;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, const std::string& value);

    // End of frame: writes the changes of this frame, if any.
    void Flush();
    // Writes now; false when the write failed (the values stay in memory).
    bool Save();

    bool hasUnsavedChanges() const { return dirty_; }
    int writeCount() const { return writeCount_; }
    const std::filesystem::path& filePath() const { return path_; }

private:
    const SettingsMap& values() const;
    SettingsMap& values();
    void Load() const;
    void SetAside(const std::string& why) const;
    void KeepDamagedCopy(const std::string& why) const;
    void Set(const std::string& key, SettingValue value);
    template <class T>
    T Get(const std::string& key, T defaultValue) const;
    bool Write();

    std::filesystem::path path_;
    // Filled by the first use; damagedCopyKept_ keeps the copy to one per file read.
    mutable bool loaded_ = false;
    mutable SettingsMap values_;
    mutable bool dirty_ = false;
    mutable bool damagedCopyKept_ = false;
    bool lastWriteFailed_ = false;
    int retryWait_ = 0;
    int writeCount_ = 0;
};

}  // namespace framework
