// Chapter A's photo booth in the whole game, set up and driven through the
// automation protocol: which camera it shows and how it switches, the white
// cover, a refused camera, the photo's size on any screen, saving it (and
// failing to), and the camera let go when the child leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "engine/devices/CameraTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/Scene_Agame.h"
#include "game/platform/PhotoFile.h"
#include "game/ui/StartuiCon.h"
#include "game/ui/StoryuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

using Game::StoryuiCon;

// The scene number that EnterBooth requests and then waits to see as NowSceneId.
constexpr int kBooth = 5;
// These must equal the deviceName of the test-pattern cameras exactly, because Showing is compared
// with them as text.
const std::string kFirst = "Test Pattern Camera";
const std::string kSecond = "Test Pattern Camera 2";

// Names a HUD object by its list position for taps and IsActive, so position 7 gives "Storyui#7".
std::string Hud(int position) { return "Storyui#" + std::to_string(position); }

// Each test starts the whole game through EnterBooth or Launch, acts on it with protocol commands
// sent by Ok, and checks the result both in the replies and directly in the live Scene_Agame. Game
// time passes only as commands step it, so the tests can state delays in exact seconds.
class PhotoBooth : public ScenarioFixture {
protected:
    // The booth with `cameras` test-pattern cameras, once its curtain has gone.
    void EnterBooth(int cameras, const std::string& permission = "grant", automation::ScreenSize screen = {}) {
        Launch("en-US", screen);
        ReachStartButton();
        // Cameras and permission are set before the scene change, because the booth starts its
        // camera as soon as it is entered.
        Ok("cameras " + std::to_string(cameras));
        Ok("permission camera " + permission);
        // The reply is dropped on purpose: sounds from the start page should not be mixed with
        // those the booth plays.
        Ok("sounds");
        Game::GameEntry::set_ChangeSceneId(kBooth);
        // The scene number alone is not enough: the booth's entity must be current and the loading
        // form gone, or the first tap could come too early.
        WaitForState([](const Json& s) { return s["NowSceneId"] == kBooth && s["entity"] == "scene_agame" &&
                                                s["forms"]["loading"].empty(); },
                     15);
    }
    // Looked up anew on each call, because every EnterBooth makes another booth. Call it only
    // while the booth runs; after leaving, init() gives null.
    Game::Scene_Agame& Booth() {
        Game::Scene_Agame* booth = Game::Scene_Agame::init();
        EXPECT_NE(booth, nullptr) << "the booth runs";
        return *booth;
    }
    // 1 is fully white and 0 fully clear.
    float CoverAlpha() { return Booth().white_mask->GetComponent<engine::SpriteRenderer>()->color().a; }
    // The placeholder lets a missing camera fail a comparison with readable text instead of
    // dereferencing a null texture.
    std::string Showing() { return Booth().tex ? Booth().tex->deviceName() : "(none)"; }
    void Seconds(double s) { Ok("step " + std::to_string(s)); }
    // Plays the steps with the self-playing player; its transcript.
    std::string Play(const std::vector<automation::PlayStep>& steps, bool& played) {
        std::FILE* out = std::tmpfile();
        played = automation::AutoPlayer(*driver_, out).Play(steps);
        // The player has just written to the end of the file, so the position there is the
        // transcript's length. The file is then rewound, read back and cut to what was really
        // read.
        std::string transcript(size_t(std::ftell(out)), '\0');
        std::rewind(out);
        transcript.resize(std::fread(transcript.data(), 1, transcript.size(), out));
        std::fclose(out);
        return transcript;
    }
    // The events that went to the host since the last look, by their constants.
    std::vector<std::string> Sent() {
        std::vector<std::string> keys;
        const Json events = Ok("events")["events"];
        for (const Json& e : events) keys.push_back(e["key"]);
        return keys;
    }
    // Taps the photo button and waits out the countdown.
    void TakePhoto() {
        // The countdown must be over within the 4 s. A failed ASSERT ends only this helper, not
        // the test that called it.
        Ok("tap " + Hud(StoryuiCon::kPhotoBut));
        Seconds(4);
        ASSERT_TRUE(IsActive(Hud(StoryuiCon::kSave))) << "the popup offers to save";
    }
};

TEST_F(PhotoBooth, TwoCamerasStartWithTheSecondAndSwitchingAlternates) {
    EnterBooth(2);
    Seconds(2);
    EXPECT_TRUE(Booth().HasCam);
    EXPECT_EQ(Showing(), kSecond);
    // The second camera is showing already, so the first tap must bring the first one; four taps
    // make two full rounds.
    for (const std::string& next : {kFirst, kSecond, kFirst, kSecond}) {
        Ok("tap " + Hud(StoryuiCon::kChangeCameraBut));
        EXPECT_EQ(Showing(), next);
        // The texture and the booth's remembered name must change together, since the next switch
        // has to start from the camera really shown.
        EXPECT_EQ(Booth().deviceName, next);
        EXPECT_TRUE(Booth().tex->isPlaying());
    }
}

