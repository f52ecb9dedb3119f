/*
 * Plays a short scripted scene on a headless backend and prints what happens as timed lines.
 * BuildScene makes a sun, a sleeping bird, a flower and a narrator; the narrator's sequence then
 * drives the others by starting a tween, waking and destroying the bird and playing the flower's
 * animations. The objects all write through one Transcript, held by plain pointer, so it has to
 * outlive the engine. The random generator is seeded before the scene exists, which makes the
 * bird's hops repeat for a given seed.
 */
#include "app/HeadlessDemo.h"

#include <fmt/format.h>

#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/skeleton/AnimationSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// One line a happening: the game time, who, what.
class Transcript {
public:
    // The stream is borrowed: it must stay open as long as the transcript is used, and it is not
    // closed here.
    explicit Transcript(std::FILE* out) : out_(out) {}
    // The time takes seven columns with three decimals and the name is padded to nine, so the
    // texts line up: a time of 0.5 prints as 0.500 with two spaces before it.
    void Say(const std::string& who, const std::string& what) const {
        fmt::print(out_, "{:7.3f} s  {:<9} {}\n", Time::time(), who, what);
    }
    std::FILE* file() const { return out_; }

private:
    std::FILE* out_;
};

// Hops about at random moments until it is destroyed.
class Bird : public Component {
public:
    STORY_COMPONENT(Bird)
    explicit Bird(const Transcript& transcript) : transcript_(&transcript) {}

protected:
    // Tied to enabling rather than to creation: the bird is built inactive, so its hops begin when
    // the narrator activates it.
    void OnEnable() override { StartSequence(IE_Hop(), "hop"); }
    void OnDestroy() override { transcript_->Say(name(), "is gone"); }

private:
    Sequence IE_Hop() {
        // The loop has no end of its own; the Wait in it hands control back to the engine, without
        // which the frame would never finish.
        for (;;) {
            // Two random draws a round, the pause first and the distance second. Adding or
            // reordering draws changes the hops a given seed produces.
            co_await Wait(Random::Range(0.3f, 0.8f));
            Vector3 p = transform()->localPosition();
            // Added to the last position, not to a fixed home, so the bird drifts: from x = 0,
            // hops of 0.3 and 0.4 leave it at 0.7.
            p.x += Random::Range(-0.5f, 0.5f);
            transform()->SetLocalPosition(p);
            transcript_->Say(name(), fmt::format("hops to x = {:.2f}", p.x));
        }
    }
    const Transcript* transcript_;
};

// A procedural rig: its motions follow from the animation names.
constexpr const char* kFlowerSkeleton = R"({"animations": [
  {"name": "appear", "duration": 0.8},
  {"name": "idle", "duration": 1.2}]})";
// The key that ties the rig to the flower: BuildScene stores the JSON in the cache under it and
// gives the same path to the flower's asset.
constexpr const char* kFlowerPath = "Demo/flower.json";

