#pragma once
// The game's platform service on the entry object: the bridge to the native
// host (and the host's reports, handed on in its update), and at start a
// line saying whether the screen is tablet-shaped. On
// the desktop the window's close button and the Back key (Escape) ask the
// game's own quit question; a device's Back key asks its host (the idle
// prompts' quit guard).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game {

class XPhoneFun;

class Plantform : public engine::Component {
public:
    STORY_COMPONENT(Plantform)
    Plantform() = default;

    // The bridge on the same object, added the first time.
    XPhoneFun* sdk();

    // The ratio of the longer to the shorter side lies in the tablet band.
    static bool IsTabletShaped(int width, int height);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool OnDesktop();

    engine::WeakRef<XPhoneFun> _sdk;
};

}  // namespace Game
