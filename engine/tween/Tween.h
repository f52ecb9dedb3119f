#pragma once
// Tweens in the game's own vocabulary: a static starter per kind of motion
// returns a handle whose setters chain, e.g.
//   Tween::DOLocalMoveX(transform, 0, 0.6f).SetEase(Ease::OutBack).OnComplete([] { ... });
// A tween counts its time from the frame it was started in, reads its start value
// when it starts (at the frame's tween step, after its delay), follows OutQuad
// unless told otherwise, and lives only as long as its target. A handle is a
// cheap value that stays safe to hold and use after its tween has ended or been
// killed, and after the engine has gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Camera;
class CanvasGroup;
class Colored;
class Object;
class RectTransform;
class Transform;
class Tweener;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<Tweener> tweener) : tweener_(std::move(tweener)) {}

    // Moves in world space, whole or along one axis.
    static Tween DOMove(Transform* target, Vector3 to, float duration);
    static Tween DOMoveX(Transform* target, float to, float duration);
    static Tween DOMoveY(Transform* target, float to, float duration);
    static Tween DOMoveZ(Transform* target, float to, float duration);
    // Moves relative to the parent, whole or along one axis.
    static Tween DOLocalMove(Transform* target, Vector3 to, float duration);
    static Tween DOLocalMoveX(Transform* target, float to, float duration);
    static Tween DOLocalMoveY(Transform* target, float to, float duration);
    static Tween DOLocalMoveZ(Transform* target, float to, float duration);
    // Moves a UI rectangle's anchored position.
    static Tween DOAnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween DOAnchorPosX(RectTransform* target, float to, float duration);
    static Tween DOAnchorPosY(RectTransform* target, float to, float duration);
    // Local scale: per axis, all three to one value, or along one axis.
    static Tween DOScale(Transform* target, Vector3 to, float duration);
    static Tween DOScale(Transform* target, float to, float duration);
    static Tween DOScaleX(Transform* target, float to, float duration);
    static Tween DOScaleY(Transform* target, float to, float duration);
    static Tween DOScaleZ(Transform* target, float to, float duration);
    // Euler angles in degrees, in world space or relative to the parent.
    static Tween DORotate(Transform* target, Vector3 to, float duration);
    static Tween DOLocalRotate(Transform* target, Vector3 to, float duration);
    // Along straight segments through `waypoints`, starting where the target
    // stands, in world or local space. `resolution` is how finely a curved path
    // would be sampled; straight segments are exact at any resolution.
    static Tween DOPath(Transform* target, std::vector<Vector3> waypoints, float duration, int resolution = 10);
    static Tween DOLocalPath(Transform* target, std::vector<Vector3> waypoints, float duration, int resolution = 10);

    // Tints: the alpha alone, or the whole colour.
    static Tween DOFade(Colored* target, float to, float duration);
    static Tween DOColor(Colored* target, Color to, float duration);
    // The alpha of a whole piece of UI.
    static Tween DOFade(CanvasGroup* target, float to, float duration);
    // An orthographic camera's size.
    static Tween DOOrthoSize(Camera* target, float to, float duration);

    // Any value through a getter and a setter. The tween lives as long as
    // `owner`, which should be what the getter and setter reach into; with a
    // null owner the caller keeps them valid until the tween ends.
    static Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(Object* owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                    float duration);
    static Tween To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                    float duration);

    // Kill the tweens of a target (an object's tweens include those of its
    // transform and other components), by target or by instance id, or every
    // tween. With `complete` each jumps to its end and fires its completion
    // first. They return how many tweens were killed.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillTweensOf(uint64_t instanceId, bool complete = false);
    static int KillAll(bool complete = false);

    Tween& SetEase(Ease ease);
    // `loops` plays in all (the first included); -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // True: runs on real time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);

    // Stops the tween at once; with `complete` it first jumps to its end and
    // fires its completion (never for an endless tween).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;

    // Logs that `starter` was given no target and returns an empty handle.
    static Tween Missing(const char* starter);

private:
    template <class Edit>
    Tween& Change(Edit edit);

    std::weak_ptr<Tweener> tweener_;
};

}  // namespace engine
