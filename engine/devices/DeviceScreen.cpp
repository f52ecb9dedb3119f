/*
 * Stores the game's screen settings and logs each accepted change with the game time. The setters
 * update the current value and then call Record, so the getters give the latest state while
 * requests() gives the history.
 */
#include "engine/devices/DeviceScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

const char* ScreenOrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "AutoRotation";
    }
    return "?";
}

DeviceScreen* DeviceScreen::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<DeviceScreen>() : nullptr;
}

// Setting the same value twice adds two entries, since nothing here compares it with the old one.
void DeviceScreen::Record(std::string what, int value) {
    requests_.push_back({Time::time(), std::move(what), value});
}

void DeviceScreen::SetOrientation(ScreenOrientation orientation) {
    orientation_ = orientation;
    Record("orientation", int(orientation));
}

bool DeviceScreen::autorotate(ScreenOrientation to) const {
    // AutoRotation has the value 4, one past the end of the four-entry array, so it must be ruled
    // out before the lookup.
    return to != ScreenOrientation::AutoRotation && autorotate_[size_t(to)];
}

void DeviceScreen::SetAutorotate(ScreenOrientation to, bool allowed) {
    if (to == ScreenOrientation::AutoRotation) {
        Log::Warning("Screen: AutoRotation is not an orientation to rotate to");
        return;
    }
    autorotate_[size_t(to)] = allowed;
    Record(std::string("autorotate ") + ScreenOrientationName(to), allowed ? 1 : 0);
}

void DeviceScreen::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    Record("sleepTimeout", timeout);
}

}  // namespace engine
