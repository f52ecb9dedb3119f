#pragma once
// A story chapter through the whole game at frames of the test's length: it
// is entered from the start screen with the story state the rest of the game
// would have left, and the chapter's script, sounds and next button are at hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/story/EntityBase.h"
#include "game/ui/StoryuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {

template <class Script>
class ChapterScenarioFixture : public ScenarioFixture, public testing::WithParamInterface<double> {
protected:
    using StoryStateSetter = void (Game::SettingCon::*)(int);
    using Heard = std::vector<std::pair<std::string, int>>;

    ChapterScenarioFixture(int storyScene, std::string entity, StoryStateSetter setStoryState)
        : storyScene_(storyScene), entity_(std::move(entity)), setStoryState_(setStoryState) {}

    // From the start screen into the chapter in story state `state`; returns
    // once the curtain has gone.
    void EnterChapter(int state) {
        Launch();
        SetFrameSeconds(GetParam());
        ReachStartButton();
        (Game::SettingCon::init()->*setStoryState_)(state);
        Ok("sounds");
        Game::GameEntry::set_ChangeSceneId(storyScene_);
        WaitForState(
            [this](const Json& s) {
                return s["NowSceneId"] == storyScene_ && s["entity"] == entity_ && s["forms"]["loading"].empty();
            },
            20);
    }

    void SetFrameSeconds(double seconds) {
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).SetFrameSeconds(seconds);
    }

    Script& Scene() {
        auto* scene = dynamic_cast<Script*>(Game::EntityBase::Con.get());
        EXPECT_NE(scene, nullptr) << entity_ << "'s script runs";
        return *scene;
    }

    // Runs until the chapter asks for scene `id`; the sounds heard on the way, by table and id.
    Heard HeardUntilAsked(int id, double maxSeconds) {
        Heard heard;
        WaitForState(
            [&](const Json& s) {
                const Json sounds = Ok("sounds")["sounds"];
                for (const Json& play : sounds) heard.emplace_back(play["table"], play["id"]);
                return s["ChangeSceneId"] == id;
            },
            maxSeconds);
        return heard;
    }

    // The voices among `heard`, in order.
    static std::vector<int> Voices(const Heard& heard) {
        std::vector<int> voices;
        for (const auto& [table, id] : heard)
            if (table == "PlotSounds") voices.push_back(id);
        return voices;
    }
    static int Count(const Heard& heard, const std::string& table, int id) {
        int n = 0;
        for (const auto& play : heard) n += play == std::pair<std::string, int>{table, id};
        return n;
    }

    static std::string NextButton() { return "Storyui#" + std::to_string(Game::StoryuiCon::kNextStoryBut); }

private:
    int storyScene_;
    std::string entity_;
    StoryStateSetter setStoryState_;
};

}  // namespace scenario_test
