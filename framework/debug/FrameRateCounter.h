#pragma once
// Frames per second as the debug window shows it: the average over the last
// half second or so of real time, so that the figure is readable rather than
// jumping every frame.
namespace framework {

class FrameRateCounter {
public:
    static constexpr float kWindowSeconds = 0.5f;

    // One frame of `unscaledDeltaTime` real seconds has passed.
    void AddFrame(float unscaledDeltaTime);
    // 0 until the first window is complete.
    float frameRate() const { return frameRate_; }

private:
    int frames_ = 0;
    float seconds_ = 0;
    float frameRate_ = 0;
};

}  // namespace framework