TEST_F(PhotoBooth, OneCameraIsKeptOnEverySwitchAndTheCoverFlashesWhiteAndFadesAgain) {
    EnterBooth(1);
    EXPECT_EQ(CoverAlpha(), 1) << "covered while the camera starts";
    Seconds(2);
    EXPECT_EQ(Showing(), kFirst);
    EXPECT_EQ(CoverAlpha(), 0) << "faded out 0.5 s after the start, in 1 s";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Ok("tap " + Hud(StoryuiCon::kChangeCameraBut));
        EXPECT_EQ(CoverAlpha(), 1) << "white at once";
        EXPECT_EQ(Showing(), kFirst);
        // The cover holds for 0.5 s and then fades for 1 s. At 0.4 s it is still 1, at 1.0 s it is
        // about half way, and at 2.0 s it is past the end at 1.5 s.
        Seconds(0.4);
        EXPECT_EQ(CoverAlpha(), 1) << "still white before half a second";
        Seconds(0.6);
        EXPECT_GT(CoverAlpha(), 0);
        EXPECT_LT(CoverAlpha(), 1) << "fading";
        Seconds(1);
        EXPECT_EQ(CoverAlpha(), 0);
    }
}

TEST_F(PhotoBooth, ARefusedCameraKeepsTheCoverAndThePhotoButtonsWork) {
    EnterBooth(2, "deny");
    // Long enough for the start-up's wait for a camera to run out, so the cover is not merely
    // late.
    Seconds(6);
    EXPECT_FALSE(Booth().HasCam);
    EXPECT_EQ(Booth().tex, nullptr);
    EXPECT_EQ(CoverAlpha(), 1);
    Ok("tap " + Hud(StoryuiCon::kChangeCameraBut));
    Seconds(2);
    EXPECT_EQ(Booth().tex, nullptr) << "no camera is opened without leave";
    EXPECT_EQ(CoverAlpha(), 1);
    // Without a camera the photo is still taken and saved.
    TakePhoto();
    Ok("tap " + Hud(StoryuiCon::kSave));
    EXPECT_TRUE(IsActive(Hud(StoryuiCon::kTextSaveOk)));
}

TEST_F(PhotoBooth, TheStartUpWaitsThreeHundredFramesForACamera) {
    struct Case {
        double secondsBeforeACamera;
        bool shown;
    } cases[] = {{2, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsBeforeACamera);
        EnterBooth(0);
        Seconds(c.secondsBeforeACamera);
        Ok("cameras 1");
        // Leaves room for the 1.5 s in which the cover holds and fades once the camera is found.
        Seconds(2);
        EXPECT_EQ(Booth().HasCam, c.shown);
        EXPECT_EQ(CoverAlpha(), c.shown ? 0 : 1);
    }
}

TEST_F(PhotoBooth, ThePhotoIs1580By720WhateverTheScreen) {
    // The shapes run from 4:3 to 20:9, and 800x600 is smaller than the photo both ways, so the
    // size cannot come from the screen.
    for (automation::ScreenSize screen : {automation::ScreenSize{1280, 720}, automation::ScreenSize{2048, 1536},
                                          automation::ScreenSize{2400, 1080}, automation::ScreenSize{800, 600}}) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        EnterBooth(1, "grant", screen);
        Seconds(2);
        TakePhoto();
        const std::shared_ptr<engine::Texture>& photo = Booth().screenShot;
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->width(), 1580);
        EXPECT_EQ(photo->height(), 720);
    }
}

