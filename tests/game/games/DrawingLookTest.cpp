// What a child sees: half way through a picture (the outline picture with its
// dots, the first stretches drawn in the chapter's colour, sparkles on the
// anchors reached), and every picture of the game side by side, finished and
// as outlines. Written as PNGs beside the test program for people to look at;
// the tests check that what should show does.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/game/games/DrawingStage.h"

namespace drawing_test {
namespace {

// Pixels that differ from the stage's paper colour.
int PaintedPixels(const Texture& shot) {
    int painted = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Color c = shot.GetPixel(x, y);
            if (std::abs(c.r - 1.0f) + std::abs(c.g - 0.97f) + std::abs(c.b - 0.9f) > 0.05f) ++painted;
        }
    return painted;
}

TEST(DrawingLook, HalfTracedPictureShowsTheDrawnStretches) {
    DrawingStage stage;
    ASSERT_NE(stage.ShowPicture("bdrawgame1"), nullptr);
    ASSERT_TRUE(stage.StartAndWait());
    std::vector<int> dots;
    for (int i = 0; i <= stage.DotCount(0) / 2; ++i) dots.push_back(i);
    stage.Stroke(dots);
    ASSERT_FALSE(stage.drawing->lineList.empty());
    const std::string path = "drawing_half_traced.png";
    ASSERT_TRUE(stage.SaveScreenshot(path));
    std::cout << "picture: " << std::filesystem::absolute(path).string() << "\n";
    const auto shot = stage.engine().GetSystem<RenderSystem>()->CaptureScreen();
    const Vector2 drawn = stage.ScreenOf(stage.Dot(0, 1)) * 0.5f + stage.ScreenOf(stage.Dot(0, 2)) * 0.5f;
    const Color line = shot->GetPixel(int(drawn.x), int(drawn.y));
    EXPECT_NEAR(line.g, stage.drawing->_color.g, 0.05f) << "the first piece is drawn in the chapter's colour";
}

// Every picture at a quarter of its size on one sheet: `finished` shows the
// colour pictures, otherwise the outline pictures with their dots.
void Sheet(bool finished, const std::string& path) {
    DrawingStage stage;
    const auto names = TemplateNames();
    for (size_t i = 0; i < names.size(); ++i) {
        GameObject* picture = stage.ShowPicture(names[i]);
        ASSERT_NE(picture, nullptr) << names[i];
        Transform* t = picture->transform();
        t->GetChild(0)->gameObject()->SetActive(finished);
        t->GetChild(1)->gameObject()->SetActive(!finished);
        t->GetChild(2)->gameObject()->SetActive(!finished);
        t->SetLocalScale({0.28f, 0.28f, 1});
        const float x = -540 + 180 * float(i % 7), y = 235 - 235 * float(i / 7);
        t->SetLocalPosition({x, y, 0});
    }
    ASSERT_TRUE(stage.SaveScreenshot(path));
    std::cout << "sheet: " << std::filesystem::absolute(path).string() << "\n";
    const auto shot = stage.engine().GetSystem<RenderSystem>()->CaptureScreen();
    EXPECT_GT(PaintedPixels(*shot), shot->width() * shot->height() / (finished ? 6 : 40));
}

TEST(DrawingLook, EveryPictureFinishedAndAsOutline) {
    Sheet(true, "drawing_pictures_finished.png");
    Sheet(false, "drawing_pictures_outlines.png");
}

}  // namespace
}  // namespace drawing_test