// Tells the story: wakes the others in turn and waits for each.
class Narrator : public Component {
public:
    STORY_COMPONENT(Narrator)
    Narrator(const Transcript& transcript, Transform* sun, GameObject* bird, SkeletonAnimation* flower)
        : transcript_(&transcript), sun_(sun), bird_(bird), flower_(flower) {}

protected:
    void Start() override { StartSequence(IE_Story(), "story"); }

private:
    // The waits add up to 0.5 + 1.5 for the sun + 3 x 0.4 for the knocks + 2 + 0.5 = 5.7 s, a
    // little more with frame rounding. The default 480 frames give 8 s, enough to reach the end; a
    // shorter run cuts the story off.
    Sequence IE_Story() {
        Say("Once upon a time, a sun slept behind the hill.");
        co_await Wait(0.5f);
        Say("The sun rises.");
        // Copied into locals so that the callback captures the two pointers and not the narrator
        // itself.
        const Transcript* transcript = transcript_;
        Transform* sun = sun_;
        // The tween lives as long as the sun, so its callback only reaches the sun and the transcript.
        Tween rise = Tween::DOLocalMoveY(sun, 3, 1.5f).SetEase(Ease::OutBack).OnComplete([transcript, sun] {
            transcript->Say("Sun", fmt::format("is up at y = {:.2f}", sun->localPosition().y));
        });
        // Capturing by reference works because rise lives in the sequence's own frame, which is
        // kept while it is suspended here.
        co_await WaitUntil([&rise] { return !rise.IsActive(); });
        Say("A bird wakes up.");
        // Enabling starts the bird's hops, which then mix with the knocks, since both sequences
        // run side by side.
        bird_->SetActive(true);
        co_await IE_Knock(3);
        Say("A flower opens.");
        ShowFlower();
        co_await Wait(2);
        Say("The bird flies away.");
        Destroy(bird_.get());
        co_await Wait(0.5f);
        Say("The end.");
    }
    // A child sequence: the story goes on once it is over.
    Sequence IE_Knock(int times) {
        for (int i = 1; i <= times; ++i) {
            co_await Wait(0.4f);
            transcript_->Say("Door", fmt::format("knock {}", i));
        }
    }
    // The flower's callbacks run inside the flower, so they may reach it and the transcript.
    void ShowFlower() {
        // Without a state or a track entry the flower stays still and the story goes on; only its
        // two callbacks are lost.
        AnimationState* state = flower_->AnimationState();
        TrackEntry* appear = state ? state->SetAnimation(0, "appear", false) : nullptr;
        if (!appear) return;
        // The second animation is chained from the end of the first on the same track 0. With
        // lengths of 0.8 s and 1.2 s the flower has opened about 0.8 s after this call and
        // finishes its first sway about 2 s after it.
        appear->Complete += [transcript = transcript_, flower = flower_](TrackEntry*) {
            transcript->Say("Flower", "has opened and sways (idle, looping)");
            flower->AnimationState()->SetAnimation(0, "idle", true)->Complete +=
                [transcript](TrackEntry*) { transcript->Say("Flower", "sways once more"); };
        };
    }
    void Say(const std::string& what) const { transcript_->Say("Narrator", what); }

    const Transcript* transcript_;
    Transform* sun_;
    // Weak because the story destroys the bird while the narrator lives on; the sun and the flower
    // are not destroyed by the story, so plain pointers do for them.
    WeakRef<GameObject> bird_;
    SkeletonAnimation* flower_;
};

void BuildScene(World& world, const Transcript& transcript) {
    Transform* sun = world.CreateGameObject("Sun")->transform();
    // Starts at y = -1, so the narrator's tween to y = 3 lifts it by 4.
    sun->SetLocalPosition({-2, -1, 0});

    GameObject* bird = world.CreateGameObject("Bird");
    bird->SetActive(false);  // it wakes when the story says so
    // Added after the object was made inactive; on an active one the hops could begin before the
    // story wakes the bird.
    bird->AddComponent<Bird>(transcript);

    SkeletonDataCache::AddJson(kFlowerPath, kFlowerSkeleton);
    auto* flower = world.CreateGameObject("Flower")->AddComponent<SkeletonAnimation>();
    flower->skeletonDataAsset.path = kFlowerPath;

    world.CreateGameObject("Narrator")->AddComponent<Narrator>(transcript, sun, bird, flower);
}

}  // namespace

int RunHeadlessDemo(const DemoOptions& options, std::FILE* out) {
    fmt::print(out,
               "A headless demonstration of the engine: a few objects with timed sequences, a tween and a\n"
               "skeleton animation. The game itself comes later. (seed {}, {} frames at 60 a second)\n\n",
               options.seed, options.frames);
    // Must come before the scene runs, as the bird draws from this generator.
    Random::Seed(options.seed);
    // Outside the block below on purpose: the components say things even while being destroyed, so
    // the engine must go first.
    Transcript transcript(out);
    {
        // A step is 1/60 s of game time whatever the real time taken, so 480 frames are 8 s.
        Engine engine(std::make_unique<HeadlessBackend>(1.0 / 60));
        engine.AddSystem<TweenSystem>();
        engine.AddSystem<AnimationSystem>();
        BuildScene(engine.world(), transcript);
        engine.StepFrames(options.frames);
        // Printed inside the block because the counts come from the engine's world, which ends
        // with it.
        fmt::print(out, "\n{} frames, {:.3f} s of game time; {} objects and {} sequences still running.\n",
                   Time::frameCount(), Time::time(), engine.world().objectCount(),
                   engine.world().sequences().runningCount());
    }
    // Cleared once the engine and its flower are gone, so no component is left using the cached
    // data.
    SkeletonDataCache::Clear();
    return 0;
}
