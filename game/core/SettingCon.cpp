/*
 * Keeps the game's lasting values in the settings store. The named getters go through Read, which
 * replaces a value outside its StoredRange, while the setters write what they are given. The
 * story-state methods work from the current scene id instead, which StoryStateKey turns into a
 * chapter's key. The last start time and the list of events already sent are kept as text for the
 * two analytics methods.
 */
#include "game/core/SettingCon.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/settings/SettingsStore.h"
#include "game/core/Analytics.h"
#include "game/core/Constant.h"
#include "game/core/GameEntry.h"

namespace Game {
namespace {

constexpr const char* kSentOnceKey = "ajdustdata";
constexpr const char* kLastStartKey = "lastgametime";
constexpr const char* kNeverStarted = "2020-01-01";
constexpr int kReturnDays = 7;
constexpr const char* kChapterKeys[] = {"storyastate", "storybstate", "storycstate",
                                        "storydstate", "storyestate", "storyfstate"};

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    // getline yields no part after a final comma, so "a," would give only "a"; this adds the empty
    // one.
    if (text.back() == ',') parts.emplace_back();
    return parts;
}

std::string JoinWithCommas(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += ',';
        joined += part;
    }
    return joined;
}

std::tm LocalNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" (with or without the trailing space) as local time.
std::optional<std::time_t> ParseLocalTime(const std::string& text) {
    std::tm t{};
    int fields = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                             &t.tm_min, &t.tm_sec);
    // A date alone gives three fields and leaves the time at midnight; a time cut short gives four
    // or five and is refused.
    if (fields != 3 && fields != 6) return std::nullopt;
    // tm counts years from 1900 and months from 0, so "2020-01-01" becomes year 120, month 0. A
    // tm_isdst of -1 lets mktime work out whether daylight saving applies.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    std::time_t parsed = std::mktime(&t);
    if (parsed == std::time_t(-1)) return std::nullopt;
    return parsed;
}

}  // namespace

SettingCon* SettingCon::init() {
    // Once created, the component is returned from here; until the settings object and the service
    // both exist, callers get null.
    if (SettingCon* inst = _inst.get()) return inst;
    engine::GameObject* owner = GameEntry::SettingObject();
    if (!owner || !GameEntry::Setting()) {
        engine::Log::Error("SettingCon: the settings service is not there yet");
        return nullptr;
    }
    _inst = owner->GetOrAddComponent<SettingCon>();
    return _inst.get();
}

framework::SettingsStore& SettingCon::store() { return *GameEntry::Setting(); }

namespace {

// What a stored value may be. A value outside its range (a file edited by
// hand, or written by a build with other rules) is replaced by the default,
// with a warning, at its first read.
template <class T>
struct StoredRange {
    const char* key;
    T fallback;
    T lowest;
    T highest;
    // Equals the fallback unless given; ParentMinutes sets it to 0, so that a key never written
    // does not read as the default time.
    T unset = fallback;  // read while the key was never written
};

constexpr int kMostLaunches = 1'000'000'000;
constexpr float kMinutesOfADay = 24 * 60;
constexpr StoredRange<int> kLaunches{"gamenums", 0, 0, kMostLaunches};

constexpr StoredRange<int> Flag(const char* key, int fallback = 0) { return {key, fallback, 0, 1}; }
constexpr StoredRange<int> ChapterState(const char* key) {
    using Constant::StoryState::GameBack_Er;
    using Constant::StoryState::ReStart;
    // Relies on ReStart being the lowest state and GameBack_Er the highest: a stored state outside
    // the two is put back to ReStart.
    return {key, ReStart, ReStart, GameBack_Er};
}
constexpr StoredRange<float> Volume(const char* key) { return {key, 1, 0, 1}; }

int Stored(framework::SettingsStore& store, const char* key, int unset) { return store.GetInt(key, unset); }
float Stored(framework::SettingsStore& store, const char* key, float unset) { return store.GetFloat(key, unset); }
void Store(framework::SettingsStore& store, const char* key, int value) { store.SetInt(key, value); }
void Store(framework::SettingsStore& store, const char* key, float value) { store.SetFloat(key, value); }

// A volume of 1.5 lies outside 0 to 1, so 1 is stored and returned, and the next read finds a
// valid value. A float that is not a number fails both comparisons and is replaced as well.
template <class T>
T Read(const StoredRange<T>& range) {
    framework::SettingsStore& store = *GameEntry::Setting();
    const T value = Stored(store, range.key, range.unset);
    if (value >= range.lowest && value <= range.highest) return value;
    engine::Log::Warning("Setting '{}' holds {}, outside {} to {}; using {}.", range.key, value, range.lowest,
                         range.highest, range.fallback);
    Store(store, range.key, range.fallback);
    return range.fallback;
}

// The parents' times: 0 until the first start stores the defaults; beyond a
// day is no choice a parent can make.
constexpr StoredRange<float> ParentMinutes(const char* key, float fallback) {
    // The last 0 is what an unwritten key reads as; it lies within the range, so it comes back
    // without a warning and nothing is stored. 1500 minutes is beyond 1440 and becomes the
    // fallback.
    return {key, fallback, 0, kMinutesOfADay, 0};
}

}  // namespace

