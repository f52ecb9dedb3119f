/*
 * Parses a dictionary in two stages, so that one fault costs as little as possible. Read()
 * collects the entries with a parser callback while the text is being read, which keeps those
 * before a break in the file. ParseDictionary() then adds them one at a time, catching errors per
 * entry, and decides from the counts whether the load succeeded.
 */
#include "game/core/JsonLocalizationHelper.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/localization/LocalizationManager.h"

namespace Game {
namespace {

constexpr const char* kDuplicate = "Can not add raw string with key '{}' which may be invalid or duplicate.";

// Item `index` of an entry as text; a missing or null item is an empty text.
std::string ItemText(const nlohmann::json& entry, size_t index) {
    if (index >= entry.size() || entry[index].is_null()) return {};
    // Throws when the item is not a string, for example a number; the loop in ParseDictionary()
    // catches this and skips the entry.
    return entry[index].get<std::string>();
}

bool AddEntry(framework::LocalizationManager& localization, const nlohmann::json& entry) {
    if (!entry.is_array()) throw std::invalid_argument("an entry is not an array of kind, key and value");
    const std::string kind = ItemText(entry, 0);
    const std::string key = ItemText(entry, 1);
    const std::string value = ItemText(entry, 2);
    // Stays true for an unknown kind, which therefore counts as added and gives no warning.
    bool added = true;
    if (kind == "Text") added = localization.AddRawString(key, value);
    else if (kind == "Image") added = !localization.HasImage(key) && localization.AddImage(key, value);
    if (!added) engine::Log::Warning(fmt::runtime(kDuplicate), key);
    return added;
}

// The file's entries, each taken as soon as it is read, so that damage
// further on does not take the good ones with it.
struct ReadEntries {
    std::vector<nlohmann::json> entries;
    bool isArray = false;
    bool complete = false;
};

// For [["Text","a","b"]] the outer array opens at depth 0, the entry closes at depth 1 and its
// strings arrive at depth 2, so only whole entries are taken. One cut off in the middle never
// reaches its end event.
ReadEntries Read(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    ReadEntries read;
    auto take = [&read](int depth, Event event, nlohmann::json& parsed) {
        if (depth == 0 && event == Event::array_start) read.isArray = true;
        if (depth != 1 || !read.isArray) return true;
        if (event != Event::array_end && event != Event::object_end && event != Event::value) return true;
        read.entries.push_back(std::move(parsed));
        // Returning false drops the entry from the parser's own result, as it has just been moved
        // into the list.
        return false;
    };
    // With exceptions off, broken text gives a discarded value instead of a throw, and the entries
    // collected so far survive.
    read.complete = !nlohmann::json::parse(text, take, false).is_discarded();
    return read;
}

}  // namespace

bool JsonLocalizationHelper::ParseDictionary(framework::LocalizationManager& localization, const std::any& data,
                                             const std::any&) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. Only a
    // std::string matches, not a character pointer.
    const std::string* text = std::any_cast<std::string>(&data);
    if (!text) {
        engine::Log::Warning("Can not parse dictionary data which type '{}' is invalid.", data.type().name());
        return false;
    }
    const ReadEntries read = Read(*text);
    if (!read.isArray) {
        engine::Log::Warning("Can not parse dictionary data with exception 'the dictionary is not a JSON array'.");
        return false;
    }
    if (!read.complete)
        engine::Log::Warning("The dictionary is damaged after its entry {}; the entries before it are kept.",
                             read.entries.size());
    int added = 0;
    for (size_t i = 0; i < read.entries.size(); ++i) {
        try {
            if (AddEntry(localization, read.entries[i])) ++added;
        } catch (const std::exception& e) {
            engine::Log::Warning("Dictionary entry {} is skipped: {}", i + 1, e.what());
        }
    }
    // Also met when every entry is a duplicate, so loading the same dictionary twice reports
    // failure the second time.
    if (added == 0 && !read.entries.empty()) {
        engine::Log::Warning("Can not parse dictionary data with exception 'not one entry could be read'.");
        return false;
    }
    // Tells a file cut after its opening bracket, which fails, from a complete empty array, which
    // succeeds with nothing added.
    if (added == 0 && !read.complete) {
        engine::Log::Warning("Can not parse dictionary data with exception 'the file is cut short before any entry'.");
        return false;
    }
    return true;
}

// The service hands over plain text, so the lambda wraps a copy in std::any to fit
// ParseDictionary().
void JsonLocalizationHelper::Install(framework::LocalizationManager& localization) {
    localization.SetDictionaryParser(
        [](framework::LocalizationManager& target, const std::string& text, const std::any& userData) {
            return ParseDictionary(target, std::any(text), userData);
        });
}

}  // namespace Game
