#include "engine/input/SdlInputTranslator.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void SdlInputTranslator::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        Log::Warning("Input: window size {}x{} ({}x{} pixels) makes no sense; keeping {}x{}", windowWidth,
                     windowHeight, pixelWidth, pixelHeight, windowWidth_, windowHeight_);
        return;
    }
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

Vector2 SdlInputTranslator::MousePixels(int x, int y) const {
    // The centre of the pixel under the pointer, rows counted from the bottom.
    const float sx = float(pixelWidth_) / float(windowWidth_);
    const float sy = float(pixelHeight_) / float(windowHeight_);
    return {(float(x) + 0.5f) * sx, float(pixelHeight_) - (float(y) + 0.5f) * sy};
}

Vector2 SdlInputTranslator::FingerPixels(float x, float y) const {
    return {x * float(pixelWidth_), (1 - y) * float(pixelHeight_)};
}

bool SdlInputTranslator::Translate(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vector2 p = MousePixels(e.button.x, e.button.y);
            e.type == SDL_MOUSEBUTTONDOWN ? input.PointerDown(InputEvent::kMousePointerId, p)
                                          : input.PointerUp(InputEvent::kMousePointerId, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.PointerMove(InputEvent::kMousePointerId, MousePixels(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return TranslateFinger(e.tfinger, e.type, input);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKey(e.key, input);
        default: return false;
    }
}

bool SdlInputTranslator::TranslateFinger(const SDL_TouchFingerEvent& f, Uint32 type, InputSystem& input) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return false;
    const Vector2 p = FingerPixels(f.x, f.y);
    if (type == SDL_FINGERDOWN) {
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
        fingers_[f.fingerId] = id;
        input.PointerDown(id, p);
        return true;
    }
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return false;  // pressed before the window could see it
    if (type == SDL_FINGERMOTION) {
        input.PointerMove(it->second, p);
    } else {
        input.PointerUp(it->second, p);
        fingers_.erase(it);
    }
    return true;
}

bool SdlInputTranslator::TranslateKey(const SDL_KeyboardEvent& k, InputSystem& input) {
    if (k.repeat) return true;
    const bool press = k.type == SDL_KEYDOWN;
    const KeyCode key = KeyFor(k.keysym.sym);
    if (key == KeyCode::None) return false;
    press ? input.KeyDown(key) : input.KeyUp(key);
    return true;
}

KeyCode SdlInputTranslator::KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_HOME:
        case SDLK_AC_HOME: return KeyCode::Home;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        default: return KeyCode::None;
    }
}

}  // namespace engine
