#pragma once
// The booted game on its real assets with a small chapter of our own derived
// from the story base, standing in a chosen story scene, and a stand-in HUD
// whose chapter buttons and finger are plain objects, so a test sees what the
// base asked the HUD to show and where.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/GameEntry.h"
#include "game/core/SoundPlayLog.h"
#include "game/story/StoryComm.h"
#include "game/ui/StoryuiCon.h"
#include "tests/game/ui/UIFormFixture.h"

namespace story_test {

// A chapter with nothing of its own: it counts its start, keeps the idle hint
// ticking and answers taps from whatever tap table a test gives it.
class ProbeChapter : public Game::StoryComm {
public:
    STORY_COMPONENT(ProbeChapter)
    ProbeChapter() = default;

    int started = 0;
    std::vector<std::any> startArgs;
    Game::TapTable taps;

    void ani_click(engine::GameObject* go, engine::PointerEventData&) override {
        if (Game::AniData* record = TakeTap(go)) React(*record, taps);
    }

    Game::LoadCommonCallback Initok() {
        return [this](std::vector<std::any>& arr) {
            ++started;
            startArgs = arr;
        };
    }

protected:
    void Update() override { Check_Update(); }
};

class StoryChapterStage : public ui_test::UIFormFixture {
protected:
    static constexpr int kChapterA = 4;
    static constexpr int kChapterB = 6;
    static constexpr std::pair<const char*, int> kFriendSkins[] = {{"bx_yifu", 1}, {"duifu", 2}, {"kkd_yifu", 3}};

    void SetUp() override { BootGame(); }
    void TearDown() override { Game::StoryuiCon::init = {}; }

    engine::World& world() { return app().engine().world(); }

    // The chapter's scene root in scene `sceneId`, as if the procedure had shown it.
    ProbeChapter& Chapter(int sceneId) {
        Game::GameEntry::set_NowSceneId(sceneId);
        Game::GameEntry::set_ChangeSceneId(sceneId);
        chapter = world().CreateGameObject("scene_probe")->AddComponent<ProbeChapter>();
        return *chapter;
    }

    // The loads as every chapter runs them, each friend in a skin of its own.
    void LoadAll(ProbeChapter& c) {
        c.LoadCast({kFriendSkins[0].first, kFriendSkins[1].first, kFriendSkins[2].first, "bx"}, c.Initok());
    }
    void LoadAndWait(ProbeChapter& c) {
        LoadAll(c);
        ASSERT_TRUE(StepUntil([&c] { return c.started > 0 && c.Mask && c.alphasprite && c.Bg_alpha_waite; }, 30));
    }

    // A HUD with plain objects for its chapter buttons and finger, put where the base finds it.
    Game::StoryuiCon& Hud() {
        engine::GameObject* root = world().CreateGameObject("Storyui");
        hud = root->AddComponent<Game::StoryuiCon>();
        hud->laststory_but = world().CreateGameObject("last", root->transform());
        hud->nextstory_but = world().CreateGameObject("next", root->transform());
        hud->DrawLinetips = world().CreateGameObject("finger", root->transform());
        for (engine::GameObject* o : {hud->laststory_but.get(), hud->nextstory_but.get(), hud->DrawLinetips.get()})
            o->SetActive(false);
        Game::StoryuiCon::init = hud;
        return *hud;
    }
    bool FingerShown() const { return hud->DrawLinetips->activeSelf(); }
    // The finger's screen point lies over the scene point `world`.
    void ExpectFingerOver(engine::Vector2 worldPoint) const {
        ASSERT_TRUE(FingerShown());
        engine::Camera* scene = Game::GameEntry::init()->mainCamera();
        engine::Camera* ui = Game::GameEntry::init()->UICamera();
        const engine::Vector3 want = scene->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
        const engine::Vector3 got = ui->WorldToScreenPoint(hud->DrawLinetips->transform()->position());
        EXPECT_NEAR(got.x, want.x, 1) << "finger x";
        EXPECT_NEAR(got.y, want.y, 1) << "finger y";
    }

    // Steps `seconds`; true when the finger showed on any frame after the first `ignored` seconds.
    bool FingerShownWithin(double seconds, double ignored = 0) {
        const double start = engine::Time::time();
        bool seen = false;
        while (engine::Time::time() < start + seconds) {
            Step();
            seen |= FingerShown() && engine::Time::time() > start + ignored;
        }
        return seen;
    }
    void StepFor(double seconds) {
        const double end = engine::Time::time() + seconds - 1e-6;
        while (engine::Time::time() < end) Step();
    }
    // Game times of the plays of `id` from `table` since the mark.
    std::vector<double> PlayTimes(const std::string& table, int id) const {
        std::vector<double> times;
        for (const Game::SoundPlay& p : Game::SoundPlayLog::Since(mark_))
            if (p.table == table && p.id == id) times.push_back(p.time);
        return times;
    }
    int PlotSoundPlays() const { return PlaysFrom("PlotSounds"); }
    int PlaysFrom(const std::string& table) const {
        int n = 0;
        for (const Game::SoundPlay& p : Game::SoundPlayLog::Since(mark_)) n += p.table == table;
        return n;
    }
    void Mark() {
        MarkSounds();
        mark_ = Game::SoundPlayLog::count();
    }

    ProbeChapter* chapter = nullptr;
    Game::StoryuiCon* hud = nullptr;

private:
    size_t mark_ = 0;
};

}  // namespace story_test
