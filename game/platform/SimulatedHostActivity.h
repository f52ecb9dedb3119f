#pragma once
// A host activity that stands in for the device's on the desktop
// (`--platform android`): it takes every call as a device would and logs it,
// reports a scanned photo back as a device's gallery does, and shows no
// dialog of its own, so the game goes on after an exit confirmation as it
// does while a device's dialog is up.
#include "game/platform/HostActivity.h"

namespace Game {

class SimulatedHostActivity : public HostActivity {
public:
    void Call(std::string_view method, const std::vector<std::string>& args) override;
};

}  // namespace Game
