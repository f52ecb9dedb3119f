// Chapter A through the whole game, entered from the start screen with the
// stored values that the rest of the game leaves behind: a first visit plays
// the opening story, the way back from chapter F leads to the photo booth,
// the way back from the photo booth ends with the medal; the child's taps on
// the scene's objects and the language's sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/Skin.h"
#include "game/core/SettingCon.h"
#include "game/scenes/Scene_A.h"
#include "game/story/EntityBase.h"
#include "game/story/GameCamera.h"
#include "game/ui/StartuiCon.h"
#include "game/ui/changestoryuiCon.h"
#include "game/ui/StoryuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kEpsilon = 1e-3;
constexpr int kNextChapterButton = Game::StoryuiCon::kNextStoryBut;

// What the rest of the game has stored when the child comes to chapter A.
struct Stored {
    int storyastate = 0;
    int storyoverToA = 0;
    int storyFtoAstate = 0;
};

// A sound the chapter asks for, `at` seconds after the chapter showed its
// objects (their entrance sound). Every wait of the script before it may cost
// up to one frame more than its seconds: a wait of 0 is always one frame.
struct Heard {
    const char* table;
    int id;
    double at;
    int waitsBefore;
};

const std::string kVoices = "PlotSounds";

class ChapterAScenario : public ScenarioFixture {
public:
    using ScenarioFixture::IsActive;
    using ScenarioFixture::Ok;
    using ScenarioFixture::WaitForState;

    // From the start screen into chapter A with these stored values, frames
    // of `frameSeconds`; returns once the curtain has gone.
    void EnterChapterA(const Stored& stored, double frameSeconds = kFrame, const std::string& lang = "en-US") {
        Launch(lang);
        frameSeconds_ = frameSeconds;
        static_cast<engine::HeadlessBackend&>(app_->engine().backend()).SetFrameSeconds(frameSeconds);
        ReachStartButton();
        Game::SettingCon& settings = *Game::SettingCon::init();
        settings.set_storyastate(stored.storyastate);
        settings.set_storyoverToA(stored.storyoverToA);
        settings.set_storyFtoAstate(stored.storyFtoAstate);
        Ok("sounds");
        Ok("events");
        audioMark_ = Engine().GetSystem<engine::AudioSystem>()->playCount();
        Ok("tap Startui#" + std::to_string(Game::StartuiCon::kStartButton));
        WaitForState(
            [](const Json& s) { return s["NowSceneId"] == 4 && s["entity"] == "scene_a" && s["forms"]["loading"].empty(); },
            15);
    }

    engine::Engine& Engine() { return app_->engine(); }
    // What a report command ("sounds", "events") has gathered since it was last asked.
    Json Take(const std::string& report) { return Ok(report)[report]; }
    Json Sounds() { return Take("sounds"); }
    Game::Scene_A& Scene() {
        auto* scene = dynamic_cast<Game::Scene_A*>(Game::EntityBase::Con.get());
        EXPECT_NE(scene, nullptr) << "chapter A's script runs";
        return *scene;
    }
    Game::SettingCon& Settings() { return *Game::SettingCon::init(); }

    // The sounds asked for by id since the chapter was entered, from the first
    // entrance sound on, with times counted from it ("t") and game times ("at").
    std::vector<Json> HeardFromEntrance() {
        std::vector<Json> heard;
        for (Json play : Sounds()) {
            if (heard.empty() && !(play["table"] == "Sounds" && play["id"] == 1039)) continue;
            play["at"] = play["t"];
            play["t"] = play["at"].get<double>() - (heard.empty() ? play["at"] : heard.front()["at"]).get<double>();
            heard.push_back(play);
        }
        return heard;
    }

