// Every sound the game's code plays has its row and its file: the ids are
// read from the game's sources (calls of the sound helpers and the code's own
// id tables), so a new id in a scene is checked as soon as it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/DRPlotSounds.h"
#include "game/core/DRSounds.h"
#include "game/core/SoundExtension.h"
#include "tests/game/data/GameData.h"
#include "tests/game/data/PlayedSoundScanner.h"

using game_test::PlayedSound;
using game_test::PlayedSoundScanner;
using game_test::SoundTable;

namespace {

constexpr auto S = SoundTable::Sounds;
constexpr auto P = SoundTable::PlotSounds;
constexpr auto E = SoundTable::Either;

struct ScanCase {
    const char* what;
    const char* source;
    std::vector<PlayedSound> played;  // `where` holds the line only
};

std::vector<PlayedSound> Sorted(std::vector<PlayedSound> v) {
    std::sort(v.begin(), v.end(), [](const PlayedSound& a, const PlayedSound& b) {
        return std::tie(a.where, a.id, a.assetName, a.table) < std::tie(b.where, b.id, b.assetName, b.table);
    });
    return v;
}

std::string Describe(const std::vector<PlayedSound>& played) {
    std::string out;
    for (const PlayedSound& p : played)
        out += "{" + std::to_string(int(p.table)) + " " + std::to_string(p.id) + " '" + p.assetName + "' " + p.where + "} ";
    return out;
}

// Why the sound found at `played.where` would not play, or empty when it would.
std::string MissingPart(const PlayedSound& played, const framework::DataTable<Game::DRSounds>& sounds,
                        const framework::DataTable<Game::DRPlotSounds>& plotSounds) {
    const framework::AssetRoots roots = game_test::GameAssetRoots();
    std::vector<std::string> paths;
    if (played.id == 0) {
        const bool isPath = played.assetName.starts_with(framework::AssetRoots::kPrefix);
        paths.push_back(isPath ? played.assetName : Game::SoundExtension::SoundPath(played.assetName));
    }
    const Game::DRSounds* sound = played.table != P ? sounds.GetDataRow(played.id) : nullptr;
    const Game::DRPlotSounds* plotSound = played.table != S ? plotSounds.GetDataRow(played.id) : nullptr;
    if (sound) paths.push_back(game_test::SoundAssetPath(*sound));
    if (plotSound)
        for (const std::string& path : game_test::PlotSoundAssetPaths(*plotSound)) paths.push_back(path);
    if (played.id != 0 && !sound && !plotSound)
        return "id " + std::to_string(played.id) + " has no row in " +
               (played.table == S ? "Sounds" : played.table == P ? "PlotSounds" : "Sounds or PlotSounds");
    for (const std::string& path : paths)
        if (auto found = roots.Resolve(path); found.file.empty()) return found.error;
    return {};
}

}  // namespace

