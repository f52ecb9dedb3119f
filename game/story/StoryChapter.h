#pragma once
// The per-chapter constants of the story scenes: where the narrator stands,
// how much longer the idle hint waits each time it starts, the four places its
// finger points at, the closing voice line (and how long it lasts) and the
// voice that asks for the next drawing.
#include <array>

#include "engine/core/Math.h"

namespace Game {

struct StoryChapter {
    int sceneId;
    engine::Vector3 narratorPosition;
    float idleSpanIncrement;
    std::array<engine::Vector2, 4> hintTargets;
    int closingVoice;
    float closingVoiceSeconds;
    int drawHintVoice;  // 0: the chapter asks with no voice

    // The row of a story scene id; null for any other scene.
    static const StoryChapter* Find(int sceneId);
    // Where the narrator stands in a scene that is no chapter story.
    static constexpr engine::Vector3 kOtherNarratorPosition{-0.37f, -0.52f, 5.3f};
};

}  // namespace Game
