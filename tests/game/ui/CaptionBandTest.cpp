// Captions: a spoken line's words show in the game's language while it sounds
// and go when it ends or is stopped; lines that sound together show together;
// with captions off nothing shows; the band stays clear of the screen's
// buttons; and the speaker's mouth moves only while the line sounds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/OggInfo.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/sound/SoundManager.h"
#include "game/core/GameEntry.h"
#include "game/core/GameSound.h"
#include "game/core/SettingCon.h"
#include "game/core/SoundExtension.h"
#include "game/ui/CaptionBand.h"
#include "game/ui/PlotLines.h"
#include "game/ui/TalkingMouths.h"
#include "tests/game/data/GameData.h"
#include "tests/game/ui/UIFormFixture.h"

namespace {

using Game::CaptionBand;

// These ids serve two lookups: the caption's words in PlotLines and the sound's file in the
// PlotSounds table. A line used here needs a row in both.
constexpr int kOpening = 1013;      // the narrator: "Once upon a time ..."
constexpr int kBaoHello = 1021;     // bao
constexpr int kCurtainBao = 1050;   // bao, started together with the narrator's 1049
constexpr int kCurtainNarrator = 1049;

class CaptionBandTest : public ui_test::UIFormFixture {
protected:
    // An id with no line gives an empty string, the same as an empty band, so compare only ids
    // that have words.
    std::string Words(int id, const std::string& lang) {
        const Game::PlotLine* line = Game::PlotLines::Find(id);
        return line ? line->Text(lang) : "";
    }
    // The spoken file's length in the game's language.
    double SecondsOf(int id) {
        // The row is dereferenced without a check, so the id must be in the table. The asset path
        // is then resolved to a real file, because the length is read from the sound file's
        // header.
        const auto plotSounds = game_test::LoadGameTable<Game::DRPlotSounds>("PlotSounds");
        const auto found = game_test::GameAssetRoots().Resolve(
            Game::SoundExtension::PlotSoundPath(plotSounds->GetDataRow(id)->AssetName));
        std::string error;
        const auto info = engine::ReadOggInfo(found.file.string(), error);
        // An unreadable file counts as 0 seconds, which the first test rules out by asking for a
        // length above 1.
        return info ? info->seconds : 0;
    }
    // Runs on game time, not a frame count. It stops on the first frame at or past the end, so it
    // can overrun by up to one frame.
    void StepFor(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) Step();
    }
};

TEST_F(CaptionBandTest, ALinesWordsShowInTheGamesLanguageWhileItSoundsAndGoWhenItEnds) {
    for (const auto& [locale, lang] : {std::pair{"en-US", "en"}, std::pair{"zh-CN", "zh"}}) {
        SCOPED_TRACE(locale);
        BootToLogo(locale);
        const double length = SecondsOf(kOpening);
        ASSERT_GT(length, 1);
        EXPECT_EQ(CaptionBand::Shown(), "");
        ASSERT_NE(Game::GameSound::PlayPlot(kOpening), 0);
        // No frame has been stepped since PlayPlot, so the words must be there in the same frame
        // as the sound starts.
        EXPECT_EQ(CaptionBand::Shown(), Words(kOpening, lang)) << "shown as the line starts";
        // The two waits look 0.2 s either side of the end. For a 5 s line the words are checked at
        // about 4.8 s, when they must show, and at about 5.2 s, when they must be gone.
        StepFor(length - 0.2);
        EXPECT_EQ(CaptionBand::Shown(), Words(kOpening, lang)) << "still sounding";
        StepFor(0.4);
        EXPECT_EQ(CaptionBand::Shown(), "") << "gone with its line";
    }
}

TEST_F(CaptionBandTest, AStoppedLineTakesItsWordsWithIt) {
    BootToLogo();
    const int serial = Game::GameSound::PlayPlot(kOpening);
    Step(3);
    ASSERT_NE(CaptionBand::Shown(), "");
    Game::GameEntry::Sound()->StopAllLoadedSounds();  // as a scene change does
    // One frame is enough for the band to drop the words of a sound that was stopped rather than
    // played out.
    Step();
    EXPECT_EQ(CaptionBand::Shown(), "");
    EXPECT_FALSE(Game::GameEntry::Sound()->IsPlayingSound(serial));
}

TEST_F(CaptionBandTest, LinesThatSoundTogetherShowTogetherAndEachGoesWithItsOwnEnd) {
    BootToLogo();
    Game::GameSound::PlayPlot(kCurtainNarrator);
    Game::GameSound::PlayPlot(kCurtainBao);
    // The narrator was started first and comes first, with one line break between the two lines.
    EXPECT_EQ(CaptionBand::Shown(), Words(kCurtainNarrator, "en") + "\n" + Words(kCurtainBao, "en"));
    // Both lines start in the same frame, so the shorter one ends first. The look 0.1 s later
    // relies on their lengths differing by more than that margin.
    const double shorter = std::min(SecondsOf(kCurtainNarrator), SecondsOf(kCurtainBao));
    const int longer = SecondsOf(kCurtainNarrator) > SecondsOf(kCurtainBao) ? kCurtainNarrator : kCurtainBao;
    StepFor(shorter + 0.1);
    EXPECT_EQ(CaptionBand::Shown(), Words(longer, "en"));
}