    void ExpectHeard(const std::vector<Heard>& expected) {
        const std::vector<Json> heard = HeardFromEntrance();
        ASSERT_GE(heard.size(), expected.size()) << Json(heard).dump();
        for (size_t i = 0; i < expected.size(); ++i) {
            const Heard& e = expected[i];
            const Json& h = heard[i];
            SCOPED_TRACE(testing::Message() << "sound " << i << ": " << e.table << " " << e.id);
            EXPECT_EQ(h["table"], e.table);
            EXPECT_EQ(h["id"], e.id);
            const double t = h["t"];
            EXPECT_GE(t, e.at - kEpsilon);
            EXPECT_LE(t, e.at + e.waitsBefore * frameSeconds_ + kEpsilon);
        }
    }

    // Game time of the engine's first play of a file whose path ends with `file`; -1 for none.
    double PlayedFileAt(const std::string& file) {
        for (const engine::PlayRecord& r : Engine().GetSystem<engine::AudioSystem>()->PlayRecordsSince(audioMark_))
            if (r.path.size() >= file.size() && r.path.compare(r.path.size() - file.size(), file.size(), file) == 0)
                return r.time;
        return -1;
    }

    bool SentEvent(const std::string& key) {
        for (const Json& e : Take("events"))
            if (e["key"] == key) return true;
        return false;
    }

    // The chapter asked for the chapter switch (shown, or asked for while its screen does not exist yet).
    bool AskedForChapterSwitch() {
        return HasForm(Ok("state"), "default", "changestoryui") || LogMentions("changestoryui") > 0;
    }

    static std::string Address(int position) { return "scene#" + std::to_string(position); }
    static std::string NextButton() { return "Storyui#" + std::to_string(kNextChapterButton); }

private:
    double frameSeconds_ = kFrame;
    size_t audioMark_ = 0;
};

// ---- The three stories, stepped at several frame lengths.

struct StoryCase {
    const char* name;
    Stored stored;
    double seconds;  // how long the story runs from the entrance
    std::vector<Heard> heard;
    std::function<void(ChapterAScenario&)> then;
};

void PrintTo(const StoryCase& story, std::ostream* os) { *os << story.name; }

const std::vector<StoryCase>& StoryCases() {
    static const std::vector<StoryCase> cases{
        {"FirstVisitPlaysTheOpeningStoryAndEndsWithTheNextChapterButton",
         {},
         66,
         {{"Sounds", 1039, 0, 0},        {"Sounds", 1030, 6.5, 5},      {"Sounds", 1163, 6.5, 5},
          {"PlotSounds", 1013, 8.7, 7},  {"PlotSounds", 1014, 11.7, 8}, {"PlotSounds", 1017, 15.7, 11},
          {"PlotSounds", 1018, 24.9, 13}, {"PlotSounds", 1019, 30.4, 15}, {"PlotSounds", 1020, 33.4, 16},
          {"Sounds", 1147, 41.9, 21},    {"PlotSounds", 1021, 45.8, 23}, {"PlotSounds", 1022, 48.8, 24},
          {"PlotSounds", 1158, 58.8, 30}, {"Sounds", 1165, 64.393, 31},  {"Sounds", 1039, 64.393, 31}},
         [](ChapterAScenario& t) {
             EXPECT_TRUE(t.IsActive(t.NextButton())) << "the closing sequence shows the next chapter button";
             EXPECT_EQ(t.Settings().storyastate(), 0);
             EXPECT_TRUE(t.Scene().xueqiao->gameObject()->activeInHierarchy()) << "the narrator stays on stage";
         }},
        {"AfterChapterFTheFriendsLeadToThePhotoBooth",
         {.storyFtoAstate = 1},
         10.5,
         {{"Sounds", 1039, 0, 0},
          {"PlotSounds", 1026, 0, 1},
          {"Sounds", 1166, 0, 2},
          {"Sounds", 1166, 1.4, 3},
          {"PlotSounds", 1029, 5.5, 3}},
         [](ChapterAScenario& t) {
             EXPECT_EQ(t.Settings().storyFtoAstate(), 0) << "the flag is used up";
             EXPECT_TRUE(t.SentEvent("BacksceneA_Event"));
             const Json asked = t.Ok("state");
             EXPECT_EQ(asked["ChangeSceneId"], 5) << "the photo booth is asked for";
             t.WaitForState([](const Json& st) { return st["NowSceneId"] == 5; }, 15);
         }},
        {"BackFromThePhotoBoothTheMedalIsHandedOut",
         {.storyastate = 1},
         21,
         {{"Sounds", 1039, 0, 0},
          {"PlotSounds", 1027, 0, 1},
          {"PlotSounds", 1028, 3, 3},
          {"Sounds", 1147, 8, 5},
          {"PlotSounds", 1171, 8, 5},
          {"Sounds", 1165, 20.3, 6}},
         [](ChapterAScenario& t) {
             EXPECT_EQ(t.Settings().isNewPlayer(), 1) << "the chapter switch is offered from now on";
             engine::TrackEntry* medal = t.Scene().plot002->state()->GetCurrent(0);
             ASSERT_NE(medal, nullptr);
             EXPECT_EQ(medal->animation()->name, "jiangpai  idle");
         }},
    };
    return cases;
}

