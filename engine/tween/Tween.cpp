/*
 * Turns a target, a getter, a setter and an end value into a driver and hands it to the current
 * tween system, which owns the resulting tweener. The starters differ mainly in the accessors they
 * pass to a few shared helpers. The handle they return holds a weak reference; chained setters
 * edit the tweener through it and do nothing once it has gone. The start value is not read here
 * but in the system's animation step, so options chained directly onto a starter are in place by
 * then.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Colored.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/tween/PathDriver.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

namespace {

using VectorGetter = Vector3 (Transform::*)() const;
using VectorSetter = void (Transform::*)(Vector3);

// Without a system the driver is destroyed unused and the caller gets an empty handle, on which
// chained setters still work as no-ops. Otherwise the system's shared pointer narrows to the
// handle's weak one, so holding a handle does not keep a tween alive.
Tween Start(const Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
    auto* system = TweenSystem::Current();
    if (!system) return {};
    return Tween(system->Add(std::move(driver), duration, target));
}

// Callers name T explicitly, because it cannot be deduced from a lambda through std::function.
template <class T>
Tween StartValue(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    return Start(target, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to), duration);
}

// The lambdas hold `t` as a raw pointer. Passing `t` as the target too makes the tweener check
// that it still lives before it runs the driver.
Tween VectorTween(const char* starter, Transform* t, VectorGetter get, VectorSetter set, Vector3 to, float duration) {
    if (!t) return Tween::Missing(starter);
    return StartValue<Vector3>(t, [t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, to,
                               duration);
}

// One axis of a transform's vector; the other two stay as they are on every frame.
Tween AxisTween(const char* starter, Transform* t, VectorGetter get, VectorSetter set, float Vector3::*axis, float to,
                float duration) {
    if (!t) return Tween::Missing(starter);
    return StartValue<float>(
        t, [t, get, axis] { return (t->*get)().*axis; },
        [t, get, set, axis](float v) {
            // The vector is read afresh on each call, so tweens on different axes can run
            // together: at (5, 2, 0), writing x = 6 gives (6, 2, 0), with whatever y another tween
            // has just set. A vector saved at the start would undo that.
            Vector3 value = (t->*get)();
            value.*axis = v;
            (t->*set)(value);
        },
        to, duration);
}

// The waypoints leave out the start; PathDriver puts the target's position in front when the tween
// begins.
Tween PathTween(const char* starter, Transform* t, VectorGetter get, VectorSetter set, std::vector<Vector3> waypoints,
                float duration) {
    if (!t) return Tween::Missing(starter);
    return Start(t,
                 std::make_unique<PathDriver>([t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); },
                                              std::move(waypoints)),
                 duration);
}

// The tint's lifetime is that of the component that carries it.
const Object* LifeOf(Colored* c) { return dynamic_cast<const Object*>(c); }

}  // namespace

// The accessors decide the space: position is in the world, localPosition under the parent. The
// name is used just for the warning about a null target.
Tween Tween::DOMove(Transform* t, Vector3 to, float d) {
    return VectorTween("DOMove", t, &Transform::position, &Transform::SetPosition, to, d);
}
Tween Tween::DOMoveX(Transform* t, float to, float d) {
    return AxisTween("DOMoveX", t, &Transform::position, &Transform::SetPosition, &Vector3::x, to, d);
}
Tween Tween::DOMoveY(Transform* t, float to, float d) {
    return AxisTween("DOMoveY", t, &Transform::position, &Transform::SetPosition, &Vector3::y, to, d);
}
Tween Tween::DOMoveZ(Transform* t, float to, float d) {
    return AxisTween("DOMoveZ", t, &Transform::position, &Transform::SetPosition, &Vector3::z, to, d);
}

Tween Tween::DOLocalMove(Transform* t, Vector3 to, float d) {
    return VectorTween("DOLocalMove", t, &Transform::localPosition, &Transform::SetLocalPosition, to, d);
}
Tween Tween::DOLocalMoveX(Transform* t, float to, float d) {
    return AxisTween("DOLocalMoveX", t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, to, d);
}
Tween Tween::DOLocalMoveY(Transform* t, float to, float d) {
    return AxisTween("DOLocalMoveY", t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, to, d);
}
Tween Tween::DOLocalMoveZ(Transform* t, float to, float d) {
    return AxisTween("DOLocalMoveZ", t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, to, d);
}

// The anchored position is a plain field, not an accessor pair, so these starters write their own
// lambdas instead of using VectorTween and AxisTween.
Tween Tween::DOAnchorPos(RectTransform* t, Vector2 to, float d) {
    if (!t) return Missing("DOAnchorPos");
    return StartValue<Vector2>(t, [t] { return t->anchoredPosition; }, [t](Vector2 v) { t->anchoredPosition = v; },
                               to, d);
}
Tween Tween::DOAnchorPosX(RectTransform* t, float to, float d) {
    if (!t) return Missing("DOAnchorPosX");
    // Assigning the one component leaves y alone, so no read of the whole vector is needed as in
    // AxisTween.
    return StartValue<float>(t, [t] { return t->anchoredPosition.x; }, [t](float v) { t->anchoredPosition.x = v; },
                             to, d);
}
Tween Tween::DOAnchorPosY(RectTransform* t, float to, float d) {
    if (!t) return Missing("DOAnchorPosY");
    return StartValue<float>(t, [t] { return t->anchoredPosition.y; }, [t](float v) { t->anchoredPosition.y = v; },
                             to, d);
}

Tween Tween::DOScale(Transform* t, Vector3 to, float d) {
    return VectorTween("DOScale", t, &Transform::localScale, &Transform::SetLocalScale, to, d);
}
Tween Tween::DOScale(Transform* t, float to, float d) {
    // A target of 2 becomes (2, 2, 2), so axes that start at different scales all end equal.
    return VectorTween("DOScale", t, &Transform::localScale, &Transform::SetLocalScale, {to, to, to}, d);
}
Tween Tween::DOScaleX(Transform* t, float to, float d) {
    return AxisTween("DOScaleX", t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, to, d);
}
Tween Tween::DOScaleY(Transform* t, float to, float d) {
    return AxisTween("DOScaleY", t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, to, d);
}
Tween Tween::DOScaleZ(Transform* t, float to, float d) {
    return AxisTween("DOScaleZ", t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::z, to, d);
}

Tween Tween::DORotate(Transform* t, Vector3 to, float d) {
    // The driver is given the three Euler angles as an ordinary vector; no quaternion is involved
    // at this level.
    return VectorTween("DORotate", t, &Transform::eulerAngles, &Transform::SetEulerAngles, to, d);
}
Tween Tween::DOLocalRotate(Transform* t, Vector3 to, float d) {
    return VectorTween("DOLocalRotate", t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, to, d);
}

// The unnamed last parameter is the resolution, which has no effect on straight segments.
Tween Tween::DOPath(Transform* t, std::vector<Vector3> waypoints, float d, int) {
    return PathTween("DOPath", t, &Transform::position, &Transform::SetPosition, std::move(waypoints), d);
}
Tween Tween::DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float d, int) {
    return PathTween("DOLocalPath", t, &Transform::localPosition, &Transform::SetLocalPosition, std::move(waypoints),
                     d);
}

// A Colored is not passed on as an Object directly; LifeOf finds the Object side of the same
// instance with a run-time cast, and that becomes the tween's target.
Tween Tween::DOFade(Colored* c, float to, float d) {
    if (!c) return Missing("DOFade");
    return StartValue<float>(
        LifeOf(c), [c] { return c->color().a; },
        [c](float a) {
            // Reading the current colour each time keeps red, green and blue as other code last
            // set them.
            Color color = c->color();
            color.a = a;
            c->set_color(color);
        },
        to, d);
}
Tween Tween::DOColor(Colored* c, Color to, float d) {
    if (!c) return Missing("DOColor");
    // This writes alpha along with the rest. If a DOFade runs on the same tint, both set alpha
    // each frame and the tween added later wins, since the system updates in order of adding.
    return StartValue<Color>(LifeOf(c), [c] { return c->color(); }, [c](Color v) { c->set_color(v); }, to, d);
}

Tween Tween::DOFade(CanvasGroup* g, float to, float d) {
    if (!g) return Missing("DOFade");
    return StartValue<float>(g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, d);
}

Tween Tween::DOOrthoSize(Camera* cam, float to, float d) {
    if (!cam) return Missing("DOOrthoSize");
    return StartValue<float>(cam, [cam] { return cam->orthographicSize; },
                             [cam](float v) { cam->orthographicSize = v; }, to, d);
}

// A null owner is accepted here, unlike in the other starters. Such a tween has no target id, so
// KillTweensOf cannot match it; it runs until it finishes or is killed through its handle or
// KillAll.
Tween Tween::To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return StartValue<float>(owner, std::move(get), std::move(set), to, d);
}
Tween Tween::To(Object* owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
    return StartValue<Vector3>(owner, std::move(get), std::move(set), to, d);
}
Tween Tween::To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return StartValue<Color>(owner, std::move(get), std::move(set), to, d);
}

// A null target kills nothing and returns 0.
int Tween::KillTweensOf(const Object* target, bool complete) {
    return target ? KillTweensOf(target->GetInstanceID(), complete) : 0;
}
int Tween::KillTweensOf(uint64_t instanceId, bool complete) {
    auto* system = TweenSystem::Current();
    return system ? system->KillTweensOf(instanceId, complete) : 0;
}
int Tween::KillAll(bool complete) {
    auto* system = TweenSystem::Current();
    return system ? system->KillAll(complete) : 0;
}

Tween Tween::Missing(const char* starter) {
    Log::Warning("{}: no target to tween.", starter);
    return {};
}

template <class Edit>
Tween& Tween::Change(Edit edit) {
    // The locked pointer keeps the tweener alive while the edit runs.
    if (auto t = tweener_.lock()) edit(*t);
    return *this;
}

// The curve is looked up each time the tween is applied, so a change midway takes hold at the next
// update and can make the value jump.
Tween& Tween::SetEase(Ease ease) {
    return Change([&](Tweener& t) { t.options().ease = ease; });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Goes through the tweener rather than its options, because the count is normalised there
    // against the duration.
    return Change([&](Tweener& t) { t.SetLoops(loops, type); });
}
Tween& Tween::SetDelay(float seconds) {
    // The delay is consulted only until the tween starts; setting it later changes nothing.
    return Change([&](Tweener& t) { t.options().delay = seconds; });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    return Change([&](Tweener& t) { t.options().ignoreTimeScale = ignoreTimeScale; });
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    // Each tween has one completion callback, so a second call replaces the first. Moving it is
    // fine because Change runs the edit at most once.
    return Change([&](Tweener& t) { t.options().onComplete = std::move(callback); });
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Change([&](Tweener& t) { t.options().onUpdate = std::move(callback); });
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    return Change([&](Tweener& t) { t.options().onStepComplete = std::move(callback); });
}

void Tween::Kill(bool complete) {
    if (auto t = tweener_.lock()) t->Kill(complete);
}
void Tween::Pause() {
    // While paused, neither the delay nor the play time advances, and the tween still counts as
    // active.
    Change([](Tweener& t) { t.options().paused = true; });
}
void Tween::Play() {
    Change([](Tweener& t) { t.options().paused = false; });
}
// False for an empty handle, and for a tween that has finished, been killed or lost its target.
bool Tween::IsActive() const {
    auto t = tweener_.lock();
    return t && t->IsActive();
}
// Also true while the delay is still running.
bool Tween::IsPlaying() const {
    auto t = tweener_.lock();
    return t && t->IsActive() && !t->options().paused;
}

}  // namespace engine
