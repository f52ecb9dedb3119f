// Stopping tweens: through their handles, from callbacks, by target, all at
// once, and when their targets are destroyed.
#include "TweenFixture.h"

using namespace engine;
using tween_test::Tint;
using tween_test::TweenFixture;

namespace {

// Times in these tests are mostly whole seconds, which fall on a frame boundary at all three frame
// lengths: 60, 10 or 1 frames per second.
class TweenKill : public TweenFixture {};
TWEEN_AT_FRAME_LENGTHS(TweenKill);

TEST_P(TweenKill, KilledFromItsOwnUpdateStopsThereWithoutCompleting) {
    auto* t = MakeObject();
    bool completed = false;
    // Declared before the tween is made because the update callback captures the handle by
    // reference and kills through it; the assignment is done before the first frame runs.
    Tween tween;
    tween = Tween::DOLocalMoveX(t, 10, 2).SetEase(Ease::Linear).OnUpdate([&] {
        // The slack absorbs rounding in the summed frame times, as sixty steps of 1/60 may land
        // just below 1.
        if (now() >= 1 - 1e-6) tween.Kill();
    }).OnComplete([&] { completed = true; });
    RunTo(3);
    // The value is written before the update callback runs, so the kill at 1 s leaves x at 10 * 1
    // / 2 = 5. Running on to 3 s passes the planned end at 2 s and would expose a late move or
    // completion.
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

// Both end on the same frame; the first one's completion kills the second
// before its turn, so the second never reaches its end.
TEST_P(TweenKill, KilledFromAnotherTweensCallbackStopsAtOnce) {
    auto* a = MakeObject("a");
    auto* b = MakeObject("b");
    bool bCompleted = false;
    Tween second;
    Tween::DOLocalMoveX(a, 1, 1).OnComplete([&] { second.Kill(); });
    second = Tween::DOLocalMoveX(b, 1, 1).OnComplete([&] { bCompleted = true; });
    RunTo(2);
    EXPECT_FALSE(bCompleted);
    // With frames of 1/60 s the last position b gets is the one at 59/60 s, 1 - (1/60)^2 = 0.99972
    // on the default OutQuad curve. With frames of 1 s it has not moved at all.
    EXPECT_LT(b->localPosition().x, 1);
    EXPECT_EQ(tweens_->activeCount(), 0);
}

TEST_P(TweenKill, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    auto* a = MakeObject("a");
    auto* b = MakeObject("b");
    int bCompleted = 0;
    // Three yoyo loops go 0 to 7, back to 0 and to 7 again, so the end to jump to is 7; an even
    // count would end at 0.
    Tween second = Tween::DOLocalMoveX(b, 7, 5).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++bCompleted; });
    Tween::DOLocalMoveX(a, 1, 1).OnComplete([&] {
        // The first call ends the tween, so the second finds nothing to complete and the count
        // stays at 1.
        second.Kill(true);
        second.Kill(true);
    });
    RunTo(3);
    EXPECT_EQ(bCompleted, 1);
    EXPECT_FLOAT_EQ(b->localPosition().x, 7);
}

