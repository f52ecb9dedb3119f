// The start routine of the entry object: launch count, parental values,
// language, screen, cameras, launch analytics; and the entry's small helpers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/devices/DeviceScreen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/settings/SettingsStore.h"
#include "game/core/AssetUtility.h"
#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/games/MicrophoneInput.h"
#include "game/platform/Plantform.h"
#include "game/story/GameCamera.h"
#include "game/wellbeing/CheckPlayTimes.h"
#include "game/wellbeing/Donothing_Tips.h"
#include "tests/game/core/GameAppFixture.h"

using Game::GameEntry;
using engine::LogLevel;

namespace {

// store() asks the running game each time. A reference kept from before a second Boot would point
// into a game that has been destroyed.
class GameEntryTest : public game_test::GameAppFixture {
protected:
    framework::SettingsStore& store() { return fw().settings(); }
};

// The settings folder starts empty, so this is a true first launch. The logged number is the count
// before this launch is added: 0 in the log, 1 in the store.
TEST_F(GameEntryTest, FirstLaunchCountsOneAndStoresTheParentalDefaults) {
    Boot();
    Step();
    EXPECT_EQ(store().GetInt("gamenums"), 1);
    EXPECT_FLOAT_EQ(store().GetFloat("ParentSets_playtimes"), 30);
    EXPECT_FLOAT_EQ(store().GetFloat("ParentSets_resttiems"), 3);
    EXPECT_FLOAT_EQ(GameEntry::init()->ParentSetData().Playtimes, 30);
    EXPECT_FLOAT_EQ(GameEntry::init()->ParentSetData().Resttimes, 3);
    EXPECT_TRUE(log.Has(LogLevel::Info, "游戏次数：0"));
}

// Each case plays two launches on one settings folder: the first only provides a store to write
// to, the second is the one under test.
TEST_F(GameEntryTest, LaterLaunchesKeepStoredValuesUnlessThePlayTimeIsZero) {
    struct Case {
        float storedPlay, storedRest, expectPlay, expectRest;
    };
    // A stored play time of 0 counts as "nothing stored" and brings back both defaults, so 0/10
    // becomes 30/3 and the rest time of 10 is lost. A rest time of 0 has no such meaning: 15/0
    // stays as it is.
    const Case cases[] = {{45, 10, 45, 10}, {0, 10, 30, 3}, {15, 0, 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedPlay << "/" << c.storedRest);
        Boot();
        Step();
        store().SetFloat("ParentSets_playtimes", c.storedPlay);
        store().SetFloat("ParentSets_resttiems", c.storedRest);
        // The count is compared with its value before the second launch, because the folder is
        // shared by all cases and the number keeps growing: 1 to 2 in the first case, 3 to 4 in
        // the next.
        const int launches = store().GetInt("gamenums");
        Boot();
        Step();
        EXPECT_EQ(store().GetInt("gamenums"), launches + 1);
        EXPECT_FLOAT_EQ(GameEntry::init()->ParentSetData().Playtimes, c.expectPlay);
        EXPECT_FLOAT_EQ(GameEntry::init()->ParentSetData().Resttimes, c.expectRest);
        // The store is checked besides the values in memory, since replaced defaults must also be
        // written back for the launch after this one.
        EXPECT_FLOAT_EQ(store().GetFloat("ParentSets_playtimes"), c.expectPlay);
        EXPECT_FLOAT_EQ(store().GetFloat("ParentSets_resttiems"), c.expectRest);
    }
}

// After the first launch 30 and 3 are stored. The call replaces them at once, without another
// frame, both in memory and in the settings.
TEST_F(GameEntryTest, TheParentSettingsScreenStoresItsValuesWhateverWasStored) {
    Boot();
    Step();
    GameEntry::init()->InitCommData(false, 15, 10);
    EXPECT_FLOAT_EQ(GameEntry::init()->ParentSetData().Playtimes, 15);
    EXPECT_FLOAT_EQ(store().GetFloat("ParentSets_resttiems"), 10);
}

// Of the Chinese codes here only "zh" and "zh-CN" pick Simplified Chinese. "zh-TW" gets English,
// so a test for the "zh" prefix alone would be wrong.
TEST_F(GameEntryTest, DeviceLanguagePicksSimplifiedChineseOrEnglish) {
    struct Case {
        const char* device;
        framework::Language language;
        const char* lang;
        const char* dictionaryFolder;
    };
    const Case cases[] = {
        {"zh-CN", framework::Language::ChineseSimplified, "zh", "ChineseSimplified"},
        {"zh", framework::Language::ChineseSimplified, "zh", "ChineseSimplified"},
        {"zh-TW", framework::Language::English, "en", "English"},
        {"en-US", framework::Language::English, "en", "English"},
        {"fr", framework::Language::English, "en", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Game::GameApp::Options options;
        options.lang = c.device;
        Boot(options);
        Step();
        EXPECT_EQ(fw().localization().language(), c.language);
        // Lang is static and outlives a run. As the English cases follow the Chinese ones, they
        // also show that a new launch sets it again.
        EXPECT_EQ(Game::AssetUtility::Lang, c.lang);
        EXPECT_EQ(Game::AssetUtility::GetDictionaryAsset("Default", true),
                  std::string("Assets/Game/Res/Localization/") + c.dictionaryFolder + "/Dictionaries/Default.json");
    }
}

// The device language is zh-CN on purpose: in editor mode it is not applied, so the framework
// language stays unspecified and Lang stays "en".
TEST_F(GameEntryTest, EditorModeKeepsTheFrameworkLanguageAndOpensTheDebugWindow) {
    Game::GameApp::Options options;
    options.lang = "zh-CN";
    options.editorMode = true;
    Boot(options);
    Step();
    EXPECT_EQ(fw().localization().language(), framework::Language::Unspecified);
    EXPECT_EQ(Game::AssetUtility::Lang, "en");
    EXPECT_TRUE(fw().debugger().activeWindow());
    EXPECT_TRUE(log.Has(LogLevel::Info, "GameEntry.Base.EditorResourceMode:true"));
}

// One frame after Boot is enough for the start routine to have done all of this; Boot by itself
// runs no frame.
TEST_F(GameEntryTest, StartRoutineFillsTheSlotsAndFixesScreenCamerasAndFlags) {
    Boot();
    Step();
    GameEntry* entry = GameEntry::init();
    ASSERT_NE(entry, nullptr);
    // Addresses are compared: the static getters must hand out the framework's own components and
    // not copies or second instances.
    EXPECT_EQ(GameEntry::Sound(), &fw().sound());
    EXPECT_EQ(GameEntry::UI(), &fw().ui());
    EXPECT_EQ(GameEntry::Setting(), &fw().settings());
    // This slot stays null even after the start routine, so code that uses Config() has to expect
    // that.
    EXPECT_EQ(GameEntry::Config(), nullptr);
    EXPECT_NE(GameEntry::InputVoice(), nullptr);
    EXPECT_NE(GameEntry::PlayTimes(), nullptr);
    EXPECT_NE(GameEntry::Donothing_tips(), nullptr);
    EXPECT_NE(GameEntry::plantform(), nullptr);
    EXPECT_EQ(entry->mainCamera(), engine::Camera::main());
    ASSERT_NE(entry->UICamera(), nullptr);
    EXPECT_EQ(entry->UICamera()->gameObject()->tag(), "UIcamera");
    // Of the three scene flags, isDelScene starts out true and the two change requests start out
    // false.
    EXPECT_TRUE(GameEntry::isDelScene());
    EXPECT_FALSE(GameEntry::ChangeScene());
    EXPECT_FALSE(GameEntry::ChangeRest());
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    engine::DeviceScreen* screen = engine::DeviceScreen::current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->orientation(), engine::ScreenOrientation::LandscapeLeft);
    // The screen may turn between the two landscape sides but never into portrait.
    EXPECT_TRUE(screen->autorotate(engine::ScreenOrientation::LandscapeRight));
    EXPECT_FALSE(screen->autorotate(engine::ScreenOrientation::Portrait));
    EXPECT_FALSE(screen->autorotate(engine::ScreenOrientation::PortraitUpsideDown));
    EXPECT_EQ(screen->sleepTimeout(), engine::DeviceScreen::kNeverSleep);
}

TEST_F(GameEntryTest, SceneListHoldsTheStartScreenAndTheTwelveChapterScenes) {
    Boot();
    Step();
    // The range reaches past both ends and over the gap, so -1, 0, 2, 3 and 16 must be refused.
    // Accepted are 1 and the twelve ids from 4 to 15, two for each of the six chapters.
    for (int id = -1; id <= 16; ++id) {
        const bool expected = id == 1 || (id >= 4 && id <= 15);
        EXPECT_EQ(GameEntry::init()->HasSceneID(id), expected) << id;
    }
}

// A screen run on its own, or anything left over once the game has shut down,
// finds no entry: the scene fields read 0 and false, a write is logged and
// dropped, and nothing of an earlier run comes back.
TEST_F(GameEntryTest, WithoutAnEntryTheSceneFieldsReadZeroAndWritesAreDropped) {
    struct Field {
        const char* name;
        std::function<void()> write;  // writes 6 or true
        std::function<int()> read;
    };
    // The values written are never 0 or false, so a kept write can be told from a dropped one. The
    // flags are read as int to share one reader type with the ids.
    const Field fields[] = {
        {"NowSceneId", [] { GameEntry::set_NowSceneId(6); }, [] { return GameEntry::NowSceneId(); }},
        {"ChangeSceneId", [] { GameEntry::set_ChangeSceneId(6); }, [] { return GameEntry::ChangeSceneId(); }},
        {"loaduiType", [] { GameEntry::set_loaduiType(6); }, [] { return GameEntry::loaduiType(); }},
        {"ChangeScene", [] { GameEntry::set_ChangeScene(true); }, [] { return int(GameEntry::ChangeScene()); }},
        {"ChangeRest", [] { GameEntry::set_ChangeRest(true); }, [] { return int(GameEntry::ChangeRest()); }},
        {"isDelScene", [] { GameEntry::set_isDelScene(true); }, [] { return int(GameEntry::isDelScene()); }},
    };
    Boot();
    Step();
    // This loop also leaves every field set. Reading 0 after EndRun therefore proves that the
    // values went away with the entry.
    for (const Field& f : fields) {
        f.write();
        EXPECT_NE(f.read(), 0) << f.name << " is kept while the entry is there";
    }
    EndRun();
    // Everything below rests on the entry being gone, so the test stops here if it is still found.
    ASSERT_EQ(GameEntry::init(), nullptr);
    for (const Field& f : fields) {
        EXPECT_EQ(f.read(), 0) << f.name;
        f.write();
        EXPECT_EQ(f.read(), 0) << f.name;
        const std::string dropped = std::string("GameEntry: there is no game entry; ") + f.name;
        EXPECT_TRUE(log.Has(LogLevel::Warning, dropped)) << f.name;
    }
}

// Compared with the state found at the start, so the test holds whether the window begins open or
// closed. The second call must lead back to that state.
TEST_F(GameEntryTest, OpendebugTogglesTheDebugWindow) {
    Boot();
    Step();
    const bool before = fw().debugger().activeWindow();
    GameEntry::init()->Opendebug();
    EXPECT_NE(fw().debugger().activeWindow(), before);
    GameEntry::init()->Opendebug();
    EXPECT_EQ(fw().debugger().activeWindow(), before);
}

TEST_F(GameEntryTest, ReSetMainCameraKillsTweensAndFitsTheCamera) {
    Boot();
    Step();
    engine::Camera* camera = GameEntry::init()->mainCamera();
    // Size, position and a running tween are all disturbed first, so each has to be put right by
    // the reset.
    camera->orthographicSize = 1.7f;
    camera->transform()->SetLocalPosition({3, 2, 0});
    engine::Tween::DOLocalMoveX(camera->transform(), 8, 5);
    GameEntry::init()->ReSetMainCamera();
    // The tween was to move x to 8 over five seconds. If it had survived the reset, these frames
    // would carry x away from 0.
    Step(30);
    EXPECT_FLOAT_EQ(camera->orthographicSize, Game::GameCamera::FittedSize());
    EXPECT_EQ(camera->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    // The local position is zero while the world position has z = -10, so the distance comes from
    // a parent of the camera. Code that resets the camera must leave that parent alone.
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);
}

// The start scene's main camera carries the fit, so the view is fitted from the
// first frame and the fit's instance and growth are there for the scenes; a
// scene change fits it to the same size again.
TEST_F(GameEntryTest, TheMainCameraIsFittedFromTheFirstFrameOnAWidePhoneATabletAndAVeryWidePhone) {
    struct Case {
        int width, height;
        float size;
    };
    // The narrower the screen, the larger the size: 4:3 gives 7.5, 16:9 about 6.17, and the very
    // wide one 5. The growth checked below is what lies above 5, so 2.5 for the tablet and 0 for
    // the widest.
    const Case cases[] = {{1280, 720, 6.1723f}, {1024, 768, 7.5f}, {1680, 720, 5}};
    // The screen size is global and would carry over into later tests. A destructor puts it back
    // even when an ASSERT leaves the test early.
    struct HeadlessScreenAfterwards {
        ~HeadlessScreenAfterwards() { engine::Screen::SetSize(1280, 720); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Boot();
        // Set after Boot and before the first Step. No frame has run yet, so the first one already
        // sees this size.
        engine::Screen::SetSize(c.width, c.height);
        Step();
        engine::Camera* camera = GameEntry::init()->mainCamera();
        ASSERT_NE(Game::GameCamera::gameCamera(), nullptr);
        EXPECT_EQ(Game::GameCamera::gameCamera()->gameObject(), camera->gameObject());
        EXPECT_NEAR(camera->orthographicSize, c.size, 0.001f);
        EXPECT_NEAR(Game::GameCamera::scaleval, c.size - 5, 0.001f);
        GameEntry::init()->ReSetMainCamera();
        // Fitting again must start from the base and not add to the last result: the tablet stays
        // at 7.5.
        EXPECT_NEAR(camera->orthographicSize, c.size, 0.001f);
    }
}

}  // namespace
