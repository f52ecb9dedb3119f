#pragma once
// Turns SDL's input events into input-system calls, for the window backend.
// - Mouse: the left button is pointer -1; positions come in window points and
//   leave as pixels with (0,0) at the bottom left.
// - Fingers: SDL's finger ids become small ids from 0, the lowest free one
//   first; positions are fractions of the window.
// - Events SDL makes up from the other kind (a mouse from a finger, a finger
//   from the mouse) are dropped, so one press is one pointer.
// - Keys: Escape and Android's Back are KeyCode::Escape, Home and Android's
//   Home are KeyCode::Home; letters, digits, Space, Return and arrows as named.
// The accelerometer is read by its own system, not through events.
#include <SDL.h>

#include <map>

#include "engine/input/InputSystem.h"

namespace engine {

class SdlInputTranslator {
public:
    // The window's size in SDL's coordinates and in drawable pixels (they differ on high-density screens).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Hands the event to `input` when it is input; false when it is not.
    bool Translate(const SDL_Event& e, InputSystem& input);

    static KeyCode KeyFor(SDL_Keycode key);

private:
    Vector2 MousePixels(int x, int y) const;
    Vector2 FingerPixels(float x, float y) const;
    bool TranslateFinger(const SDL_TouchFingerEvent& f, Uint32 type, InputSystem& input);
    bool TranslateKey(const SDL_KeyboardEvent& k, InputSystem& input);

    int windowWidth_ = 1280, windowHeight_ = 720;
    int pixelWidth_ = 1280, pixelHeight_ = 720;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
