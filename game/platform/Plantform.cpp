#include "game/platform/Plantform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/platform/XPhoneFun.h"

namespace Game {

XPhoneFun* Plantform::sdk() {
    if (!_sdk) _sdk = gameObject()->GetOrAddComponent<XPhoneFun>();
    return _sdk.get();
}

bool Plantform::IsTabletShaped(int width, int height) {
    const float ratio = float(std::max(width, height)) / float(std::max(1, std::min(width, height)));
    return double(ratio) > 1.2833333730697631 && double(ratio) < 1.3833333730697632;
}

void Plantform::Start() {
    sdk();
    engine::Log::Info(IsTabletShaped(engine::Screen::width(), engine::Screen::height()) ? "是IPad分辨率"
                                                                                       : "不是IPad分辨率");
}

STORY_REGISTER_COMPONENT(Plantform);

}  // namespace Game
