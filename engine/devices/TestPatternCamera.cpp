#include "engine/devices/TestPatternCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr Color32 kBars[] = {
    {255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {0, 255, 0, 255},
    {255, 0, 255, 255},   {255, 0, 0, 255},   {0, 0, 255, 255},   {24, 24, 24, 255},
};
constexpr int kBarCount = int(std::size(kBars));

}  // namespace

TestPatternCamera::TestPatternCamera(int width, int height, int fps, int variant)
    : width_(std::max(1, width)), height_(std::max(1, height)), fps_(std::max(1, fps)), variant_(variant),
      start_(Time::unscaledTime()) {}

Color32 TestPatternCamera::PixelAt(int x, int y, double t) const {
    const double shift = std::fmod(t / kCrossingSeconds, 1.0) * width_;
    const int bar = int(std::floor((x + shift) * kBarCount / width_));
    // With width 640, t = 1 and variant 1, the shift is 160, so x = 0 falls in bar 2 and shows
    // colour (2 + 3) % 8 = 5, red. The second modulo keeps a negative index in range.
    Color32 c = kBars[((bar + variant_ * 3) % kBarCount + kBarCount) % kBarCount];
    // A dimmer band along the bottom shows which way is up.
    if (y >= height_ * 7 / 8) c = Color32{uint8_t(c.r / 2), uint8_t(c.g / 2), uint8_t(c.b / 2), 255};
    return c;
}

bool TestPatternCamera::NextFrame(CameraFrame& frame) {
    const double elapsed = Time::unscaledTime() - start_;
    // The small addition keeps a time that rounds just below a frame boundary from counting as the
    // earlier frame.
    const auto index = (long long)std::floor(elapsed * fps_ + 1e-6);
    if (index == lastFrame_) return false;
    lastFrame_ = index;
    // Time is snapped to the frame number, so the picture does not depend on when within the frame
    // it was asked for.
    const double t = double(index) / fps_;
    frame.width = width_;
    frame.height = height_;
    frame.pixels.resize(size_t(width_) * size_t(height_));
    // Rows differ only between the picture and the bottom band: work out each once.
    std::vector<Color32> top(static_cast<size_t>(width_)), band(static_cast<size_t>(width_));
    for (int x = 0; x < width_; ++x) {
        top[size_t(x)] = PixelAt(x, 0, t);
        band[size_t(x)] = PixelAt(x, height_ - 1, t);
    }
    for (int y = 0; y < height_; ++y) {
        const auto& row = y >= height_ * 7 / 8 ? band : top;
        std::copy(row.begin(), row.end(), frame.pixels.begin() + long(y) * width_);
    }
    return true;
}

}  // namespace engine
