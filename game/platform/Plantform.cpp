/*
 * Ties the bridge to the engine's life cycle. Start creates the bridge and sets the close guard,
 * Update passes queued scan reports to the bridge and watches Escape, and OnDestroy takes the
 * guard away again. The reports arrive on another thread, so they wait in HostMessages until
 * Update.
 */
#include "game/platform/Plantform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/platform/HostMessages.h"
#include "game/platform/XPhoneFun.h"
#include "game/platform/XPhoneFunDesktopImpl.h"

namespace Game {

XPhoneFun* Plantform::sdk() {
    if (!_sdk) _sdk = gameObject()->GetOrAddComponent<XPhoneFun>();
    return _sdk.get();
}

bool Plantform::IsTabletShaped(int width, int height) {
    // 1024 by 768 gives 1.333 and lies in the band, 1920 by 1080 gives 1.778 and does not. The
    // inner max keeps a zero side from dividing by zero.
    const float ratio = float(std::max(width, height)) / float(std::max(1, std::min(width, height)));
    return double(ratio) > 1.2833333730697631 && double(ratio) < 1.3833333730697632;
}

bool Plantform::OnDesktop() { return sdk()->xPhoneType() == XPhoneType::None; }

void Plantform::Start() {
    sdk();
    engine::Log::Info(IsTabletShaped(engine::Screen::width(), engine::Screen::height()) ? "是IPad分辨率"
                                                                                       : "不是IPad分辨率");
    // A window is a desktop's, whichever host the bridge talks to.
    engine::Engine::Current().SetCloseGuard(XPhoneFunDesktopImpl::AskToQuit);
}

void Plantform::Update() {
    for (const std::string& msg : HostMessages::TakeScanReports()) sdk()->ScanFile_CallBack(msg);
    if (OnDesktop() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) XPhoneFunDesktopImpl::AskToQuit();
}

void Plantform::OnDestroy() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().SetCloseGuard(nullptr);
}

STORY_REGISTER_COMPONENT(Plantform);

}  // namespace Game
