/*
 * Counts taps in a window that the first tap opens and Tick closes; Tap itself does not look at
 * the elapsed time, so Tick must run every frame.
 */
#include "game/ui/DebugTapWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameEntry.h"

namespace Game {

void DebugTapWindow::Tick(double now) {
    // Strictly greater: a window opened at 10 is still open at 13.
    if (isclick && now - times > time_span) isclick = false;
}

bool DebugTapWindow::Tap(double now) {
    if (!isclick) {
        isclick = true;
        times = now;
        clicknums = 1;
        return false;
    }
    ++clicknums;
    return clicknums >= kTapsToToggle;
}

void DebugTapWindow::TapAndToggle() {
    if (!Tap(engine::Time::time())) return;
    if (GameEntry* entry = GameEntry::init()) entry->Opendebug();
    else engine::Log::Warning("The debug window can not be toggled before the game has started.");
}

void DebugTapWindow::Reset() {
    clicknums = 0;
    isclick = false;
}

}  // namespace Game
