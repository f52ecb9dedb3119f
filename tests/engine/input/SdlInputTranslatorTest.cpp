// SDL's window events as the game's pointers and keys: pixel positions from the
// bottom left on any screen density, small finger ids, no doubled pointers.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Events built by the static helpers go through the translator into the InputSystem's queue, a
// step applies them, and the tests read the result from Input. The translator remembers which
// fingers are down between events, so each test gets a new one.
class SdlInputTranslatorTest : public ::testing::Test {
protected:
    SdlInputTranslatorTest() {
        Log::SetConsole(false);
        input = engine_.AddSystem<InputSystem>();
    }

    // Motion and button events are separate members of the SDL_Event union with their own layouts,
    // so the position must be written to the one that matches the type.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in
    // pixels as for the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.touchId = touch;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    // The return value is dropped here. Tests that expect an event to be refused call Translate
    // themselves and check for false.
    void Feed(const SDL_Event& e) { translator.Translate(e, *input); }

    Engine engine_{std::make_unique<HeadlessBackend>()};
    InputSystem* input = nullptr;
    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, MousePositionsArePixelsFromTheBottomLeft) {
    struct Case {
        int windowW, windowH, pixelW, pixelH, x, y;
        Vector2 expected;
    };
    // A position means the middle of its pixel, and y is flipped. In the dense case x is (320 +
    // 0.5) * 2 = 641 and y is 720 - (180 + 0.5) * 2 = 359. A window without a size gives the
    // middle of the screen.
    const Case cases[] = {
        {1280, 720, 1280, 720, 0, 0, {0.5f, 719.5f}},  // top left pixel
        {1280, 720, 1280, 720, 1279, 719, {1279.5f, 0.5f}},
        {640, 360, 1280, 720, 320, 180, {641, 359}},  // a dense screen: two pixels a point
        {0, 0, 1280, 720, 0, 0, {640, 360}},          // a window of no size divides by nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputTranslator::MouseToPixels(c.x, c.y, c.windowW, c.windowH, c.pixelW, c.pixelH), c.expected)
            << c.x << "," << c.y << " in " << c.windowW << "x" << c.windowH;

    Screen::SetSize(1280, 720);
    Feed(Mouse(SDL_MOUSEMOTION, 100, 20));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    engine_.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Here the whole path is checked, not just the static conversion: y comes out as 720 - 20.5 =
    // 699.5.
    EXPECT_EQ(Input::mousePosition(), Vector3(100.5f, 699.5f, 0));
}

TEST_F(SdlInputTranslatorTest, FingersGetSmallIdsAndPixelPositions) {
    Screen::SetSize(1280, 720);
    // SDL's finger ids can be any number, so they are mapped to the lowest free small id: 9001
    // becomes 0 and 42 becomes 1. The position is 0.25 * 1280 = 320 and 720 - 0.25 * 720 = 540.
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    engine_.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 540));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(640, 0));

    Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    // The lift gets a step of its own, so that finger is off the touch list by the next step and
    // the count there is two, not three.
    engine_.Step();
    Feed(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));  // takes the freed id 0
    Feed(Finger(SDL_FINGERMOTION, 42, 0.6f, 1.0f));
    engine_.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index in the touch list is not the finger id. Finger 42 has been down longer and comes
    // first with id 1, while the new finger follows with the reused id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(768, 0));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERMOTION, 555, 0, 0), *input)) << "a finger never seen going down";
}

TEST_F(SdlInputTranslatorTest, EventsMadeUpFromTheOtherKindAreDropped) {
    // SDL can make mouse events out of touches and touches out of mouse events, marked by these
    // special ids. Passing them on would make one press arrive as two pointers.
    EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), *input));
    EXPECT_FALSE(translator.Translate(Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID), *input));
    EXPECT_FALSE(translator.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), *input));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(translator.Translate(right, *input));
    // The step makes sure nothing was queued in spite of the false results.
    engine_.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTranslatorTest, KeysIncludingTheDeviceButtons) {
    // Several SDL keys may lead to one game key: the device's back button counts as Escape and its
    // home button as Home. A key without a mapping, such as F12, gives None.
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_HOME, KeyCode::Home},
        {SDLK_AC_HOME, KeyCode::Home},  {SDLK_SPACE, KeyCode::Space},    {SDLK_RETURN, KeyCode::Return},
        {SDLK_q, KeyCode::Q},           {SDLK_7, KeyCode::Alpha7},       {SDLK_F12, KeyCode::None},
    };
    for (auto [sdl, key] : keys) EXPECT_EQ(SdlInputTranslator::KeyFor(sdl), key) << SDL_GetKeyName(sdl);

    Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    engine_.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // SDL marks auto-repeat with a flag on a normal key-down event. The key is still held at this
    // point, so no second press may show.
    Feed(Key(SDL_KEYDOWN, SDLK_AC_BACK, true));
    engine_.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "a repeat is no new press";
    Feed(Key(SDL_KEYUP, SDLK_AC_BACK));
    engine_.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlInputTranslatorTest, TheBackendsListenerFeedsTheEnginesInput) {
    auto listener = SdlInputTranslator::MakeListener();
    // The listener is given only the event and the engine, so it has to find the InputSystem in
    // that engine by itself.
    listener(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), engine_);
    engine_.Step();
    EXPECT_EQ(Input::touchCount(), 1);

    Engine bare(std::make_unique<HeadlessBackend>());
    // Finger 5 is still down for this listener, so the lift is a valid event; only the missing
    // InputSystem stops it. The call must simply return, and the step after it shows that the
    // engine still runs.
    listener(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), bare);  // an engine without input: nothing to feed
    bare.Step();
}

}  // namespace
