/*
 * Opens the drawing screen with a list of entries it makes up itself and counts how often each
 * picture's callback comes back. OnUpdate leads to OpenNext, which picks a name from the drawing
 * screen's table and hands it to Open.
 */
#include "game/ui/DrawingHost.h"

#include <any>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/debug/DebugWindow.h"
#include "game/core/GameEntry.h"
#include "game/ui/DrawuiCon.h"
#include "game/ui/UIController.h"

namespace Game {

namespace {
constexpr const char* kForm = "Drawui";
constexpr int kHostObjectId = -1;  // no scene object was tapped
}  // namespace

DrawingHost& DrawingHost::Of(engine::Engine& engine) {
    DrawingHost* host = engine.GetSystem<DrawingHost>();
    return host ? *host : *engine.AddSystem<DrawingHost>();
}

bool DrawingHost::Open(const std::string& picture) {
    UIController* ui = UIController::init();
    if (!ui) {
        engine::Log::Warning("The drawing screen cannot open '{}': there is no UI controller.", picture);
        return false;
    }
    draw_callback onDrawn = [this, picture](std::vector<std::any>&) {
        ++completions_[picture];
        engine::Log::Info("Picture '{}' drawn ({} times).", picture, completions_[picture]);
        if (UIController* controller = UIController::init()) controller->closeui(kForm);
    };
    // The order must match DrawuiCon::Data, and the types must be exact: the screen reads the
    // entries with any_cast, which would miss a bare lambda or a const char* here.
    std::vector<std::any> data{std::any(kHostObjectId), std::any(std::string("debug")), std::any(std::move(onDrawn)),
                               std::any(static_cast<engine::GameObject*>(nullptr)), std::any(picture)};
    ui->openui(kForm, "default", std::any(std::move(data)));
    return true;
}

void DrawingHost::OpenNext() {
    const auto& pictures = DrawuiCon::Pictures();
    const std::string picture = pictures[size_t(next_) % pictures.size()].picture;
    // Three pictures go 0, 1, 2, 0. The index moves on before Open, so a failed opening is not
    // tried again next time.
    next_ = (next_ + 1) % int(pictures.size());
    Open(picture);
}

int DrawingHost::completions(const std::string& picture) const {
    const auto it = completions_.find(picture);
    return it == completions_.end() ? 0 : it->second;
}

void DrawingHost::OnUpdate(engine::Engine&) {
    framework::DebugWindow* debug = GameEntry::Debugger();
    if (debug && debug->activeWindow() && engine::Input::GetKeyDown(kNextPictureKey)) OpenNext();
}

}  // namespace Game