TEST_F(CaptionBandTest, ALongLineBreaksBetweenItsSentencesRatherThanInsideAWord) {
    constexpr int kTheFriends = 1017;  // two sentences, too wide for one row in either language
    // The Chinese case gives both rows in full. The English one gives only the last row with the
    // break before it, which fixes the break right before "Today" and leaves the first sentence's
    // own rows open.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "这是包包、羊羊和熊熊，三个好朋友！\n今天，他们要去好远好远的地方旅行！"},
        {"en-US", "\nToday they are planning a great big trip!"}};
    for (const auto& [locale, rows] : cases) {
        SCOPED_TRACE(locale);
        BootToLogo(locale);
        Game::GameSound::PlayPlot(kTheFriends);
        engine::GameObject* words = app().engine().world().Find(std::string(CaptionBand::kObjectName) + "/Band/Words");
        ASSERT_NE(words, nullptr);
        // Reads the Text component itself, since where the rows break is a matter of what is
        // drawn.
        const std::string& drawn = words->GetComponent<engine::Text>()->text;
        EXPECT_TRUE(drawn.ends_with(rows)) << drawn;
    }
}

TEST_F(CaptionBandTest, WithCaptionsOffNothingShowsButTheLineStillPlays) {
    BootToLogo();
    Game::SettingCon* settings = Game::SettingCon::init();
    EXPECT_EQ(settings->captions(), 1) << "on until a parent turns them off";
    settings->set_captions(0);
    const int serial = Game::GameSound::PlayPlot(kOpening);
    Step(5);
    EXPECT_TRUE(Game::GameEntry::Sound()->IsPlayingSound(serial));
    EXPECT_EQ(CaptionBand::Shown(), "");
    settings->set_captions(1);
    // The line is not played again: the band has to pick up a sound already under way on the next
    // frame.
    Step();
    EXPECT_EQ(CaptionBand::Shown(), Words(kOpening, "en")) << "back on while the line still sounds";
}

TEST_F(CaptionBandTest, TheBandCoversNoButtonOnTheScreen) {
    BootGame();
    Game::GameSound::PlayPlot(kOpening);
    Step(2);
    engine::World& world = app().engine().world();
    engine::GameObject* band = world.Find(std::string(CaptionBand::kObjectName) + "/Band");
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->activeInHierarchy());
    engine::Vector3 b[4];
    // Corner 0 is the lower left and corner 2 the upper right, which is what the overlap check
    // below relies on.
    static_cast<engine::RectTransform*>(band->transform())->GetWorldCorners(b);
    int buttons = 0;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
        // Buttons that cannot be pressed, or that have no rectangle, are not counted, as covering
        // them blocks nothing.
        if (!rect || !button->IsInteractable()) continue;
        ++buttons;
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        // Two rectangles overlap when each begins before the other ends, on both axes. The
        // comparisons are strict, so edges that merely touch pass: a band ending at x 10 and a
        // button starting at x 10 do not overlap.
        const bool overlaps = c[2].x > b[0].x && c[0].x < b[2].x && c[2].y > b[0].y && c[0].y < b[2].y;
        EXPECT_FALSE(overlaps) << button->gameObject()->name();
    }
    // Without this the loop would pass just as well on a screen where it found no buttons.
    EXPECT_GT(buttons, 0) << "the start screen shows its buttons";
}

TEST_F(CaptionBandTest, TheSpeakersMouthMovesOnlyWhileTheLineSounds) {
    BootToLogo();
    auto* bao = app().engine().world().CreateGameObject("bao")->AddComponent<engine::SkeletonAnimation>();
    bao->skeletonDataAsset.path = "Assets/Game/Res/Spine/bao.json";
    // The asset path has to be set first, as the skeleton is built from it here.
    bao->Initialize(true);
    auto* xiong = app().engine().world().CreateGameObject("xiong")->AddComponent<engine::SkeletonAnimation>();
    xiong->skeletonDataAsset.path = "Assets/Game/Res/Spine/xiong.json";
    xiong->Initialize(true);
    ASSERT_NE(bao->skeleton(), nullptr);
    ASSERT_NE(xiong->skeleton(), nullptr);
    // Gives the name of the picture now in the rig's mouth slot. The slot is not checked for null,
    // so the rig must have one called "mouth".
    const auto mouth = [](engine::SkeletonAnimation* rig) { return rig->skeleton()->FindSlot("mouth")->attachment; };

    Game::GameSound::PlayPlot(kBaoHello);
    std::set<std::string> baoShowed, xiongShowed;
    const double length = SecondsOf(kBaoHello);
    // The end time is worked out once, before the loop. Sampling stops 0.1 s early so that what
    // the mouths show after the line does not get into the sets.
    for (double end = engine::Time::time() + length - 0.1; engine::Time::time() < end;) {
        Step();
        baoShowed.insert(mouth(bao));
        xiongShowed.insert(mouth(xiong));
    }
    // The sets keep each distinct picture once, so equality means that both mouths were seen and
    // no other picture was.
    EXPECT_EQ(baoShowed, (std::set<std::string>{"mouth", Game::TalkingMouths::kOpenMouth})) << "opens and closes";
    EXPECT_EQ(xiongShowed, std::set<std::string>{"mouth"}) << "a friend who is not speaking keeps still";
    // From 0.1 s before the end, this lands about 0.2 s after it.
    StepFor(0.3);
    EXPECT_EQ(mouth(bao), "mouth") << "shut once the line has ended";
}

}  // namespace
