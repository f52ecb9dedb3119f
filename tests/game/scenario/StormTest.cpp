// A storm of random input through the automation protocol, over every scene
// whose asset exists: taps on objects and on bare points, drags, keys,
// shakes, the microphone, time, the named buttons and the drawing screen. The
// game must never crash (a sanitizer build turns any memory fault into one)
// and never be stuck: the curtain up, or nothing answering the child, for
// longer than a generous wait of game time.
//
// The storm is seeded: STORY_STORM_SEED and STORY_STORM_EVENTS choose another
// one (tools/storm runs many, each in its own process, and keeps the seeds
// that fail). A failure names its seed and the lines sent last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "framework/Framework.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/DRScenes.h"
#include "game/core/GameEntry.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

// Far beyond the longest curtain (4 s) and any wait the game means to make.
constexpr double kStuckSeconds = 60;
constexpr int kLinesRemembered = 25;
constexpr int kObjectsRefreshEvery = 20;

uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

class StormTest : public ScenarioFixture {
protected:
    StormTest()
        : seed_(FromEnvironment("STORY_STORM_SEED", 20260101)),
          events_(int(FromEnvironment("STORY_STORM_EVENTS", 2000))),
          random_(seed_) {}

    // Runs the storm; false (with a test failure) at the first stuck state.
    bool RunStorm() {
        Start();
        const std::vector<int> scenes = ScenesThatExist();
        const int perScene = std::max(1, events_ / int(scenes.size()));
        for (int event = 0; event < events_; ++event) {
            if (event % perScene == 0) RequestScene(scenes[size_t(event / perScene) % scenes.size()]);
            Send(NextEvent());
            if (!StillAnswering()) return false;
        }
        std::printf("[ storm ] seed %llu: %d events over %zu scenes, %d launches\n",
                    static_cast<unsigned long long>(seed_), events_, scenes.size(), launches_);
        return true;
    }

private:
    void Start() {
        Launch();
        ++launches_;
        curtainSince_ = -1;
        lastAnswer_ = 0;
        lastLook_.clear();
        objects_ = Json::array();
        ReachStartButton();
    }

    // The start screen and every scene of the Scenes table whose asset is there.
    std::vector<int> ScenesThatExist() {
        std::vector<int> ids;
        framework::Framework& fw = app_->framework();
        const auto* table = fw.dataTables().GetDataTable<Game::DRScenes>("Scenes");
        if (!table) return {1};
        for (const Game::DRScenes& row : table->GetAllDataRows()) {
            const std::string asset = row.Loadtype == "UI" ? Game::AssetUtility::GetUIFormAsset(row.AssetName)
                                                           : Game::AssetUtility::GetEntityAsset(row.AssetName);
            if (!fw.resources().roots().Resolve(asset).file.empty()) ids.push_back(row.Id);
        }
        return ids.empty() ? std::vector<int>{1} : ids;
    }

    // As a scene-changing button does: only when no change is pending.
    void RequestScene(int id) {
        if (Game::GameEntry::ChangeSceneId() != Game::GameEntry::NowSceneId()) return;
        Remember("(scene " + std::to_string(id) + " asked for)");
        Game::GameEntry::set_ChangeSceneId(id);
    }

    int Below(int n) { return int(random_() % uint64_t(n)); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    std::string Point() {
        return std::to_string(Below(1280)) + "," + std::to_string(Below(720));
    }
    static std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

    // An active object by its path; `buttons` keeps to those named as buttons.
    std::string AnObject(bool buttons) {
        if (Below(kObjectsRefreshEvery) == 0 || objects_.empty()) objects_ = Run("objects").value("objects", Json::array());
        std::vector<std::string> names;
        for (const Json& object : objects_) {
            std::string name = object.value("name", "");
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            const bool button = lower.find("but") != std::string::npos || lower.find("btn") != std::string::npos;
            if (!buttons || button) names.push_back(object.value("path", name));
        }
        return names.empty() ? "Startbut" : names[size_t(Below(int(names.size())))];
    }

    std::string NextEvent() {
        static const char* const kKeys[] = {"back", "home", "Space", "A", "Return"};
        static const char* const kPictures[] = {"bpic1", "cpic2", "dpic3", "epic4", "fpic1", "0"};
        const int roll = Below(100);
        if (roll < 24) return "tap " + Quoted(AnObject(false));
        if (roll < 42) return "tapxy " + std::to_string(Below(1280)) + " " + std::to_string(Below(720));
        if (roll < 54) {
            std::string line = "drag " + Point();
            for (int i = 1 + Below(3); i > 0; --i) line += " " + Point();
            return line + " " + std::to_string(Between(0.05, 0.8));
        }
        if (roll < 60) return std::string("key ") + kKeys[Below(5)];
        if (roll < 64) return "shake";
        if (roll < 68) return "mic " + std::to_string(Between(0, 1)) + " " + std::to_string(Between(0.1, 2));
        if (roll < 90) return "step " + std::to_string(Between(0.02, 2.5));
        if (roll < 98) return "tap " + Quoted(AnObject(true));
        return std::string("draw ") + kPictures[Below(6)];
    }

    void Send(const std::string& line) {
        Remember(line);
        const Json answer = Run(line);
        const Json hit = answer.value("hit", Json());
        if (hit.is_string() && answer.value("hitPath", "").find("Loadui") == std::string::npos) Answered();
        if (answer.value("ended", false)) {
            Remember("(the game ended; launched again)");
            Start();
        }
    }

    void Answered() { lastAnswer_ = now_; }

    // Reads the state: whatever changed is an answer; the curtain is timed.
    bool StillAnswering() {
        const Json state = Run("state");
        now_ = state.value("time", 0.0);
        const std::string look = state.value("procedure", "") + " " + state["forms"].dump() + " " +
                                 state.value("entity", Json()).dump() + " " + state["NowSceneId"].dump();
        if (look != lastLook_) {
            lastLook_ = look;
            Answered();
        }
        if (!Run("sounds").value("sounds", Json::array()).empty()) Answered();
        const bool curtain = !state["forms"]["loading"].empty();
        if (!curtain) curtainSince_ = -1;
        else if (curtainSince_ < 0) curtainSince_ = now_;
        if (curtain && now_ - curtainSince_ > kStuckSeconds) return Stuck("the curtain has been up", now_ - curtainSince_, state);
        if (now_ - lastAnswer_ > kStuckSeconds) return Stuck("nothing has answered", now_ - lastAnswer_, state);
        return true;
    }

    bool Stuck(const std::string& what, double seconds, const Json& state) {
        std::string recent;
        for (const std::string& line : sent_) recent += "\n  " + line;
        ADD_FAILURE() << "storm seed " << seed_ << ": " << what << " for " << seconds << " s of game time; the state is "
                      << state.dump() << "\nthe last lines sent:" << recent;
        return false;
    }

    void Remember(const std::string& line) {
        sent_.push_back(line);
        if (sent_.size() > kLinesRemembered) sent_.pop_front();
    }

    const uint64_t seed_;
    const int events_;
    std::mt19937_64 random_;
    int launches_ = 0;
    double now_ = 0;
    double lastAnswer_ = 0;
    double curtainSince_ = -1;
    std::string lastLook_;
    Json objects_;
    std::deque<std::string> sent_;
};

TEST_F(StormTest, RandomInputOverEverySceneNeverCrashesOrLeavesTheGameStuck) { EXPECT_TRUE(RunStorm()); }

}  // namespace
}  // namespace scenario_test
