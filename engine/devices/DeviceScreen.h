#pragma once
// What the game asks of the device's screen: its orientation, which
// orientations it may rotate to by itself, and how soon it may dim and sleep.
// A desktop window has none of these, so the requests change nothing there;
// they are kept so tests and the automation protocol can read them back.
#include <array>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenRequest {
    double time = 0;  // game time
    std::string what;  // "orientation", "autorotate <orientation>", "sleepTimeout"
    int value = 0;
};

class DeviceScreen : public EngineSystem {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static DeviceScreen* current();

    ScreenOrientation orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation);
    bool autorotate(ScreenOrientation to) const;
    void SetAutorotate(ScreenOrientation to, bool allowed);
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout);

    const std::vector<ScreenRequest>& requests() const { return requests_; }

private:
    void Record(std::string what, int value);

    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    std::array<bool, 4> autorotate_{true, true, true, true};
    int sleepTimeout_ = kSystemSetting;
    std::vector<ScreenRequest> requests_;
};

const char* ScreenOrientationName(ScreenOrientation orientation);

}  // namespace engine