class ChapterAStoryTest : public ChapterAScenario,
                          public testing::WithParamInterface<std::tuple<StoryCase, double>> {};

TEST_P(ChapterAStoryTest, PlaysItsSoundsInOrderAtTheirTimes) {
    const auto& [story, frameSeconds] = GetParam();
    EnterChapterA(story.stored, frameSeconds);
    Ok("step " + std::to_string(story.seconds + 40 * frameSeconds));
    ExpectHeard(story.heard);
    story.then(*this);
}

std::string StoryCaseName(const testing::TestParamInfo<std::tuple<StoryCase, double>>& info) {
    const double frame = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + "_FramesOf" + std::to_string(int(frame * 1000 + 0.5)) + "ms";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterAStoryTest,
                         testing::Combine(testing::ValuesIn(StoryCases()), testing::Values(kFrame, 0.1, 1.0)),
                         StoryCaseName);

// ---- Single behaviours.

TEST_F(ChapterAScenario, TheOpeningStoryBeginsWithItsOwnSoundTwoFramesAfterTheEntrance) {
    EnterChapterA({});
    Ok("step 1");
    const std::vector<Json> heard = HeardFromEntrance();
    ASSERT_FALSE(heard.empty());
    const double entrance = heard.front()["at"];
    const double mainflow = PlayedFileAt("Sounds/Mainflow_01.ogg");
    ASSERT_GE(mainflow, 0) << "the opening's own sound is played by its file";
    // The story's start waits a frame, and so does plot 1; the file may take a frame to load.
    EXPECT_GE(mainflow - entrance, 2 * kFrame - kEpsilon);
    EXPECT_LE(mainflow - entrance, 3 * kFrame + kEpsilon);
}

class ChapterAMedal : public ChapterAScenario, public testing::WithParamInterface<double> {
protected:
    bool MedalWaitsForItsTap() {
        const engine::TrackEntry* medal = Scene().plot002->state()->GetCurrent(0);
        return medal && medal->animation()->name == "jiangpai  idle";
    }
};

