#pragma once
// The bridge on the desktop, which has no host activity: the exit
// confirmation is the game's own quit dialog, a gallery scan has nothing to
// do, and analytics stay on this machine (the bridge's record of host calls
// is all there is of them).
#include "game/platform/XPhoneFunImpl.h"

namespace Game {

class XPhoneFunDesktopImpl : public XPhoneFunImpl {
public:
    static constexpr const char* kQuitDialog = "quitgameui";
    static constexpr const char* kQuitDialogGroup = "alert";

    void Quitgame() override { AskToQuit(); }

    // Opens the quit dialog over everything, unless it is open already.
    static void AskToQuit();
};

}  // namespace Game
