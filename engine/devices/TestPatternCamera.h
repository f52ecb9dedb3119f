#pragma once
// A camera that films colour bars sliding sideways, for headless runs and
// machines without a camera. Its frames come at the requested rate on the
// unscaled clock; each device shows its bars in another order, so a switch of
// camera is visible.
#include "engine/devices/CameraSource.h"

namespace engine {

class TestPatternCamera : public CameraSource {
public:
    static constexpr const char* kDeviceName = "Test Pattern Camera";
    // The bars cross the picture once in this many seconds.
    static constexpr double kCrossingSeconds = 4.0;

    TestPatternCamera(int width, int height, int fps, int variant);
    bool NextFrame(CameraFrame& frame) override;

    // The colour of pixel (x, y) (top row 0) at `t` seconds after the start.
    Color32 PixelAt(int x, int y, double t) const;

private:
    int width_, height_, fps_, variant_;
    double start_;
    long long lastFrame_ = -1;
};

}  // namespace engine
