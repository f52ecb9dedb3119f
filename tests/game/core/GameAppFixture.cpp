/*
 * Runs the real game object without a window for the tests of the flow. The constructor fills a
 * temporary asset folder before any game exists, so a test can overwrite a table and then call
 * Boot, which ends the previous run and points the new one at the temporary folders. The settings
 * folder outlives each run, which lets a second Boot act as a later launch. Step and StepUntil
 * then drive the frames, and they need a booted game, as do the accessors of the header.
 */
#include "tests/game/core/GameAppFixture.h"

#include <ctime>
#include <filesystem>

#include "framework/resource/ResourceLoader.h"
#include "game/core/Chapters.h"
#include "game/core/ProcedureLogo.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Recipe.h"

namespace game_test {
namespace {

// tm_year counts from 1900 and tm_mon from 0, so this is 15 May 2024, 12:00. mktime reads the
// fields as local time, and tm_isdst = -1 leaves it to the system to decide on summer time.
std::chrono::system_clock::time_point LocalNoon() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

}  // namespace

GameAppFixture::GameAppFixture() : wallClock(LocalNoon()) {
    engine::Log::SetConsole(false);
    WriteStandardAssets();
}

// Ends the game while the log and both temporary folders still exist.
GameAppFixture::~GameAppFixture() { EndRun(); }

void GameAppFixture::EndRun() { app_.reset(); }

Game::GameApp& GameAppFixture::Boot(Game::GameApp::Options options) {
    EndRun();
    // These two settings are forced whatever the caller passed; other options, such as the
    // language or the editor mode, go through unchanged.
    options.headless = true;
    options.dataDir = data_.path();
    app_ = std::make_unique<Game::GameApp>(options);
    backend().SetWallClock(wallClock);
    // The roots the game set up itself are dropped, so that assets are looked up in the test's
    // folder alone.
    framework::AssetRoots& roots = fw().resources().roots();
    roots.Clear();
    roots.Add(assets_.path());
    return *app_;
}

Game::GameApp& GameAppFixture::BootToStart(Game::GameApp::Options options) {
    Boot(options);
    EXPECT_TRUE(StepUntil([this] { return procedure() == "ProcedureLogo"; })) << procedure();
    // Leaves the logo by a direct call instead of waiting for its time. The change takes effect
    // within the call, as the next line finds the start screen without another frame.
    fw().procedures().Get<Game::ProcedureLogo>()->gotoStart();
    EXPECT_EQ(procedure(), "ProcedureStart");
    return *app_;
}

void GameAppFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Step();
}

// The condition is tested before each frame, so one that already holds costs no frame.
bool GameAppFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        app_->Step();
    }
    // One last test after the final frame; otherwise a condition met by exactly that frame would
    // be reported as missed.
    return done();
}

void GameAppFixture::WriteAsset(const std::string& relative, const std::string& text) {
    const auto file = assets_.path() / "Game/Res" / relative;
    std::filesystem::create_directories(file.parent_path());
    framework_test::WriteFile(file, text);
}

void GameAppFixture::WriteClip(const std::string& relative, double seconds) {
    const auto file = assets_.path() / "Game/Res" / relative;
    std::filesystem::create_directories(file.parent_path());
    // The clip is one tone as long as the whole recipe. The extra braces around the layer make
    // "layers" an array with one object; without them nlohmann would build a plain object.
    const nlohmann::json recipe = {{"sampleRate", 8000},
                                   {"duration", seconds},
                                   {"layers", {{{"type", "tone"}, {"pitch", "A4"}, {"duration", seconds}}}}};
    soundgen::WriteOgg(file, soundgen::RenderRecipe(recipe));
}

std::string GameAppFixture::ScenesTable() {
    std::string text = "#\tId\tLoadtype\tSeceneCon\tProcedure\tIsStory\tIsStoryGame\tStoryNums\tAssetName\n";
    text += "\t1\t0\tStart\tProcedureStart\t0\t0\t0\tstart\n";
    const char* chapters = "ABCDEF";
    for (int i = 0; i < 6; ++i) {
        const std::string chapter(1, chapters[i]);
        // Each chapter takes two ids in a row, the story and then its game. Chapter C (i = 2) gets
        // 8 and 9, and both rows carry 3 as their StoryNums.
        const int story = 4 + 2 * i;
        text += "\t" + std::to_string(story) + "\t1\tStory\tProcedure_Story_" + chapter + "\t1\t0\t" +
                std::to_string(i + 1) + "\tscene\n";
        text += "\t" + std::to_string(story + 1) + "\t1\tGame\tProcedure_Story_" + chapter + "game\t1\t1\t" +
                std::to_string(i + 1) + "\tgame\n";
    }
    return text;
}

void GameAppFixture::WriteStandardAssets() {
    WriteAsset("DataTables/Scenes.txt", ScenesTable());
    WriteAsset("DataTables/Sounds.txt",
               "#\tId\tAssetName\tDesc\n"
               "\t1164\tstart music\tthe start screen's music\n"
               "\t1165\tstory end\tthe closing music\n"
               "\t1002\tbutton\ta tap\n");
    WriteAsset("DataTables/PlotSounds.txt", "#\tId\tAssetName\tDesc\n\t1049\tnarrator one\tthe curtain's line\n");
    WriteAsset("Localization/English/Dictionaries/Default.json", R"([["Text", "start", "Start"]])");
    WriteAsset("Localization/ChineseSimplified/Dictionaries/Default.json", R"([["Text", "start", "开始"]])");
    // The logo and every scene show, as bare stand-ins (no scene script
    // belongs to these), so the flow enters them and stays without the real art.
    WriteAsset("UI/Logoui.prefab", R"({"name": "Logoui"})");
    // Each chapter has two scenes, and each needs a prefab under the name of its entity.
    for (const Game::Chapter& chapter : Game::Chapter::All())
        for (const Game::ChapterScene* scene : {&chapter.story, &chapter.game})
            WriteAsset("Scene/" + std::string(scene->entity) + ".prefab", R"({"name": "stand_in"})");
}

}  // namespace game_test