TEST_P(ChapterAMedal, ItsTapClosesTheIrisAndReloadsTheChapterWithTheChapterSwitch) {
    const double frame = GetParam();
    EnterChapterA({.storyastate = 1}, frame);
    WaitForState([this](const Json&) { return MedalWaitsForItsTap(); }, 40);
    Ok("sounds");
    Ok("events");
    const std::string medal = Address(Game::Scene_A::kPlot002);
    const Json tap = Ok("tap " + medal);
    EXPECT_EQ(tap["hit"], Scene().plot002->gameObject()->name()) << "nothing covers the medal: " << tap.dump();
    EXPECT_TRUE(SentEvent("Pass_level_Click"));
    Ok("tap " + medal);
    EXPECT_FALSE(SentEvent("Pass_level_Click")) << "a second tap on the medal does nothing";

    const Json asked = WaitForState([](const Json& s) { return s["procedure"] == "ProcedureChangeScene"; }, 7);
    // The 3 s timer, the iris's 0.5 s and 2 s and the last frame each may cost a
    // frame, the procedure's check one more; the state is looked at every 0.1 s.
    const double waited = asked["time"].get<double>() - tap["time"].get<double>();
    EXPECT_GE(waited, 3 + 0.5 + 2 - kEpsilon);
    EXPECT_LE(waited, 3 + 0.5 + 2 + 5 * frame + std::max(0.1, frame) + kEpsilon);
    EXPECT_EQ(asked["ChangeSceneId"], 4) << "chapter A again";
    int fanfares = 0, irises = 0;
    for (const Json& play : Sounds()) {
        fanfares += play["id"] == 1166;
        irises += play["id"] == 1147;
    }
    EXPECT_EQ(fanfares, 1) << "one fanfare for the one tap that counts";
    EXPECT_EQ(irises, 1);
    EXPECT_EQ(Settings().storyoverToA(), 1);

    WaitForState([](const Json& s) { return s["entity"] == "scene_a" && s["forms"]["loading"].empty(); }, 15);
    Ok("step " + std::to_string(std::max(1.0, 2 * frame)));
    EXPECT_EQ(Settings().storyoverToA(), 0) << "chapter A came back through its ending branch";
    EXPECT_TRUE(AskedForChapterSwitch());
    EXPECT_TRUE(Scene().xueqiao->gameObject()->activeInHierarchy()) << "the narrator greets the child";
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterAMedal, testing::Values(kFrame, 0.1, 1.0));

TEST_F(ChapterAScenario, WithBothFlagsOnlyTheEndingBranchRunsAndTheWayToThePhotoBoothWaits) {
    EnterChapterA({.storyoverToA = 1, .storyFtoAstate = 1});
    Ok("step 12");
    EXPECT_EQ(Settings().storyoverToA(), 0);
    EXPECT_EQ(Settings().storyFtoAstate(), 1) << "kept for the next entry";
    EXPECT_TRUE(AskedForChapterSwitch());
    // The chapter switch it opens speaks its own hint; none of the chapter's plots speaks.
    for (const Json& play : Sounds())
        if (play["id"] != Game::changestoryuiCon::kTipsPlotSoundId) EXPECT_NE(play["table"], kVoices) << play.dump();
    const Json state = Ok("state");
    EXPECT_EQ(state["NowSceneId"], 4);
    EXPECT_EQ(state["ChangeSceneId"], 4);
}

TEST_F(ChapterAScenario, AFinishedChapterShowsNothingButTheHud) {
    EnterChapterA({.storyastate = 2});
    Ok("step 5");
    const Json state = Ok("state");
    EXPECT_TRUE(HasForm(state, "default", "Storyui"));
    // The scene's own pictures (the backdrop, trees, lamps ...) stay as drawn.
    for (int position = Game::Scene_A::kFirstAnimated; position <= Game::Scene_A::kPlot1Backdrop; ++position)
        if (position <= Game::Scene_A::kLastAnimated || position >= Game::Scene_A::kPlot004)
            EXPECT_FALSE(IsActive(Address(position))) << "position " << position;
    EXPECT_FALSE(Scene().xueqiao->gameObject()->activeSelf());
    for (const Json& play : Sounds()) EXPECT_NE(play["table"], kVoices) << play.dump();
}

TEST_F(ChapterAScenario, ATapWhileTheStoryIsToldLandsOnTheWhiteBackdrop) {
    EnterChapterA({});
    const Game::AniData& record = Scene().SkeletonList.at(17);
    Ok("step 17");  // the friends are introduced with the whole town in view
    const Json tap = Ok("tap " + Address(record.id));
    EXPECT_EQ(tap["hit"], "alpha_white");
    EXPECT_FALSE(record.isClick);
}

