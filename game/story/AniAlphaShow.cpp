/*
 * Fades a skeleton by tweening the object's z scale and copying it into the alpha each frame. Both
 * entry points go through Begin, which sets the starting value, and the tween's completion clears
 * state, which stops the copying in Update.
 */
#include "game/story/AniAlphaShow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Game {

STORY_REGISTER_COMPONENT(AniAlphaShow);

void AniAlphaShow::Begin(float startScaleZ) {
    anicom = gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (!anicom) engine::Log::Warning("AniAlphaShow on '{}': no skeleton to fade", name());
    state = true;
    engine::Vector3 scale = transform()->localScale();
    scale.z = startScaleZ;
    transform()->SetLocalScale(scale);
    // The alpha is set before the object is activated, so it does not show with its earlier one.
    ApplyFade();
    gameObject()->SetActive(true);
}

void AniAlphaShow::SetAlpha_show(float time) {
    Begin(0);
    engine::Tween::DOScaleZ(transform(), 1, time).OnComplete([this] {
        // The last step lands after this frame's Update; without this the
        // character would stay at the alpha of the frame before.
        ApplyFade();
        state = false;
    });
}

void AniAlphaShow::SetAlpha_hide(float time) {
    Begin(1);
    engine::Tween::DOScaleZ(transform(), 0, time).OnComplete([this] {
        ApplyFade();
        // The z scale stays at 0 afterwards; the next Begin sets it anew.
        gameObject()->SetActive(false);
        state = false;
    });
}

void AniAlphaShow::Update() {
    if (state) ApplyFade();
}

void AniAlphaShow::ApplyFade() {
    if (anicom) anicom->set_color({1, 1, 1, transform()->localScale().z});
}

}  // namespace Game
