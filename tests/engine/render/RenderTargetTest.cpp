/*
 * Checks what ends up in a picture when cameras draw to the screen, to a texture or to a file, and
 * what lines and partly filled images look like. Most tests place a few shapes through the
 * fixture, draw, and compare single pixels with the expected colour. The fill tests skip drawing:
 * they ask the image for its triangles and test points against them. A camera's target texture is
 * a plain pointer, so tests that set it put it back to null before they go on to draw the screen.
 */
#include <gtest/gtest.h>

#include <set>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RawImage.h"
#include "engine/render/RenderTexture.h"

namespace engine::testing {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kSky{0.3f, 0.6f, 1, 1};

using RenderTargets = RenderFixture;

TEST_F(RenderTargets, CameraRendersIntoATextureOfAnySizeOnDemand) {
    AddSquare("sun", {0, 0, 0}, kRed, 2);
    camera_->backgroundColor = kSky;
    // The photo's size, whatever the screen's.
    for (auto [w, h] : {std::pair{158, 72}, std::pair{64, 64}}) {
        SCOPED_TRACE(w);
        RenderTexture photo(w, h);
        camera_->targetTexture = &photo;
        // The camera's pixel size comes from its target while one is set, not from the 320 by 180
        // screen.
        EXPECT_EQ(camera_->pixelWidth(), w);
        camera_->Render();
        // The photo dies at the end of this loop pass. Leaving the pointer set would have the
        // camera draw into freed memory, and the screen check after the loop would see nothing.
        camera_->targetTexture = nullptr;
        ExpectColor(photo.GetPixel(w / 2, h / 2), kRed);
        // Two opposite corners, one pixel in from the edge, show that the background fills the
        // texture rather than part of it.
        ExpectColor(photo.GetPixel(1, 1), kSky);
        ExpectColor(photo.GetPixel(w - 2, h - 2), kSky);
        // The sun is 2 of the view's 10 units high.
        int redRows = 0;
        // Counts the red pixels up the middle column; each comparison adds 0 or 1.
        for (int y = 0; y < h; ++y) redRows += photo.GetPixel(w / 2, y).r > 0.9f && photo.GetPixel(w / 2, y).g < 0.1f;
        // A fifth of the height: 14.4 rows for 72 and 12.8 for 64. The tolerance allows for an
        // edge that falls inside a pixel.
        EXPECT_NEAR(redRows, h / 5.0f, 1.5f);
    }
    // The screen is drawn as before afterwards.
    ExpectColor(At(*Frame(), *camera_, {0, 0, 0}), kRed);
}

TEST_F(RenderTargets, ASnapshotCanBeShownOnARawImage) {
    camera_->backgroundColor = kGreen;
    auto snapshot = std::make_shared<RenderTexture>(32, 18);
    camera_->targetTexture = snapshot.get();
    camera_->Render();
    camera_->targetTexture = nullptr;
    // With the background black again, green on the screen can come only from the snapshot.
    camera_->backgroundColor = Color::black();

    MakeCamera("UI Camera", "ui", 5)->clearColor = false;
    auto* canvas = world().CreateGameObject("canvas", nullptr, true)->AddComponent<Canvas>();
    auto* raw = world().CreateGameObject("photo", canvas->transform(), true)->AddComponent<RawImage>();
    // Fills the canvas, so that the middle of the screen surely lies within the photo.
    raw->rectTransform()->StretchToParent();
    raw->texture = snapshot;
    auto shot = Frame();
    ExpectColor(shot->GetPixel(kWidth / 2, kHeight / 2), kGreen);
}

TEST_F(RenderTargets, ScreenshotIsWrittenAsPng) {
    AddSquare("sun", {0, 0, 0}, kRed, 2);
    const std::string path = ::testing::TempDir() + "story_screenshot.png";
    // No frame has been stepped yet, so saving has to draw the given world itself.
    ASSERT_TRUE(render_->SaveScreenshot(world(), path));
    auto back = Texture::LoadFromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), kWidth);
    EXPECT_EQ(back->height(), kHeight);
    ExpectColor(back->GetPixel(kWidth / 2, kHeight / 2), kRed);
    // A path that cannot be written gives false rather than a crash or an exception.
    EXPECT_FALSE(render_->SaveScreenshot(world(), "/no/such/folder/shot.png"));
}

TEST_F(RenderTargets, OffscreenPictureFollowsTheScreenSize) {
    // The render system already exists at this point, so its picture must be resized by the next
    // frame. The fixture's destructor restores the usual screen size.
    Screen::SetSize(200, 100);
    auto shot = Frame();
    EXPECT_EQ(shot->width(), 200);
    EXPECT_EQ(shot->height(), 100);
}

TEST_F(RenderTargets, SupersamplingSmoothsEdgesAndKeepsColours) {
    // Turned off the diagonal, so that its edges cross the doubled pixels at every phase.
    SpriteRenderer* square = AddSquare("tilted", {0, 0, 0}, Color::white(), 4);
    square->transform()->SetLocalEulerAngles({0, 0, 30});
    // Counts the distinct red values in a frame. The scene is white on black, so red alone tells
    // the shades apart.
    auto edgeShades = [&] {
        auto shot = Frame();
        std::set<int> shades;
        for (const Color32& c : shot->GetPixels32()) shades.insert(c.r);
        return shades.size();
    };
    EXPECT_EQ(edgeShades(), 2u);  // black and white only
    render_->set_supersample(2);
    // More than three shades means at least two greys besides black and white, which a hard edge
    // cannot give.
    EXPECT_GT(edgeShades(), 3u);
    auto shot = Frame();
    // The doubled size is internal: the captured picture still has the screen's width, so
    // positions on it need no scaling.
    EXPECT_EQ(shot->width(), kWidth);
    ExpectColor(At(*shot, *camera_, {0, 0, 0}), Color::white());
    ExpectColor(shot->GetPixel(2, 2), Color::black());
    // A camera drawn on demand reaches the screen too.
    camera_->backgroundColor = {0, 0, 1, 1};
    camera_->Render();
    // No Step runs after the background turns blue, so the blue must come from the Render call
    // itself.
    ExpectColor(render_->CaptureScreen()->GetPixel(2, 2), {0, 0, 1});
}

