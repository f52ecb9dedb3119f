// The tracing engine's sounds, in the whole game: a soft pop as a finger goes
// down on the drawing (a UI sound), a zip for every stretch drawn.
#include <gtest/gtest.h>

#include "game/core/SoundPlayLog.h"
#include "tests/game/core/GameAppFixture.h"
#include "tests/game/games/DrawingStage.h"

namespace drawing_test {
namespace {

class DrawingSounds : public game_test::GameAppFixture {
protected:
    DrawingSounds() {
        WriteAsset("DataTables/Sounds.txt",
                   "#\tId\tAssetName\tDesc\n"
                   "\t1164\tstart music\tthe start screen's music\n"
                   "\t1165\tstory end\tthe closing music\n"
                   "\t1002\tbutton\ta tap\n"
                   "\t1159\tline zip\ta stretch drawn\n");
        WriteClip("Audio/Sounds/button.ogg", 0.2);
        WriteClip("Audio/Sounds/linezip.ogg", 0.3);
        Boot();
        EXPECT_TRUE(StepUntil([this] { return procedure() == "ProcedureLogo"; }));
    }
};

TEST_F(DrawingSounds, APressPopsAndEveryStretchZips) {
    DrawingStage stage(app().engine());
    stage.ShowRings({DrawingStage::RingOutline{}});
    ASSERT_TRUE(stage.StartAndWait());
    const size_t from = Game::SoundPlayLog::count();
    stage.Stroke({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    stage.Stroke({20, 19});
    std::vector<std::pair<int, std::string>> played;
    for (const Game::SoundPlay& p : Game::SoundPlayLog::Since(from)) played.emplace_back(p.id, p.group);
    EXPECT_EQ(played, (std::vector<std::pair<int, std::string>>{
                          {1002, "UISound"}, {1159, "Sound"}, {1159, "Sound"}, {1002, "UISound"}}));
}

}  // namespace
}  // namespace drawing_test
