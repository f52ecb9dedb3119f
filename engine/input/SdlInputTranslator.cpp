/*
 * Turns SDL events into calls on the input system, with positions converted to pixels counted from
 * the bottom left. Translate picks the path by event type and tells whether the event was taken as
 * input. The finger path remembers which small id each SDL finger got, from press to lift, so the
 * same translator has to see all events of a finger. The listener from MakeListener keeps one
 * alive for that purpose.
 */
#include "engine/input/SdlInputTranslator.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

namespace engine {

std::function<void(const SDL_Event&, Engine&)> SdlInputTranslator::MakeListener() {
    // A std::function must be copyable, and shared ownership lets copies of the listener use the
    // same finger map.
    auto translator = std::make_shared<SdlInputTranslator>();
    return [translator](const SDL_Event& e, Engine& engine) {
        if (InputSystem* input = engine.GetSystem<InputSystem>()) translator->Translate(e, *input);
    };
}

Vector2 SdlInputTranslator::MouseToPixels(int x, int y, int windowWidth, int windowHeight, int pixelWidth,
                                          int pixelHeight) {
    // The lower bound of 1 avoids a division by zero when the window reports no size.
    const float sx = float(pixelWidth) / float(std::max(1, windowWidth));
    const float sy = float(pixelHeight) / float(std::max(1, windowHeight));
    // The half point aims at the middle of a row before the flip. With 100 points over 200 pixels,
    // sy is 2, so y 0 becomes 200 - 1 = 199 and y 99 becomes 200 - 199 = 1.
    return {(float(x) + 0.5f) * sx, float(pixelHeight) - (float(y) + 0.5f) * sy};
}

Vector2 SdlInputTranslator::MousePixels(int x, int y, Uint32 windowId) {
    // Without a window (tests) points and pixels are taken to be the same.
    int w = Screen::width(), h = Screen::height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    return MouseToPixels(x, y, w, h, Screen::width(), Screen::height());
}

bool SdlInputTranslator::Translate(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vector2 p = MousePixels(e.button.x, e.button.y, e.button.windowID);
            e.type == SDL_MOUSEBUTTONDOWN ? input.PointerDown(InputEvent::kMousePointerId, p)
                                          : input.PointerUp(InputEvent::kMousePointerId, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.PointerMove(InputEvent::kMousePointerId, MousePixels(e.motion.x, e.motion.y, e.motion.windowID));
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
    // SDL counts the fraction from the top, so it is flipped: y 0.25 on a picture 800 pixels high
    // becomes 600.
    const Vector2 p{f.x * float(Screen::width()), (1 - f.y) * float(Screen::height())};
    if (type == SDL_FINGERDOWN) {
        // Takes the lowest id not in use: if fingers 0 and 1 are down and 0 lifts, the next press
        // gets 0 while the other finger keeps 1.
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
        // Erasing frees the small id for the next press. It comes after the call because it
        // invalidates the iterator that the call reads from.
        fingers_.erase(it);
    }
    return true;
}

bool SdlInputTranslator::TranslateKey(const SDL_KeyboardEvent& k, InputSystem& input) {
    // Auto-repeat counts as handled but is not queued, whether or not the key has a KeyCode.
    if (k.repeat) return true;
    const KeyCode key = KeyFor(k.keysym.sym);
    if (key == KeyCode::None) return false;
    k.type == SDL_KEYDOWN ? input.KeyDown(key) : input.KeyUp(key);
    return true;
}

KeyCode SdlInputTranslator::KeyFor(SDL_Keycode key) {
    // Both runs are contiguous and in the same order, so the distance from the first letter
    // carries over: SDLK_c is 2 past SDLK_a and gives KeyCode::C.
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
