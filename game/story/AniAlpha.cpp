/*
 * Fades a skeleton by the clock: SetAlpha stores the start, Update takes the elapsed seconds off
 * the opening alpha, and End hides the object and clears state, so Update idles until the next
 * SetAlpha.
 */
#include "game/story/AniAlpha.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game {

STORY_REGISTER_COMPONENT(AniAlpha);

void AniAlpha::SetAlpha(float fadeTimes) {
    anicom = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!anicom) engine::Log::Warning("AniAlpha on '{}': no skeleton to fade; it is hidden at once", name());
    state = true;
    times = fadeTimes;
    starttimes = float(engine::Time::time());
    if (anicom) _color = anicom->color();
}

void AniAlpha::Update() {
    if (!state) return;
    const float elapsed = float(engine::Time::time()) - starttimes;
    // One number serves as alpha and seconds: from 0.6, the alpha is 0.4 after 0.2 s and the fade
    // ends past 0.6 s.
    const float alpha = times - elapsed;
    if (elapsed > 1 || alpha > 1 || alpha < 0 || !anicom) {
        End();
        return;
    }
    anicom->set_color({_color.r, _color.g, _color.b, alpha});
}

void AniAlpha::End() {
    gameObject()->SetActive(false);
    if (anicom) {
        engine::Color c = anicom->color();
        c.a = 1;
        anicom->set_color(c);
    }
    state = false;
}

}  // namespace Game
