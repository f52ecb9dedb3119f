/*
 * Holds the texts and image paths by key and fills them from dictionary assets. LoadDictionary
 * starts a load, its callback passes the text to Finish, and Finish hands it to the parser along
 * with this manager. Each request ends in a success or failure event, fired at once through the
 * bus. A parser must be set before the first load, or the request is refused.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "framework/event/EventBus.h"
#include "framework/localization/LocalizationEvents.h"
#include "framework/localization/SystemLanguage.h"
#include "framework/resource/ResourceLoader.h"

namespace framework {

constexpr const char* kNoKeyPrefix = "<NoKey>";

LocalizationManager::LocalizationManager(ResourceLoader& resources, EventBus& events)
    : resources_(resources), events_(events), systemLanguage_(SystemLanguage::FromEnvironment()) {}

void LocalizationManager::LoadDictionary(std::string dictionaryName, std::string assetPath, int priority,
                                         std::any userData) {
    // A refusal fires the failure event before this method returns, so callers should have
    // subscribed by then. It leaves loading_ alone, so a duplicate request does not disturb the
    // load under way.
    std::string refusal;
    if (dictionaryName.empty()) refusal = "Dictionary name is invalid.";
    else if (IsLoadingDictionary(dictionaryName)) refusal = fmt::format("Dictionary '{}' is already loading.", dictionaryName);
    else if (!parser_) refusal = fmt::format("No dictionary parser is set to read '{}'.", dictionaryName);
    if (!refusal.empty()) {
        engine::Log::Warning("{}", refusal);
        return Fail(dictionaryName, assetPath, refusal, userData);
    }
    loading_.insert(dictionaryName);
    LoadAssetCallbacks callbacks;
    // Holds its own copy of the name, since the load outlives this call. The manager is captured
    // by pointer and must still exist when the load ends.
    callbacks.success = [this, dictionaryName](const std::string& path, const Asset& asset, const std::any& data) {
        // Cleared before parsing and before the event, so that a handler may load the same
        // dictionary again.
        loading_.erase(dictionaryName);
        const std::string* text = asset.text();
        if (!text) {
            engine::Log::Warning("Dictionary '{}': '{}' is not a text asset.", dictionaryName, path);
            return Fail(dictionaryName, path, "the asset is not a text", data);
        }
        Finish(dictionaryName, path, *text, data);
    };
    callbacks.failure = [this, dictionaryName](const std::string& path, const std::string& error, const std::any& data) {
        loading_.erase(dictionaryName);
        Fail(dictionaryName, path, error, data);
    };
    resources_.LoadAsset(std::move(assetPath), AssetKind::Text, std::move(callbacks), std::move(userData), priority);
}

void LocalizationManager::Finish(const std::string& name, const std::string& assetPath, const std::string& text,
                                 const std::any& userData) {
    if (!parser_(*this, text, userData)) {
        return Fail(name, assetPath, fmt::format("Can not parse dictionary '{}'.", name), userData);
    }
    events_.FireNow(this, LoadDictionarySuccessEventArgs(name, assetPath, userData));
}

void LocalizationManager::Fail(const std::string& name, const std::string& assetPath, const std::string& error,
                               const std::any& userData) {
    events_.FireNow(this, LoadDictionaryFailureEventArgs(name, assetPath, error, userData));
}

// The first value stays: adding "ok" as "Yes" and then as "Fine" keeps "Yes" and returns false the
// second time. An empty key is refused too.
bool LocalizationManager::AddRawString(const std::string& key, const std::string& value) {
    return !key.empty() && texts_.emplace(key, value).second;
}

// A missing key and a key with an empty text give the same result.
std::string LocalizationManager::GetRawString(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

bool LocalizationManager::AddImage(const std::string& key, const std::string& assetPath) {
    return !key.empty() && images_.emplace(key, assetPath).second;
}

std::string LocalizationManager::GetImage(const std::string& key) const {
    auto it = images_.find(key);
    return it == images_.end() ? std::string() : it->second;
}

// Loads under way are not cancelled; their entries are still added when they finish.
void LocalizationManager::RemoveAll() {
    texts_.clear();
    images_.clear();
}

std::string LocalizationManager::GetString(const std::string& key) const {
    if (key.empty()) {
        engine::Log::Error("Key is invalid.");
        return {};
    }
    auto it = texts_.find(key);
    // A missing key stays visible on screen: "menu.start" gives "<NoKey>menu.start".
    return it == texts_.end() ? kNoKeyPrefix + key : it->second;
}

std::string LocalizationManager::Format(const std::string& key,
                                        const fmt::dynamic_format_arg_store<fmt::format_context>& args) const {
    std::string text = GetString(key);
    // The marker text is not a format string, and braces in the key would be read as placeholders.
    if (!HasRawString(key)) return text;
    try {
        // Throws when the text does not suit the arguments, for example "{1}" with a single
        // argument; the unformatted text is then returned, so a bad entry does not stop the
        // caller.
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& e) {
        engine::Log::Warning("Can not format string with key '{}' and value '{}': {}", key, text, e.what());
        return text;
    }
}

}  // namespace framework