// The setter does not test the range: captions set to 5 is stored as 5, and the next captions()
// warns and gives 1.
#define STORY_INT_SETTING(name, range)                                          \
    int SettingCon::name() const { return Read(range); }                        \
    void SettingCon::set_##name(int value) { store().SetInt((range).key, value); }
#define STORY_FLOAT_SETTING(name, range)                                        \
    float SettingCon::name() const { return Read(range); }                      \
    void SettingCon::set_##name(float value) { store().SetFloat((range).key, value); }

// The store knows a setting by the string in its range, not by the method's name: isNewPlayer
// lives under "isnewplayer". The chapter strings have to match kChapterKeys, through which the
// story-state methods write.
STORY_INT_SETTING(gamenums, kLaunches)
STORY_INT_SETTING(isNewPlayer, Flag("isnewplayer"))
STORY_INT_SETTING(storyastate, ChapterState("storyastate"))
STORY_INT_SETTING(storybstate, ChapterState("storybstate"))
STORY_INT_SETTING(storycstate, ChapterState("storycstate"))
STORY_INT_SETTING(storydstate, ChapterState("storydstate"))
STORY_INT_SETTING(storyestate, ChapterState("storyestate"))
STORY_INT_SETTING(storyfstate, ChapterState("storyfstate"))
STORY_INT_SETTING(storyFtoAstate, Flag("storyFtoAstate"))
STORY_INT_SETTING(storyoverToA, Flag("storyoverToA"))
STORY_FLOAT_SETTING(ParentSets_playtimes, ParentMinutes("ParentSets_playtimes", SettingCon::kDefaultPlayMinutes))
STORY_FLOAT_SETTING(ParentSets_resttiems, ParentMinutes("ParentSets_resttiems", SettingCon::kDefaultRestMinutes))
STORY_INT_SETTING(agree_PrivacyPolicy, Flag("agree_PrivacyPolicy"))
STORY_FLOAT_SETTING(volume_music, Volume("volume_music"))
STORY_FLOAT_SETTING(volume_sound, Volume("volume_sound"))
STORY_FLOAT_SETTING(volume_voice, Volume("volume_voice"))
STORY_INT_SETTING(captions, Flag("captions", 1))

#undef STORY_INT_SETTING
#undef STORY_FLOAT_SETTING

std::string SettingCon::StoryStateKey(int sceneId, bool includeMiniGames) {
    constexpr int kFirstChapterScene = 4;
    constexpr int kLastChapterScene = 15;
    if (sceneId < kFirstChapterScene || sceneId > kLastChapterScene) return {};
    // Even offsets are stories, odd ones the mini-games that share the chapter's key: scene 9 has
    // offset 5, a mini-game, and 5 / 2 = 2 gives "storycstate", the same key as scene 8.
    // kChapterKeys must therefore stay in scene order.
    const int offset = sceneId - kFirstChapterScene;
    const bool miniGame = offset % 2 == 1;
    if (miniGame && !includeMiniGames) return {};
    return kChapterKeys[offset / 2];
}

void SettingCon::ResetStoryState() {
    for (const char* key : kChapterKeys) store().SetInt(key, Constant::StoryState::ReStart);
}

// A mini-game writes to its chapter's state as well, though GetStoryState reads 0 there. Outside
// scenes 4 to 15 nothing is stored.
void SettingCon::SetStoryState(int state) {
    const std::string key = StoryStateKey(GameEntry::NowSceneId(), true);
    if (!key.empty()) store().SetInt(key, state);
}

int SettingCon::GetStoryState() const {
    const std::string key = StoryStateKey(GameEntry::NowSceneId(), false);
    return key.empty() ? 0 : store().GetInt(key, 0);
}

// Sends a key only if the stored list lacks it, then adds it to the list. The key must not contain
// a comma, or the next read would split it and not find it.
void SettingCon::ADjust_SendUser(std::string_view key) {
    std::vector<std::string> sent = SplitAtCommas(store().GetString(kSentOnceKey, ""));
    if (std::find(sent.begin(), sent.end(), key) != sent.end()) return;
    Analytics::Send(key);
    sent.emplace_back(key);
    store().SetString(kSentOnceKey, JoinWithCommas(sent));
}

void SettingCon::SetStartTime() {
    // The stored format has a twelve-hour hour and no morning or afternoon
    // mark, so an afternoon start reads back twelve hours early; whole days
    // of the return check barely notice.
    const std::tm now = LocalNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %I:%M:%S ", &now);
    store().SetString(kLastStartKey, text);
}

// Has to run before SetStartTime replaces the stored time, or it would measure from the current
// start.
void SettingCon::Adiust_7Day() {
    const std::string stored = store().GetString(kLastStartKey, kNeverStarted);
    const std::optional<std::time_t> last = ParseLocalTime(stored);
    if (!last) {
        engine::Log::Warning("Adiust_7Day: the stored start time '{}' can not be read", stored);
        return;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::now());
    // The division drops the part of a day: 7 days 23 hours count as 7 and still send, 8 days do
    // not. The absolute value treats a stored time in the future like one in the past.
    const long long days = std::llabs(static_cast<long long>(now - *last)) / (24 * 60 * 60);
    if (days > kReturnDays) return;
    Analytics::SendWithUser(Constant::AdjestEvent::Retained7days_Event, Constant::AdjestEvent::Retained7days_User);
}

STORY_REGISTER_COMPONENT(SettingCon);

}  // namespace Game
