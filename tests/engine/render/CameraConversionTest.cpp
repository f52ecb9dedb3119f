/*
 * Checks how the camera converts between world points, screen pixels and viewport fractions, at
 * three screen shapes. Each test takes its shape from the parameter and sets the Screen size
 * before asking the fixture's camera for anything, since the expected results depend on that size.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine::testing {
namespace {

// The name becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores, hence "wide16x9" and not "16:9".
struct Aspect {
    const char* name;
    int width, height;
};

class CameraConversion : public RenderFixture, public ::testing::WithParamInterface<Aspect> {};

TEST_P(CameraConversion, ScreenAndWorldRoundTripAndMeetTheEdges) {
    const Aspect a = GetParam();
    Screen::SetSize(a.width, a.height);
    camera_->orthographicSize = 6.17f;
    camera_->transform()->SetPosition({2, -1, -10});
    const float aspect = float(a.width) / float(a.height);
    EXPECT_FLOAT_EQ(camera_->aspect(), aspect);
    EXPECT_EQ(camera_->pixelWidth(), a.width);

    // The view's centre and its top-right corner.
    Vector3 centre = camera_->ScreenToWorldPoint({a.width / 2.0f, a.height / 2.0f, 10});
    EXPECT_NEAR(centre.x, 2, 1e-4);
    EXPECT_NEAR(centre.y, -1, 1e-4);
    EXPECT_NEAR(centre.z, 0, 1e-4);
    Vector3 corner = camera_->ScreenToWorldPoint({float(a.width), float(a.height), 0});
    // orthographicSize is half the view's height, and times the aspect half its width. At 16:9
    // that is about 10.97, so the right edge is near x 12.97.
    EXPECT_NEAR(corner.x, 2 + 6.17f * aspect, 1e-3);
    EXPECT_NEAR(corner.y, -1 + 6.17f, 1e-3);

    // At 4:3 the view spans x from about -6.2 to 10.2, so the last two points are off screen there
    // and must convert without clamping.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-7.5f, 3.25f, 0}, Vector3{11, -6, 4}}) {
        const Vector3 s = camera_->WorldToScreenPoint(p);
        const Vector3 back = camera_->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
        const Vector3 v = camera_->WorldToViewportPoint(p);
        EXPECT_NEAR(v.x * a.width, s.x, 1e-2);
        EXPECT_NEAR(v.y * a.height, s.y, 1e-2);
    }
}

TEST_P(CameraConversion, ViewportRectangleNarrowsThePixels) {
    const Aspect a = GetParam();
    Screen::SetSize(a.width, a.height);
    camera_->rect = {0.5f, 0, 0.5f, 1};  // the right half
    const Vector3 s = camera_->WorldToScreenPoint({0, 0, 0});
    // The right half of a 1920-pixel screen runs from 960 to 1920, so its centre is 1440, or 0.75
    // of the width.
    EXPECT_NEAR(s.x, a.width * 0.75f, 1e-2);
    EXPECT_NEAR(s.y, a.height * 0.5f, 1e-2);
    EXPECT_FLOAT_EQ(camera_->aspect(), (float(a.width) / float(a.height)) / 2);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraConversion,
                         ::testing::Values(Aspect{"wide16x9", 1920, 1080}, Aspect{"tablet4x3", 1024, 768},
                                           Aspect{"ultrawide21x9", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
