#pragma once
// Makes a character vanish: it drops to the given opacity, fades out within
// that many seconds and is then hidden with full opacity restored, ready for
// its next appearance. Ends at once (hidden) when the alpha would leave 0..1,
// after 1 s, or when the skeleton is gone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Game {

class AniAlpha : public engine::Component {
public:
    STORY_COMPONENT(AniAlpha)
    AniAlpha() = default;

    bool state = false;
    float times = 1;       // the starting alpha, and the seconds the fade lasts
    float starttimes = 0;  // engine time when the fade began

    void SetAlpha(float times);
    void End();

protected:
    void Update() override;

private:
    engine::Color _color = engine::Color::white();
    engine::WeakRef<engine::SkeletonAnimation> anicom;
};

}  // namespace Game
