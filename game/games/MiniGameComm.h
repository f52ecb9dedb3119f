#pragma once
// What the chapters' mini-games share. A game script derives from it: when
// its object starts, the curtain closes and the story HUD's previous and next
// chapter buttons go before the game's own start; while the game waits for
// the child it keeps an idle prompt registered with Donothing_Tips; a won
// play records GameBack for its chapter and opens the win screen, which calls
// the game back with its list when the child taps it away.
#include <any>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "framework/event/EventBus.h"

namespace Game {

// The win screen's call back to its game, with the list the game opened it
// with: [game name, this callback, what the game added].
using gamewinui_calback = std::function<void(std::vector<std::any>&)>;

class MiniGameComm : public engine::Component {
public:
    static constexpr std::string_view kWinScreen = "StoryGameWinui";
    static constexpr std::string_view kWinScreenGroup = "default";

    // After `seconds` without a touch, and every `seconds` after that,
    // `onIdle` reminds the child what to do. A new prompt replaces the last.
    void StartIdlePrompt(float seconds, std::function<void()> onIdle);
    void StopIdlePrompt();
    // The chapter's story opens at its post-game plot next time.
    void RecordWin();
    // Opens the win screen with [gameName, a callback to `onClosed`, `more`...].
    // When it cannot open, `onClosed` gets the list at once: the game goes on
    // (plays again or returns to its story) rather than leave the child waiting.
    void OpenWinScreen(std::string_view gameName, gamewinui_calback onClosed, std::vector<std::any> more = {});
    // The object list entries `raised` go up by 5 - the fitted camera size and
    // `lowered` down by as much, as the game's layout for every screen asks.
    void PinToScreenEdges(std::initializer_list<int> raised, std::initializer_list<int> lowered);

protected:
    // The curtain and the chapter buttons, then the game's own start.
    void Start() final;
    virtual void StartGame() = 0;
    void OnDestroy() override;

private:
    void CloseCurtain();
    void HideChapterButtons();
    // Until the win screen is there: a failure to load it calls the game back with `list`.
    void WatchWinScreen(const std::vector<std::any>& list);
    void StopWatchingWinScreen();
    static void CallBack(std::vector<std::any> list);

    framework::SubscriptionToken winScreenWatch_ = 0;
};

}  // namespace Game