TEST_F(PhotoBooth, TheBoothSpeaksShowsItsButtonsAndLetsTheCameraGoWhenLeft) {
    EnterBooth(1);
    bool welcomed = false;
    const Json sounds = Ok("sounds")["sounds"];
    for (const Json& play : sounds) welcomed |= play["table"] == "PlotSounds" && play["id"] == 1030;
    EXPECT_TRUE(welcomed) << sounds.dump() << Ok("log").dump();
    EXPECT_THAT(Sent(), testing::Contains("EntergameA1_Event"));
    EXPECT_TRUE(IsActive(Hud(StoryuiCon::kPhotoBut)));
    EXPECT_TRUE(IsActive(Hud(StoryuiCon::kChangeCameraBut)));
    EXPECT_FALSE(IsActive(Hud(StoryuiCon::kNextStoryBut)));
    Seconds(2);
    // A weak pointer watches the camera without keeping it alive; a shared one would make the
    // expiry check below fail.
    std::weak_ptr<engine::CameraTexture> camera = Booth().tex;
    // Without this check, a camera that never started would pass as one let go.
    ASSERT_FALSE(camera.expired());
    Ok("tap " + Hud(StoryuiCon::kToMainBut));
    WaitForState([](const Json& s) { return s["NowSceneId"] == 4; }, 15);
    EXPECT_TRUE(camera.expired()) << "the camera is let go with the scene";
    EXPECT_EQ(Game::Scene_Agame::init(), nullptr);
    EXPECT_FALSE(IsActive(Hud(StoryuiCon::kPhotoBut)));
    // Sent returns only what came since the check above, so this event belongs to the leaving.
    EXPECT_THAT(Sent(), testing::Contains("LoseCloseA1_Click"));
}

TEST_F(PhotoBooth, TheSelfPlayingPlayerTakesAPhotoSavesItAndLeavesThroughTheHud) {
    EnterBooth(2);
    bool played = false;
    const std::string transcript = Play(automation::PhotoBoothPlayScript(), played);
    EXPECT_TRUE(played) << transcript;
    // This is the scene asked for, which is set before the change to it is complete.
    EXPECT_EQ(Game::GameEntry::ChangeSceneId(), 4) << "back to chapter A's story";
    EXPECT_EQ(Game::SettingCon::init()->storyastate(), 3) << "left by the home button";
}

TEST_F(PhotoBooth, TheRoadBackFromChapterFReachesTheBoothAndChapterAsMedal) {
    Launch();
    ReachStartButton();
    // Must be set before the start button is tapped, because that tap chooses the road.
    Game::SettingCon::init()->set_storyFtoAstate(1);  // as chapter F's next button leaves it
    Ok("tap Startui#" + std::to_string(Game::StartuiCon::kStartButton));
    bool played = false;
    const std::string transcript = Play(automation::ChapterAFromChapterFPlayScript(), played);
    EXPECT_TRUE(played) << transcript;
    // The player ends in scene 4, so only the transcript can prove that it passed through the
    // booth.
    EXPECT_NE(transcript.find("PlotSounds 1030"), std::string::npos) << "the booth's welcome";
    EXPECT_EQ(Game::GameEntry::NowSceneId(), 4);
}

TEST_F(PhotoBooth, ASavedPhotoIsAPngInThePicturesFolderAndAFailedSaveIsSaidInThePopup) {
    struct Case {
        bool writable;
    } cases[] = {{true}, {false}};
    // Copied into a string because the setenv calls below may invalidate the pointer from getenv.
    const std::string pictures = std::getenv(Game::PhotoFile::kOverrideVariable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writable);
        // No folder can be created under /proc, even by root, so the save fails on any Linux
        // account.
        setenv(Game::PhotoFile::kOverrideVariable, c.writable ? pictures.c_str() : "/proc/no-pictures", 1);
        EnterBooth(1);
        Seconds(2);
        TakePhoto();
        // Clears earlier events, so that the save alone accounts for the single event expected
        // below.
        Ok("events");
        Ok("tap " + Hud(StoryuiCon::kSave));
        EXPECT_EQ(IsActive(Hud(StoryuiCon::kTextSaveOk)), c.writable);
        EXPECT_EQ(IsActive(Hud(StoryuiCon::kTextSaveFailed)), !c.writable);
        const Json events = Ok("events")["events"];
        if (c.writable) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]["call"], "ScanFile");
            const std::string file = events[0]["key"];
            EXPECT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(pictures) / "storygame");
            // Reading the file back shows that it holds a whole image and not just a name.
            auto saved = engine::Texture::LoadFromFile(file);
            ASSERT_NE(saved, nullptr) << "a PNG";
            EXPECT_EQ(saved->width(), 1580);
        } else {
            EXPECT_TRUE(events.empty()) << "nothing to scan";
            EXPECT_GT(LogMentions("The photo was not saved"), 0);
        }
        Seconds(3.5);
        EXPECT_FALSE(IsActive(Hud(StoryuiCon::kAGamePhoto))) << "the popup closes and the game goes on";
        EXPECT_EQ(Game::SettingCon::init()->storyastate(), 1);
    }
    // The last case leaves the unwritable path set, and the environment outlives this test within
    // the process.
    setenv(Game::PhotoFile::kOverrideVariable, pictures.c_str(), 1);
}

}  // namespace
}  // namespace scenario_test