TEST(PlayedSoundScanner, FindsTheIdsTheCodePlays) {
    const ScanCase cases[] = {
        {"an id in a call", "SoundExtension::PlaySound(*sound, 1039);", {{S, 1039, "", "1"}}},
        {"a spoken line over several lines", "SoundExtension::PlayPlotSound(\n    *sound,\n    1200);", {{P, 1200, "", "3"}}},
        {"button sound and music", "PlayUISound(*s, 1002); PlayMusic(*s, 1164);", {{S, 1002, "", "1"}, {S, 1164, "", "1"}}},
        {"the five-digit id", "PlaySound(*s, 10611);", {{S, 10611, "", "1"}}},
        {"a sound timed to an animation",
         "StartSequence(PlaySound(SkeletonFun::GetTimes(ani, \"ruchang\") - 3, 1039));", {{S, 1039, "", "1"}}},
        {"seconds are no ids", "PlaySound(2.5f, 1039);\nPlaySound(1040.0, 1041);", {{S, 1039, "", "1"}, {S, 1041, "", "2"}}},
        {"a named constant",
         "static constexpr int kTitleSoundId = 1157;\nvoid F() { PlaySound(kTitleSoundId); }",
         {{E, 1157, "", "1"}, {S, 1157, "", "1"}}},
        {"a constant list played in a loop",
         "static constexpr int kNarratorPlotSoundIds[] = {1049, 1050};\nfor (int id : kNarratorPlotSoundIds) PlayPlotSound(*s, id);",
         {{P, 1049, "", "1"}, {P, 1050, "", "1"}}},
        {"a table of tap sounds", "const std::map<int, int> kTapSounds = {{2, 1027},\n {3, 1036}};",
         {{E, 1027, "", "1"}, {E, 1036, "", "2"}}},
        {"an id chosen in a switch", "switch (n) { case 2: _soundid = 1086; break; }", {{E, 1086, "", "1"}}},
        {"a voice field of a record", "const Picture kPic{.name = \"bpic1\", .voiceId = 1035, .seconds = 5.6f};",
         {{P, 1035, "", "1"}}},
        {"music kept in a constant", "constexpr int kMusicId = 1169;", {{S, 1169, "", "1"}}},
        {"a sound played by file name", "PlaySound(\"Mainflow_01\");", {{S, 0, "Mainflow_01", "1"}}},
        {"the game's sound helper",
         "GameSound::PlayPlot(1031);\nGameSound::PlayUI(1032); GameSound::Play(1039);\nGameSound::PlayFile(\"Mainflow_01\");",
         {{P, 1031, "", "1"}, {S, 1032, "", "2"}, {S, 1039, "", "2"}, {S, 0, "Mainflow_01", "3"}}},
        {"a Play of anything else", "state->Play(1200); animation.PlayPlot(1201); Other::PlayFile(\"x\");", {}},
        {"a file of the Sounds folder named with its extension",
         "sound.PlaySound(AssetUtility::Sounds + \"Mainflow_01.ogg\", \"Sound\", 30, params);", {{S, 0, "Mainflow_01", "1"}}},
        {"a whole asset path", "sound.PlaySound(\"Assets/Game/Res/Audio/Sounds/ui_pop.ogg\", \"UISound\");",
         {{S, 0, "Assets/Game/Res/Audio/Sounds/ui_pop.ogg", "1"}}},
        {"the service's own call with a group and a priority",
         "static constexpr int kSoundLoadPriority = 30;\nsound.PlaySound(path, \"Sound\", kSoundLoadPriority, params);", {}},
        {"comments and texts", "// PlaySound(s, 1234)\n/* PlayMusic(s, 1111) */ Log::Info(\"PlaySound(s, 1099)\");", {}},
        {"numbers that are no sounds", "Vector2 size{1024, 1080}; int width = 1080; constexpr int kYear = 1200;", {}},
        {"a variable is no constant", "int id = 1150 + index;\nPlayPlotSound(*s, id);", {}},
        {"a class named after sounds", "class SoundBank { int n = 1100; };", {}},
    };
    for (const ScanCase& c : cases) {
        PlayedSoundScanner scanner;
        scanner.AddSource("f.cpp", c.source);
        std::vector<PlayedSound> expected = c.played;
        for (PlayedSound& p : expected) p.where = "f.cpp:" + p.where;
        const auto found = Sorted(scanner.Scan());
        EXPECT_EQ(found, Sorted(expected)) << c.what << "\n found: " << Describe(found);
    }
}

TEST(PlayedSoundScanner, PrefersTheConstantBesideTheCall) {
    PlayedSoundScanner scanner;
    scanner.AddSource("ui/A.h", "static constexpr int kId = 1152;");
    scanner.AddSource("ui/A.cpp", "void A::F() { PlaySound(kId); }");
    scanner.AddSource("ui/B.h", "static constexpr int kId = 1181;");
    const std::vector<PlayedSound> expected = {{S, 1152, "", "ui/A.h:1"}};
    EXPECT_EQ(scanner.Scan(), expected);
}

TEST(PlayedSounds, EverySoundTheGamePlaysHasItsRowAndItsFile) {
    const auto sounds = game_test::LoadGameTable<Game::DRSounds>("Sounds");
    const auto plotSounds = game_test::LoadGameTable<Game::DRPlotSounds>("PlotSounds");
    PlayedSoundScanner scanner;
    scanner.AddFolder(STORY_GAME_SOURCES);
    const auto played = scanner.Scan();
    for (const PlayedSound& p : played) EXPECT_EQ(MissingPart(p, *sounds, *plotSounds), "") << "played at game/" << p.where;
    RecordProperty("sounds_found", int(played.size()));
}
