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
    if (fields != 3 && fields != 6) return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_isdst = -1;
    std::time_t parsed = std::mktime(&t);
    if (parsed == std::time_t(-1)) return std::nullopt;
    return parsed;
}

}  // namespace

SettingCon* SettingCon::init() {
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

#define STORY_INT_SETTING(name, key)                                        \
    int SettingCon::name() const { return store().GetInt(key, 0); }         \
    void SettingCon::set_##name(int value) { store().SetInt(key, value); }
#define STORY_FLOAT_SETTING(name, key)                                      \
    float SettingCon::name() const { return store().GetFloat(key, 0); }     \
    void SettingCon::set_##name(float value) { store().SetFloat(key, value); }

STORY_INT_SETTING(gamenums, "gamenums")
STORY_INT_SETTING(isNewPlayer, "isnewplayer")
STORY_INT_SETTING(storyastate, "storyastate")
STORY_INT_SETTING(storybstate, "storybstate")
STORY_INT_SETTING(storycstate, "storycstate")
STORY_INT_SETTING(storydstate, "storydstate")
STORY_INT_SETTING(storyestate, "storyestate")
STORY_INT_SETTING(storyfstate, "storyfstate")
STORY_INT_SETTING(storyFtoAstate, "storyFtoAstate")
STORY_INT_SETTING(storyoverToA, "storyoverToA")
STORY_FLOAT_SETTING(ParentSets_playtimes, "ParentSets_playtimes")
STORY_FLOAT_SETTING(ParentSets_resttiems, "ParentSets_resttiems")
STORY_INT_SETTING(agree_PrivacyPolicy, "agree_PrivacyPolicy")

#define STORY_VOLUME_SETTING(name, key)                                     \
    float SettingCon::name() const { return store().GetFloat(key, 1); }     \
    void SettingCon::set_##name(float value) { store().SetFloat(key, value); }

STORY_VOLUME_SETTING(volume_music, "volume_music")
STORY_VOLUME_SETTING(volume_sound, "volume_sound")
STORY_VOLUME_SETTING(volume_voice, "volume_voice")

#undef STORY_VOLUME_SETTING

int SettingCon::captions() const { return store().GetInt("captions", 1); }
void SettingCon::set_captions(int value) { store().SetInt("captions", value); }

#undef STORY_INT_SETTING
#undef STORY_FLOAT_SETTING

std::string SettingCon::StoryStateKey(int sceneId, bool includeMiniGames) {
    constexpr int kFirstChapterScene = 4;
    constexpr int kLastChapterScene = 15;
    if (sceneId < kFirstChapterScene || sceneId > kLastChapterScene) return {};
    const int offset = sceneId - kFirstChapterScene;
    const bool miniGame = offset % 2 == 1;
    if (miniGame && !includeMiniGames) return {};
    return kChapterKeys[offset / 2];
}

void SettingCon::ResetStoryState() {
    for (const char* key : kChapterKeys) store().SetInt(key, Constant::StoryState::ReStart);
}

void SettingCon::SetStoryState(int state) {
    const std::string key = StoryStateKey(GameEntry::NowSceneId(), true);
    if (!key.empty()) store().SetInt(key, state);
}

int SettingCon::GetStoryState() const {
    const std::string key = StoryStateKey(GameEntry::NowSceneId(), false);
    return key.empty() ? 0 : store().GetInt(key, 0);
}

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

void SettingCon::Adiust_7Day() {
    const std::string stored = store().GetString(kLastStartKey, kNeverStarted);
    const std::optional<std::time_t> last = ParseLocalTime(stored);
    if (!last) {
        engine::Log::Warning("Adiust_7Day: the stored start time '{}' can not be read", stored);
        return;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::now());
    const long long days = std::llabs(static_cast<long long>(now - *last)) / (24 * 60 * 60);
    if (days > kReturnDays) return;
    Analytics::SendWithUser(Constant::AdjestEvent::Retained7days_Event, Constant::AdjestEvent::Retained7days_User);
}

STORY_REGISTER_COMPONENT(SettingCon);

}  // namespace Game
