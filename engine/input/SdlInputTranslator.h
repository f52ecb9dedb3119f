#pragma once
// Turns SDL's input events into input-system calls, for the window backend.
// - Mouse: the left button is pointer -1; positions come in window points and
//   leave as pixels of the drawn picture (Screen) with (0,0) at the bottom left.
// - Fingers: SDL's finger ids become small ids from 0, the lowest free one
//   first; positions are fractions of the window.
// - Events SDL makes up from the other kind (a mouse from a finger, a finger
//   from the mouse) are dropped, so one press is one pointer.
// - Keys: Escape and Android's Back are KeyCode::Escape, Home and Android's
//   Home are KeyCode::Home; letters, digits, Space, Return and arrows as named.
// The accelerometer is read by its own system, not through events.
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/input/InputSystem.h"

namespace engine {

class Engine;

class SdlInputTranslator {
public:
    // Hands the event to `input` when it is input; false when it is not.
    bool Translate(const SDL_Event& e, InputSystem& input);

    // For the window backend's event listener: a translator feeding the engine's input system.
    static std::function<void(const SDL_Event&, Engine&)> MakeListener();

    static KeyCode KeyFor(SDL_Keycode key);
    // A mouse position in window points as a pixel of a picture drawn over the whole window;
    // the pixel's centre, rows counted from the bottom. Points and pixels differ on dense screens.
    static Vector2 MouseToPixels(int x, int y, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

private:
    static Vector2 MousePixels(int x, int y, Uint32 windowId);
    bool TranslateFinger(const SDL_TouchFingerEvent& f, Uint32 type, InputSystem& input);
    bool TranslateKey(const SDL_KeyboardEvent& k, InputSystem& input);

    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
