#pragma once
// The localization service: the system and current language, and the
// dictionary the game's texts and localized pictures are looked up in: a text
// map (key -> text) and an image map (key -> asset path of a picture). The
// dictionary file's format belongs to the game: the game supplies the parser,
// which fills the maps through AddRawString and AddImage. Every load ends in
// exactly one LoadDictionarySuccessEventArgs or LoadDictionaryFailureEventArgs.
#include <fmt/args.h>
#include <fmt/format.h>

#include <any>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "framework/localization/Language.h"

namespace framework {

class EventBus;
class ResourceLoader;

class LocalizationManager {
public:
    // Reads the dictionary text into the maps; false when it can not (the
    // parser logs why).
    using DictionaryParser =
        std::function<bool(LocalizationManager& localization, const std::string& text, const std::any& userData)>;

    // The system language is read from the environment here.
    LocalizationManager(ResourceLoader& resources, EventBus& events);
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    Language systemLanguage() const { return systemLanguage_; }
    // Tests and the game's language option stand in for the desktop's setting.
    void set_systemLanguage(Language language) { systemLanguage_ = language; }
    Language language() const { return language_; }
    void set_language(Language language) { language_ = language; }

    void SetDictionaryParser(DictionaryParser parser) { parser_ = std::move(parser); }
    void LoadDictionary(std::string dictionaryName, std::string assetPath, int priority = 0, std::any userData = {});
    bool IsLoadingDictionary(const std::string& dictionaryName) const { return loading_.count(dictionaryName) > 0; }

    // False for an empty key or one already in the map.
    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const { return texts_.count(key) > 0; }
    // The text, or empty when the key is not in the map.
    std::string GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key) { return texts_.erase(key) > 0; }
    int dictionaryCount() const { return static_cast<int>(texts_.size()); }

    bool AddImage(const std::string& key, const std::string& assetPath);
    bool HasImage(const std::string& key) const { return images_.count(key) > 0; }
    // The picture's asset path, or empty for an unknown or empty key.
    std::string GetImage(const std::string& key) const;
    int imageCount() const { return static_cast<int>(images_.size()); }

    void RemoveAll();

    // The text of `key`, "<NoKey>" + key when the dictionary lacks it, and
    // empty (with an error line) for an empty key.
    std::string GetString(const std::string& key) const;
    // The same with "{0}", "{1}" ... in the text filled with `args`; a text
    // whose placeholders do not fit is given as it stands, with a warning.
    template <class... Args>
    std::string GetString(const std::string& key, const Args&... args) const {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return Format(key, store);
    }

private:
    std::string Format(const std::string& key, const fmt::dynamic_format_arg_store<fmt::format_context>& args) const;
    void Finish(const std::string& name, const std::string& assetPath, const std::string& text,
                const std::any& userData);
    void Fail(const std::string& name, const std::string& assetPath, const std::string& error, const std::any& userData);

    ResourceLoader& resources_;
    EventBus& events_;
    Language systemLanguage_;
    Language language_ = Language::Unspecified;
    DictionaryParser parser_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> images_;
    std::set<std::string> loading_;
};

}  // namespace framework
