#include "game/story/EntityBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameEntry.h"
#include "game/core/SoundPlayLog.h"
#include "game/games/MicrophoneInput.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "tests/game/core/GameAppFixture.h"

namespace story_test {
namespace {

// A script that answers to a scene script's type name, so the entity finds it
// on its root whether or not that script is part of this build.
template <const char* Name>
class ScriptStandIn : public Game::StoryComm {
public:
    static constexpr std::string_view kTypeName = Name;
    std::string_view TypeName() const override { return kTypeName; }
    std::unique_ptr<engine::Component> Clone() const override {
        return CopyInto(std::unique_ptr<engine::Component>(new ScriptStandIn()));
    }
    ScriptStandIn() = default;
};

// These are named arrays because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char kSceneF[] = "Scene_F";
constexpr char kSceneCgame[] = "Scene_Cgame";
// A sound the test tables have.
constexpr int kButtonSound = 1002;

class EntityBaseTest : public game_test::GameAppFixture {
protected:
    void SetUp() override {
        BootToStart();
        // Con is static and would carry a chapter over from an earlier test, so it is emptied
        // here. startLister is set to true so that a later false can only come from the code under
        // test.
        Game::EntityBase::Con = {};
        Game::GameEntry::InputVoice()->startLister = true;
    }
    engine::World& world() { return app().engine().world(); }

    // The entity's root as the entity manager makes it, with the logic on it.
    Game::EntityBase* Entity(const std::string& rootName) {
        return world().CreateGameObject(rootName)->AddComponent<Game::EntityBase>();
    }
    std::vector<std::string> HostEvents() const {
        std::vector<std::string> keys;
        // Reads the log from its beginning, so events sent before OnInit are in the list too. Look
        // for a key in it rather than comparing the whole list.
        for (const Game::HostCall& call : Game::GameEntry::plantform()->sdk()->hostCalls().Since(0))
            if (call.call == "AdjustEvent") keys.push_back(call.key);
        return keys;
    }
    int PlaysOfButtonSound(size_t since) const {
        int n = 0;
        // The comparison adds 0 or 1. `since` is a SoundPlayLog::count() taken earlier, which
        // keeps older plays of the same sound out of the result.
        for (const Game::SoundPlay& p : Game::SoundPlayLog::Since(since)) n += p.id == kButtonSound;
        return n;
    }
};

TEST_F(EntityBaseTest, AChapterEntityKeepsItsScriptAndHidingItStopsThePlots) {
    Game::EntityBase* entity = Entity("scene_f(Clone)");
    auto* script = entity->gameObject()->AddComponent<ScriptStandIn<kSceneF>>();
    entity->OnInit({});
    EXPECT_EQ(Game::EntityBase::Con.get(), script);
    EXPECT_EQ(entity->gameObject()->GetComponents<Game::StoryComm>().size(), 1u) << "the script present is used";
    EXPECT_FALSE(Game::GameEntry::InputVoice()->startLister);

    const size_t mark = Game::SoundPlayLog::count();
    script->StartSequence(script->PlaySound(0.7f, kButtonSound));
    Step(12);
    EXPECT_EQ(PlaysOfButtonSound(mark), 1) << "a plot runs while the scene is shown";
    // No step runs between starting this sequence and OnHide, so its sound could come only from a
    // plot that outlived the hiding. The 120 steps, ten times the wait that was enough for the
    // first sound, give such a plot time to show itself.
    script->StartSequence(script->PlaySound(1.6f, kButtonSound));
    entity->OnShow({});
    entity->OnHide(false, {});
    Step(120);
    EXPECT_EQ(PlaysOfButtonSound(mark), 1) << "hiding the scene stops its plots";
}

TEST_F(EntityBaseTest, AMiniGameEntityReportsTheGameEnteredAndIsNoChapter) {
    Game::EntityBase* entity = Entity("scene_cgame(Clone)");
    entity->gameObject()->AddComponent<ScriptStandIn<kSceneCgame>>();
    entity->OnInit({});
    EXPECT_FALSE(Game::EntityBase::Con);
    const std::vector<std::string> events = HostEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "EntergameC1_Event"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "EntergameC1_User"), events.end());
    entity->OnHide(false, {});
}

TEST_F(EntityBaseTest, AnEntityWithoutAScriptIsLoggedAndTheGameGoesOn) {
    Game::EntityBase* entity = Entity("scene_z(Clone)");
    entity->OnInit({});
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no scene script belongs to the entity 'scene_z(Clone)'"));
    EXPECT_FALSE(Game::GameEntry::InputVoice()->startLister) << "the microphone is off all the same";
    // Hiding must also work when OnInit found no script; the steps after it show that the app
    // still runs in the same procedure.
    entity->OnHide(false, {});
    Step(3);
    EXPECT_EQ(procedure(), "ProcedureStart");
}

TEST(EntityBaseNames, TheScriptFollowsTheRootNameWithoutItsCloneMark) {
    // The script name is more than the root name with capitals: scenemain_c becomes Scene_Main_C,
    // with an underscore the root name lacks. The clone mark is optional, but it is dropped only
    // at the end of the name.
    const std::pair<const char*, const char*> cases[] = {
        {"scene_a(Clone)", "Scene_A"},       {"scene_f", "Scene_F"},       {"scene_agame(Clone)", "Scene_Agame"},
        {"scenemain(Clone)", "Scene_Main"},  {"scenemain_c", "Scene_Main_C"}, {"scene_a(Clone)x", ""},
        {"(Clone)", ""},                     {"Scene_A", ""},
    };
    for (const auto& [entity, script] : cases) EXPECT_EQ(Game::EntityBase::ScriptTypeFor(entity), script) << entity;
}

}  // namespace
}  // namespace story_test
