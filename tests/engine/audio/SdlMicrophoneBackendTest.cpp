// The microphone starts SDL audio only when the game first looks for a
// device, so the game's start is not held up by probing the drivers.
#include "engine/audio/SdlMicrophoneBackend.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace engine;

TEST(SdlMicrophoneBackendTest, SdlAudioStartsOnTheFirstLookAtTheDevicesAndStopsWithTheBackend) {
    Log::SetConsole(false);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        SdlMicrophoneBackend microphone;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "making the backend probes no driver";
        microphone.Devices();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        microphone.Devices();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "its one start is undone with it";
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_Quit();
}