// An endless tween has no last loop to jump to, so Kill(true) just stops it and the completion
// callback stays silent.
TEST_P(TweenKill, EndlessTweenKilledWithCompleteNeverCompletes) {
    auto* t = MakeObject();
    bool completed = false;
    Tween tween = Tween::DOLocalMoveX(t, 7, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    RunTo(2);
    tween.Kill(true);
    RunTo(3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_P(TweenKill, ByTargetTakesTheTargetsTweensAndAnObjectTakesThoseOfItsComponents) {
    auto* t = MakeObject("hand");
    auto* tint = t->gameObject()->AddComponent<Tint>();
    auto* other = MakeObject("other");
    Tween move = Tween::DOLocalMoveX(t, 5, 2);
    Tween scale = Tween::DOScale(t, 2.0f, 2);
    Tween fade = Tween::DOFade(tint, 0, 2);
    Tween elsewhere = Tween::DOLocalMoveX(other, 5, 2);
    engine_.Step();

    // The transform is the target of the move and the scale, so two end. The fade belongs to the
    // Tint component and survives until the whole game object is named, which reaches the tweens
    // of its components.
    EXPECT_EQ(Tween::KillTweensOf(t), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tween::KillTweensOf(t->gameObject()), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tween::KillTweensOf(other->gameObject()->GetInstanceID()), 1);
    EXPECT_FALSE(elsewhere.IsActive());
    // The cast picks the object overload; a null target matches no tween, not even as a wildcard.
    EXPECT_EQ(Tween::KillTweensOf(static_cast<Object*>(nullptr)), 0);
}

TEST_P(TweenKill, KillAllFromACallbackStopsEveryTweenButThoseStartedAfter) {
    auto* t = MakeObject();
    float value = 0;
    Tween later;
    Tween::DOLocalMoveX(t, 1, 1).OnComplete([&] {
        Tween::KillAll();
        // Started after KillAll within the same callback, so it must survive. It runs from 1 s to
        // 2 s and has no owner.
        later = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 3, 1);
    });
    Tween endless = Tween::DOScale(t, 3.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // Writes the same variable as the later tween. Had it survived KillAll, it would keep pulling
    // the value towards 9 and the final check for 3 would fail.
    Tween owned = Tween::To(t, [&] { return value; }, [&](float v) { value = v; }, 9, 20);
    RunTo(1);
    EXPECT_FALSE(endless.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_TRUE(later.IsActive());
    RunTo(3);
    EXPECT_FLOAT_EQ(value, 3);
}

TEST_P(TweenKill, DestroyedTargetEndsItsTweensQuietly) {
    auto* t = MakeObject();
    auto* tint = t->gameObject()->AddComponent<Tint>();
    int callbacks = 0;
    Tween move = Tween::DOLocalMoveX(t, 5, 4).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Tween fade = Tween::DOFade(tint, 0, 4).OnComplete([&] { ++callbacks; });
    RunTo(1);
    // The move has already counted its updates of the first second, so the count restarts here to
    // cover just what happens around and after the destruction.
    callbacks = 0;
    engine_.world().Destroy(t->gameObject());
    engine_.Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Goes past the planned end at 4 s, where a tween that outlived its target would report
    // completion.
    RunTo(6);
    EXPECT_LE(callbacks, 1);  // at most the update of the frame whose end destroyed it
    EXPECT_EQ(tweens_->activeCount(), 0);
}

// The first tween's update frees the second's target during the tween step;
// the second must notice before touching it.
TEST_P(TweenKill, TargetDestroyedImmediatelyByAnEarlierTweenIsNotTouched) {
    auto* a = MakeObject("a");
    auto* b = MakeObject("b");
    bool bCompleted = false;
    Tween::DOLocalMoveX(a, 1, 2).OnUpdate([&] {
        // The pointer doubles as a flag: it is cleared after the destruction so that later updates
        // of the first tween do not destroy the object twice.
        if (b && now() >= 1 - 1e-6) {
            engine_.world().DestroyImmediate(b->gameObject());
            b = nullptr;
        }
    });
    Tween second = Tween::DOLocalMoveX(b, 1, 2).OnComplete([&] { bCompleted = true; });
    RunTo(3);
    EXPECT_FALSE(bCompleted);
    EXPECT_FALSE(second.IsActive());
}

TEST_P(TweenKill, OwnedValueTweenEndsWithItsOwner) {
    auto* owner = MakeObject("owner")->gameObject()->AddComponent<Tint>();
    struct Box {
        float v = 0;
    };
    auto box = std::make_unique<Box>();
    // The lambdas hold a plain pointer, so a setter call after the box is freed would write to
    // dead memory. The tween must therefore stop when its owner goes, a second before its planned
    // end.
    Box* raw = box.get();
    Tween tween = Tween::To(owner, [raw] { return raw->v; }, [raw](float v) { raw->v = v; }, 1, 2);
    RunTo(1);
    engine_.world().DestroyImmediate(owner->gameObject());
    box.reset();  // what the setter reached into is gone with its owner
    RunTo(3);
    EXPECT_FALSE(tween.IsActive());
}

TEST_P(TweenKill, HandlesStaySafeAfterTheirTweenAndTheEngineAreGone) {
    Tween ended = Tween::DOLocalMoveX(MakeObject(), 1, 0.5f);
    RunTo(1);
    EXPECT_FALSE(ended.IsActive());
    EXPECT_FALSE(ended.IsPlaying());
    // Each setter must still return a usable handle after the tween has ended, and the FAIL
    // callback proves that neither OnComplete nor Kill(true) fires on it.
    ended.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);

    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();

    Tween outlived;
    {
        // The inner scope destroys this engine and its tween system while the handle lives on. The
        // tween lasts 5 s and no frame is run, so only the engine's end can make it inactive.
        Engine other(std::make_unique<HeadlessBackend>(frame()));
        other.AddSystem<TweenSystem>();
        outlived = Tween::DOLocalMoveX(other.world().CreateGameObject("x")->transform(), 1, 5);
        EXPECT_TRUE(outlived.IsActive());
    }
    EXPECT_FALSE(outlived.IsActive());
    outlived.Kill(true);
}

}  // namespace
