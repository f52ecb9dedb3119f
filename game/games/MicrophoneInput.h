#pragma once
// The voice trigger of chapter D's windmills. It sits on the entry object for
// the whole run and listens only while that mini-game asks it to; until then
// it is idle.
#include "engine/core/Component.h"

namespace Game {

class MicrophoneInput : public engine::Component {
public:
    STORY_COMPONENT(MicrophoneInput)
    MicrophoneInput() = default;

    // Listening is on; every scene entity turns it off when it is created.
    bool startLister = false;
};

}  // namespace Game
