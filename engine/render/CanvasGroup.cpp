/*
 * Works out the combined effect of the canvas groups around a transform. One upward walk serves
 * all three questions: alphas are multiplied and flags joined by "and", starting from 1 or true,
 * which is also the answer where there are no groups.
 */
#include "engine/render/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The walk begins at `t` itself, so a group on the same object counts. A disabled group is
// skipped, but those above it still apply.
template <class Fn>
void ForEachGroupAbove(const Transform* t, Fn fn) {
    for (; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) fn(*g);
}
}  // namespace

float CanvasGroup::AlphaAt(const Transform* t) {
    float a = 1;
    // Two nested groups of 0.5 give 0.25.
    ForEachGroupAbove(t, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
    bool on = true;
    ForEachGroupAbove(t, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* t) {
    bool on = true;
    ForEachGroupAbove(t, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
}

STORY_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
