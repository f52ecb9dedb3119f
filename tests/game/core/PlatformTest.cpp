// The native bridge on the desktop: no host, every call kept in the host-call
// log; the analytics tokens; the photo file and the tablet check.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "game/core/Constant.h"
#include "game/core/GameApp.h"
#include "game/core/GameEntry.h"
#include "game/platform/Plantform.h"
#include "game/platform/XPhoneFun.h"
#include "tests/game/core/GameAppFixture.h"

using Game::GameEntry;
namespace Events = Game::Constant::AdjestEvent;

namespace {

// NameOf finds an event by its token, so two events with one token could not be told apart. An
// unknown token gives an empty name.
TEST(AnalyticsTokens, EveryEventHasItsOwnSixCharacterToken) {
    std::set<std::string_view> tokens;
    for (const Events::Entry& e : Events::All()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.token.size(), 6u);
        for (char c : e.token) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(c)) << c;
        // insert reports false in its second member when the token is already in the set.
        EXPECT_TRUE(tokens.insert(e.token).second) << "token used twice";
        EXPECT_EQ(Events::NameOf(e.token), e.name);
    }
    // The number is fixed here, so adding or removing an event means changing this line too.
    EXPECT_EQ(Events::All().size(), 42u);
    EXPECT_EQ(Events::NameOf("zzzzzz"), "");
}

// The sides may come in either order. 1024 by 768 is 1.33 and lies inside; 1280 by 720 (1.78) is
// too wide and 1200 by 1000 (1.2) too square.
TEST(PlantformShape, TheTabletBandLiesAroundFourToThree) {
    EXPECT_TRUE(Game::Plantform::IsTabletShaped(1024, 768));
    EXPECT_TRUE(Game::Plantform::IsTabletShaped(768, 1024));
    EXPECT_FALSE(Game::Plantform::IsTabletShaped(1280, 720));
    EXPECT_FALSE(Game::Plantform::IsTabletShaped(1200, 1000));
}

class PlatformTest : public game_test::GameAppFixture {
protected:
    // The frame is needed: the start routine that fills the entry's slots runs in it, and bridge()
    // goes through one of those slots.
    PlatformTest() {
        Boot();
        Step();
    }
    Game::XPhoneFun& bridge() { return *GameEntry::plantform()->sdk(); }
};

TEST_F(PlatformTest, OnTheDesktopEveryHostCallIsKeptButNoneIsMade) {
    EXPECT_EQ(bridge().xPhoneType(), Game::XPhoneType::None);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "不是IPad分辨率"));
    // Marks the end of the log as it stands after the launch, so that only the calls made below
    // are looked at.
    const size_t from = bridge().hostCalls().count();
    GameEntry::init()->Adjust(Events::Pass_level_Click);
    bridge().AdjustEvent("", "0");
    bridge().Quitgame();
    const auto calls = bridge().hostCalls().Since(from);
    ASSERT_EQ(calls.size(), 2u) << "an empty token sends nothing";
    EXPECT_EQ(calls[0].call, "AdjustEvent");
    // The log keeps the event's name as the key, next to the token that was sent.
    EXPECT_EQ(calls[0].key, "Pass_level_Click");
    EXPECT_EQ(calls[0].token, Events::Pass_level_Click);
    EXPECT_EQ(calls[1].call, "showExitConfirm");
}

TEST_F(PlatformTest, APhotoIsWrittenToThePicturesFolderAndScanned) {
    std::string reported;
    bridge().CallBack_ScanFile = [&](const std::string& msg) { reported = msg; };
    const std::string file = bridge().SavePtoto({0x89, 'P', 'N', 'G'});
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    const std::filesystem::path path(file);
    EXPECT_EQ(path.parent_path().filename(), Game::GameApp::kAppName) << "the game's own pictures folder";
    // Only the length is compared, as the time of day moves on with the run: sixteen digits and
    // ".png" make 20 characters. The date part is fixed by the fixture's wall clock.
    EXPECT_EQ(path.filename().string().size(), std::string("yyyyMMddHHmmssff.png").size());
    EXPECT_EQ(path.filename().string().substr(0, 8), "20240515");
    const auto calls = bridge().hostCalls().Since(0);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().call, "ScanFile");
    EXPECT_EQ(calls.back().key, file);
    // No host answers on the desktop, so the test plays its part and calls the entry point itself;
    // the message must reach the subscribed callback and the log.
    bridge().ScanFile_CallBack("scanned");
    EXPECT_EQ(reported, "scanned");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, " -- msg: scanned"));
}

}  // namespace