TEST_F(RenderTargets, LineRunsThroughItsPointsWithoutGapsAtTheJoins) {
    auto* line = world().CreateGameObject("line")->AddComponent<LineRenderer>();
    // Both legs run at 45 degrees and meet at (0, 2). The point sampled at 2.15 lies past the flat
    // end of each leg, so it is lit only if the join is filled. Red and green are added there
    // because the colour is halfway between the two ends.
    line->SetPositions({{-4, -2, 0}, {0, 2, 0}, {4, -2, 0}});
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = kRed;
    line->endColor = kGreen;
    auto shot = Frame();
    // Sampled 0.1 in from the end, where the blend along the line has hardly begun: about 1/80 of
    // the way across, which leaves red well above 0.9.
    const Color start = At(*shot, *camera_, {-3.9f, -1.9f, 0});
    const Color end = At(*shot, *camera_, {3.9f, -1.9f, 0});
    EXPECT_GT(start.r, 0.9f);
    EXPECT_GT(end.g, 0.9f);
    // At the apex the outer side of the turn is filled.
    EXPECT_GT(At(*shot, *camera_, {0, 2.15f, 0}).r + At(*shot, *camera_, {0, 2.15f, 0}).g, 0.9f);
    // At this height the legs are at x = -2 and 2, so the space between them must stay empty.
    ExpectColor(At(*shot, *camera_, {0, 0, 0}), Color::black());

    // Local points follow the object.
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 1, 0});
    shot = Frame();
    EXPECT_GT(At(*shot, *camera_, {-3.9f, -0.9f, 0}).r, 0.9f);
}

TEST_F(RenderTargets, LinePositionsOutsideTheListAreRefused) {
    auto* line = world().CreateGameObject("line")->AddComponent<LineRenderer>();
    // Makes indices 0 and 1 valid. Writing to index 2 is then ignored rather than growing the
    // list, and reading index -1 gives a zero vector.
    line->set_positionCount(2);
    line->SetPosition(1, {1, 2, 3});
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
    EXPECT_EQ(line->GetPosition(-1), Vector3{});
    line->set_positionCount(1);
    MeshData mesh;
    const Texture* tex = nullptr;
    EXPECT_FALSE(line->BuildWorldMesh(mesh, tex));  // one point draws nothing
}

// One way of filling an image, with a point that must be covered and one that must not.
struct Fill {
    Image::FillMethod method;
    int origin;
    float amount;
    Vector2 shown, hidden;  // points as shares of the image, from its bottom left
};

class FilledImage : public RenderFixture, public ::testing::WithParamInterface<Fill> {};

TEST_P(FilledImage, ShowsOnlyTheFilledPart) {
    const Fill f = GetParam();
    auto* canvas = world().CreateGameObject("canvas", nullptr, true)->AddComponent<Canvas>();
    auto* img = world().CreateGameObject("bar", canvas->transform(), true)->AddComponent<Image>();
    img->rectTransform()->sizeDelta = {400, 400};
    // The image has no sprite, so filling must also work on a plain coloured box.
    img->type = Image::Type::Filled;
    img->fillMethod = f.method;
    img->fillOrigin = f.origin;
    img->fillAmount = f.amount;
    MeshData mesh;
    const Texture* tex = nullptr;
    ASSERT_TRUE(img->BuildUIMesh(mesh, tex));
    // Tells whether a point lies in any triangle of the mesh. The mesh is centred on the origin,
    // so a share of 0.4 becomes 0.4 * 400 - 200 = -40.
    auto inside = [&](Vector2 share) {
        const Vector2 p{share.x * 400 - 200, share.y * 400 - 200};
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vector2 a = mesh.vertices[mesh.indices[t]].position, b = mesh.vertices[mesh.indices[t + 1]].position,
                          c = mesh.vertices[mesh.indices[t + 2]].position;
            // Each value tells on which side of one edge the point lies. Equal signs mean inside,
            // and accepting both signs makes the winding of the triangle irrelevant; a point on an
            // edge counts as inside.
            const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
            const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    };
    EXPECT_TRUE(inside(f.shown));
    EXPECT_FALSE(inside(f.hidden));
}

// Origin 0 starts at the left or the bottom, origin 1 at the right: a quarter from there covers
// shares above 0.75, so 0.9 shows and 0.6 does not. Three quarters of the circle leave just the
// lower right empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, FilledImage,
    ::testing::Values(Fill{Image::FillMethod::Horizontal, 0, 0.5f, {0.4f, 0.5f}, {0.6f, 0.5f}},
                      Fill{Image::FillMethod::Horizontal, 1, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
                      Fill{Image::FillMethod::Vertical, 0, 0.3f, {0.5f, 0.2f}, {0.5f, 0.4f}},
                      // Clockwise from the bottom: a quarter covers the lower left.
                      Fill{Image::FillMethod::Radial360, 0, 0.25f, {0.2f, 0.3f}, {0.8f, 0.3f}},
                      Fill{Image::FillMethod::Radial360, 0, 0.75f, {0.8f, 0.8f}, {0.8f, 0.2f}}));

}  // namespace
}  // namespace engine::testing
