#pragma once
// The hidden button on the start screen and the curtain that opens the debug
// window: ten taps within three seconds of the first toggle it, and every
// further tap in the same window toggles it again. Times are game seconds.
namespace Game {

struct DebugTapWindow {
    static constexpr int kTapsToToggle = 10;

    int clicknums = 0;
    float time_span = 3;
    double times = 0;  // the first tap of the open window
    bool isclick = false;

    // Once a frame: the window closes when its time is over.
    void Tick(double now);
    // True when this tap toggles the debug window.
    bool Tap(double now);
    // A tap now, toggling the game's debug window when it is due.
    void TapAndToggle();
    void Reset();
};

}  // namespace Game
