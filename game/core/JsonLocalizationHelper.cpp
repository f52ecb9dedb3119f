#include "game/core/JsonLocalizationHelper.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"

namespace Game {
namespace {

constexpr const char* kDuplicate = "Can not add raw string with key '{}' which may be invalid or duplicate.";

// Item `index` of an entry as text; a missing or null item is an empty text.
std::string ItemText(const nlohmann::json& entry, size_t index) {
    if (index >= entry.size() || entry[index].is_null()) return {};
    return entry[index].get<std::string>();
}

bool AddEntry(framework::LocalizationManager& localization, const nlohmann::json& entry) {
    if (!entry.is_array()) throw std::invalid_argument("an entry is not an array of kind, key and value");
    const std::string kind = ItemText(entry, 0);
    const std::string key = ItemText(entry, 1);
    const std::string value = ItemText(entry, 2);
    bool added = true;
    if (kind == "Text") added = localization.AddRawString(key, value);
    else if (kind == "Image") added = !localization.HasImage(key) && localization.AddImage(key, value);
    if (!added) engine::Log::Warning(fmt::runtime(kDuplicate), key);
    return added;
}

}  // namespace

bool JsonLocalizationHelper::ParseDictionary(framework::LocalizationManager& localization, const std::any& data,
                                             const std::any&) {
    const std::string* text = std::any_cast<std::string>(&data);
    if (!text) {
        engine::Log::Warning("Can not parse dictionary data which type '{}' is invalid.", data.type().name());
        return false;
    }
    try {
        const nlohmann::json entries = nlohmann::json::parse(*text);
        if (!entries.is_array()) throw std::invalid_argument("the dictionary is not a JSON array");
        for (const nlohmann::json& entry : entries) {
            if (!AddEntry(localization, entry)) return false;
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("Can not parse dictionary data with exception '{}'.", e.what());
        return false;
    }
    return true;
}

void JsonLocalizationHelper::Install(framework::LocalizationManager& localization) {
    localization.SetDictionaryParser(
        [](framework::LocalizationManager& target, const std::string& text, const std::any& userData) {
            return ParseDictionary(target, std::any(text), userData);
        });
}

}  // namespace Game
