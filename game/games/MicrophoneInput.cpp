#include "game/games/MicrophoneInput.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

STORY_REGISTER_COMPONENT(MicrophoneInput);

}  // namespace Game