class ChapterATaps : public ChapterAScenario, public testing::WithParamInterface<double> {};

TEST_P(ChapterATaps, AnObjectTappedAfterTheStoryPlaysItsReactionsInTurn) {
    struct Tap {
        const char* playing;  // right after the tap
        const char* after;    // once the tap's animation is over
        bool loopsAfter;
        int stateAfter;
    };
    const std::vector<Tap> taps{{"touch", "touch", false, 2}, {"touch2", "idle", true, 1}};
    EnterChapterA({}, GetParam());
    WaitForState([this](const Json&) { return IsActive(NextButton()); }, 120);
    Game::AniData& record = Scene().SkeletonList.at(17);
    for (const Tap& expected : taps) {
        SCOPED_TRACE(expected.playing);
        Ok("sounds");
        const Json tap = Ok("tap " + Address(record.id));
        EXPECT_EQ(tap["hit"], record.objname) << tap.dump();
        EXPECT_EQ(record.ani->state()->GetCurrent(0)->animation()->name, expected.playing);
        EXPECT_TRUE(record.isClick);
        Ok("step " + std::to_string(record.getanitimes(expected.playing) + GetParam()));
        const engine::TrackEntry* now = record.ani->state()->GetCurrent(0);
        EXPECT_EQ(now->animation()->name, expected.after);
        EXPECT_EQ(now->loop, expected.loopsAfter);
        EXPECT_EQ(record.state, expected.stateAfter);
        EXPECT_FALSE(record.isClick);
        const Json sounds = Sounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0]["id"], 1035);
    }
}

INSTANTIATE_TEST_SUITE_P(AtFrameLengths, ChapterATaps, testing::Values(kFrame, 0.1, 1.0));

// Where the scene's asset puts an object, local to the scene's root.
double DrawnLocalY(const std::string& objectName) {
    std::ifstream file(std::filesystem::path(STORY_SOURCE_ASSETS) / "Game/Res/Scene/scene_a.prefab");
    const Json prefab = Json::parse(file);
    for (const Json& child : prefab["children"])
        if (child["name"] == objectName) return child["transform"].value("position", Json::array({0, 0, 0}))[1];
    ADD_FAILURE() << objectName << " is not in the scene";
    return 0;
}

TEST_F(ChapterAScenario, TheGroundAndTheSkyKeepToTheEdgesOfAWiderView) {
    EnterChapterA({.storyastate = 2});
    const double growth = Game::GameCamera::FittedSize() - 5;
    ASSERT_GT(growth, 0.5) << "the headless screen shows more than the design's height";
    struct Pinned {
        int key;
        bool toTop;
    };
    for (const Pinned& p : {Pinned{10, false}, Pinned{11, false}, Pinned{14, false}, Pinned{12, true}, Pinned{13, true}}) {
        const Game::AniData& record = Scene().SkeletonList.at(p.key);
        const double y = record.obj()->transform()->localPosition().y;
        const double expected = p.toTop ? DrawnLocalY(record.objname) + growth : -growth;
        EXPECT_NEAR(y, expected, 1e-4) << "key " << p.key << " (" << record.objname << ")";
    }
}

TEST_F(ChapterAScenario, TheSignSpeaksTheChildsLanguage) {
    struct Case {
        const char* lang;
        const char* skin;
    };
    for (const Case& c : {Case{"zh-CN", "zhcn"}, Case{"en-US", "en"}}) {
        SCOPED_TRACE(c.lang);
        EnterChapterA({.storyastate = 2}, kFrame, c.lang);
        engine::SkeletonAnimation* sign = Scene().SkeletonList.at(14).ani.get();
        ASSERT_NE(sign->skeleton()->skin(), nullptr);
        EXPECT_EQ(sign->skeleton()->skin()->name(), c.skin);
        EXPECT_EQ(sign->initialSkinName, c.skin);
    }
}

}  // namespace
}  // namespace scenario_test
