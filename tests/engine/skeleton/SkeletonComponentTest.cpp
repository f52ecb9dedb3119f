/*
 * Drives the skeleton components in a headless engine and checks their results: meshes, completion
 * events, skins, tracks and log lines. Most tests build a SkeletonScene, add an object whose asset
 * path leads to the sample rig, start an animation and step the engine by a fixed frame length,
 * which makes timing repeatable. A skeleton is built when first asked for; an initial skin or
 * starting animation set after that waits for Initialize(true). The data cache and the log are
 * static, so what one test leaves there can reach the next unless it is cleared.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "SampleRig.h"

using namespace engine;

namespace {

constexpr const char* kRigPath = "Game/Res/Entityprefab/sample.json";

// An engine stepping at a chosen frame length, with skeletons animating and
// the sample rig known by its asset path.
class SkeletonScene {
public:
    // The cache is static, so entries left by an earlier test are dropped before the rig is added.
    // The frame length goes to the backend and decides how far one engine step advances time.
    explicit SkeletonScene(double frame = 1.0 / 60) : engine_(std::make_unique<HeadlessBackend>(frame)) {
        engine_.AddSystem<AnimationSystem>();
        SkeletonDataCache::Clear();
        SkeletonDataCache::Add(kRigPath, test::LoadSampleRig());
    }
    ~SkeletonScene() { SkeletonDataCache::Clear(); }

    Engine& engine() { return engine_; }
    double now() { return engine_.time().time; }

    SkeletonAnimation* AddCharacter(const char* name = "bao") {
        auto* go = engine_.world().CreateGameObject(name);
        auto* a = go->AddComponent<SkeletonAnimation>();
        // Setting the path after AddComponent works because the data is not looked up until the
        // skeleton is first needed. Until then a test can still replace the path.
        a->skeletonDataAsset.path = kRigPath;
        return a;
    }

private:
    Engine engine_;
};

// Fills string and bool fields by name, as the prefab reader does.
class FieldsByName : public NullFieldVisitor {
public:
    using NullFieldVisitor::Field;
    std::map<std::string, std::string> text;
    std::map<std::string, bool> flags;
    void Field(std::string_view name, std::string& v) override {
        if (auto it = text.find(std::string(name)); it != text.end()) v = it->second;
    }
    void Field(std::string_view name, bool& v) override {
        if (auto it = flags.find(std::string(name)); it != flags.end()) v = it->second;
    }
};

// Needs a MeshRenderer on the same object, which SkeletonAnimation adds if there is none. The
// texture is dropped, since the tests look only at vertices and bounds.
MeshData WorldMesh(SkeletonAnimation* a) {
    MeshData m;
    const Texture* texture = nullptr;
    a->GetComponent<MeshRenderer>()->BuildWorldMesh(m, texture);
    return m;
}

}  // namespace

TEST(SkeletonAnimation, DrawsThroughAMeshRendererItAddsItself) {
    SkeletonScene scene;
    SkeletonAnimation* bao = scene.AddCharacter();
    auto* renderer = bao->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    renderer->sortingOrder = 4;  // what the chapters do right after loading a character
    bao->transform()->SetPosition({3, -1, 0});
    const Rect b = WorldMesh(bao).Bounds();
    // The arm tips lie near -0.83 and 0.75 because the right arm is scaled by 0.8. The middle of
    // the bounds is therefore a little left of the root, and x needs the wider tolerance.
    EXPECT_NEAR(b.center().x, 3, 0.05f);
    EXPECT_NEAR(b.yMin(), -1.015f, 0.01f);  // the feet stand on the object's position

    // A second MeshRenderer is not added when the object has one already.
    auto* go = scene.engine().world().CreateGameObject("prop");
    go->AddComponent<MeshRenderer>();
    go->AddComponent<SkeletonAnimation>();
    EXPECT_EQ(go->GetComponents<MeshRenderer>().size(), 1u);
}

TEST(SkeletonAnimation, CompletesInScaledEngineTime) {
    struct Case {
        const char* name;
        float engineScale, componentScale;
        bool active;
        double expected;  // seconds of real time until completion; < 0: never in 4 s
    };
    // The wave lasts 1 s, so the expected time is 1 divided by the product of the two scales: 1 /
    // (0.5 * 1) = 2 and 1 / (1 * 2) = 0.5. A zero scale or an inactive object gives no completion.
    const Case cases[] = {
        {"plain", 1, 1, true, 1},
        {"the game at half speed", 0.5f, 1, true, 2},
        {"an effect at double speed", 1, 2, true, 0.5},
        {"paused by the chapter", 1, 0, true, -1},
        {"hidden", 1, 1, false, -1},
    };
    for (const Case& c : cases) {
        for (double frame : {1.0 / 60, 0.1, 1.0}) {
            SkeletonScene scene(frame);
            scene.engine().time().timeScale = c.engineScale;
            SkeletonAnimation* bao = scene.AddCharacter();
            bao->timeScale = c.componentScale;
            bao->gameObject()->SetActive(c.active);
            std::vector<double> completions;
            // The track does not loop, so one completion is expected however long the engine runs.
            // The listener records real time, which the engine's scale does not touch.
            bao->AnimationState()->SetAnimation(0, "wave", false)->Complete +=
                [&](TrackEntry*) { completions.push_back(scene.engine().time().unscaledTime); };
            scene.engine().StepSeconds(4);
            if (c.expected < 0) {
                EXPECT_TRUE(completions.empty()) << c.name;
                continue;
            }
            ASSERT_EQ(completions.size(), 1u) << c.name << " at frames of " << frame;
            // Completion is seen at the first frame boundary at or after the expected time: 0.5 s
            // is seen at 0.5 s with frames of 0.1 s, but at 1 s with frames of 1 s. Subtracting
            // 1e-6 keeps a quotient that rounding puts just above a whole number from counting one
            // frame too many.
            EXPECT_NEAR(completions[0], std::max(1.0, std::ceil(c.expected / frame - 1e-6)) * frame, 1e-6)
                << c.name << " at frames of " << frame;
        }
    }
}

TEST(SkeletonAnimation, InitializeAppliesTheInitialSkinAndClearsTheTracks) {
    SkeletonScene scene;
    SkeletonAnimation* bao = scene.AddCharacter();
    // Asking for the skeleton builds it now, before any skin is named, so the name assigned
    // further down has no effect until Initialize(true).
    Skeleton* skeleton = bao->skeleton();
    AnimationState* state = bao->AnimationState();
    int heard = 0;
    state->Complete += [&](TrackEntry*) { ++heard; };
    state->SetAnimation(0, "blink", true);
    skeleton->color = {1, 1, 1, 0.5f};

    bao->initialSkinName = "red";
    // 0.6 s covers one full round of the 0.5 s "blink", hence one completion.
    scene.engine().StepSeconds(0.6);
    EXPECT_EQ(skeleton->skin(), nullptr);  // the initial skin alone changes nothing yet
    EXPECT_EQ(heard, 1);

    // The rebuild happens in place. Pointers held by callers stay valid, while skin, colour,
    // tracks and listeners go back to their initial state.
    bao->Initialize(true);
    EXPECT_EQ(bao->skeleton(), skeleton);  // the same objects, rebuilt
    EXPECT_EQ(bao->AnimationState(), state);
    ASSERT_NE(skeleton->skin(), nullptr);
    EXPECT_EQ(skeleton->skin()->name(), "red");
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->color, Color::white());
    state->SetAnimation(0, "blink", true);
    scene.engine().StepSeconds(0.6);
    EXPECT_EQ(heard, 1);  // listeners of the old state are gone

    bao->startingAnimation = "nod";
    bao->startingLoop = true;
    bao->Initialize(false);  // already built: nothing happens
    EXPECT_EQ(state->GetCurrent(0)->animation()->name, "blink");
    bao->Initialize(true);
    EXPECT_EQ(state->GetCurrent(0)->animation()->name, "nod");
    EXPECT_TRUE(state->GetCurrent(0)->loop);
}

TEST(SkeletonAnimation, ListenersMayReinitializeTheirOwnSkeleton) {
    SkeletonScene scene;
    SkeletonAnimation* bao = scene.AddCharacter();
    bao->initialSkinName = "blue";
    std::string finished;
    // This runs while the state is being updated, and Initialize clears that same state. The
    // update has to cope with its tracks vanishing, and the entry must stay readable until the
    // listener returns, since its name is read after the rebuild.
    bao->AnimationState()->SetAnimation(0, "wave", false)->Complete += [&](TrackEntry* e) {
        bao->Initialize(true);
        bao->AnimationState()->SetAnimation(0, "idle", true);
        finished = e->animation()->name;
    };
    scene.engine().StepSeconds(2);
    EXPECT_EQ(finished, "wave");
    EXPECT_EQ(bao->skeleton()->skin()->name(), "blue");
    EXPECT_EQ(bao->AnimationState()->GetCurrent(0)->animation()->name, "idle");
}

TEST(SkeletonAnimation, ColourFadesThroughColored) {
    SkeletonScene scene;
    SkeletonAnimation* bao = scene.AddCharacter();
    // The tint is set through the Colored base, and the value lands in the skeleton's own colour.
    Colored* tint = bao;
    tint->set_color({1, 1, 1, 0.25f});
    EXPECT_EQ(bao->skeleton()->color.a, 0.25f);
    EXPECT_EQ(tint->color().a, 0.25f);
    for (const auto& v : WorldMesh(bao).vertices) EXPECT_LE(v.color.a, 0.25f);
}

TEST(SkeletonAnimation, PrefabInstancesBuildTheirOwnSkeleton) {
    SkeletonScene scene;
    ASSERT_TRUE(ComponentRegistry::Has("SkeletonAnimation"));
    ASSERT_TRUE(ComponentRegistry::Has("SkeletonGraphic"));
    GameObject* prefab = scene.engine().world().CreateTemplate("ui_bao");
    auto* original = static_cast<SkeletonAnimation*>(prefab->Attach(ComponentRegistry::Create("SkeletonAnimation")));
    FieldsByName fields;
    fields.text = {{"skeletonDataAsset", kRigPath}, {"initialSkinName", "red"}, {"startingAnimation", "blink"}};
    fields.flags = {{"startingLoop", true}};
    original->Reflect(fields);

    // The copied fields are enough for the copy to build itself, with its skin on and "blink"
    // playing, without a call to Initialize here.
    GameObject* copy = Instantiate(*prefab);
    auto* a = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(a->skeleton(), nullptr);
    EXPECT_EQ(a->skeleton()->skin()->name(), "red");
    TrackEntry* blink = a->AnimationState()->GetCurrent(0);
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->animation()->name, "blink");
    EXPECT_TRUE(blink->loop);
    EXPECT_NE(a->skeleton(), original->skeleton());
    EXPECT_NE(copy->GetComponent<MeshRenderer>(), nullptr);

    scene.engine().StepSeconds(0.25);
    // The eyes are shut from 0.2 s to 0.3 s, so 0.25 s falls inside the blink.
    EXPECT_EQ(a->skeleton()->FindSlot("eyes")->attachment, "eyes_shut");  // it animates
    EXPECT_EQ(original->AnimationState()->GetCurrent(0)->trackTime, 0);  // the template does not
}

TEST(SkeletonAnimation, LoadsThroughTheLoaderAndReportsAMissingAssetOnce) {
    SkeletonScene scene;
    SkeletonDataCache::Clear();
    std::vector<std::string> asked;
    // Records each request, so the test can tell how often the loader is asked. An empty optional
    // means that there is no such asset, while the broken text is found but refused by the parser.
    SkeletonDataCache::SetLoader([&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        if (path == "rig.json") return std::string(test::kSampleRigJson);
        if (path == "broken.json") return std::string("{\"bones\": 3}");
        return std::nullopt;
    });
    SkeletonAnimation* good = scene.AddCharacter();
    good->skeletonDataAsset.path = "rig.json";
    SkeletonAnimation* twin = scene.AddCharacter("twin");
    twin->skeletonDataAsset.path = "rig.json";
    ASSERT_NE(good->skeleton(), nullptr);
    EXPECT_EQ(&twin->skeleton()->data(), &good->skeleton()->data());  // read once, shared

    Log::ClearRecent();
    SkeletonAnimation* lost = scene.AddCharacter("lost");
    lost->skeletonDataAsset.path = "missing.json";
    SkeletonAnimation* broken = scene.AddCharacter("broken");
    broken->skeletonDataAsset.path = "broken.json";
    // Three rounds of asking and stepping show that a failure is remembered. Otherwise both the
    // loader requests and the log lines would repeat.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lost->skeleton(), nullptr);
        EXPECT_EQ(broken->AnimationState(), nullptr);
        scene.engine().Step();
    }
    EXPECT_TRUE(WorldMesh(lost).vertices.empty());
    EXPECT_EQ(asked, (std::vector<std::string>{"rig.json", "missing.json", "broken.json"}));
    std::vector<std::string> lines;
    for (const auto& l : Log::Recent()) lines.push_back(l.text);
    ASSERT_EQ(lines.size(), 4u);  // the loader's error and the component's warning, once each
    EXPECT_EQ(lines[0], "missing.json: no such skeleton asset");
    EXPECT_NE(lines[1].find("'lost': no skeleton data ('missing.json')"), std::string::npos);
    EXPECT_EQ(lines[2], "broken.json: bones: must be a list");
    // The loader holds a local list by reference and the cache is static, so the loader is taken
    // out before the list goes away.
    SkeletonDataCache::SetLoader(nullptr);
}

TEST(SkeletonGraphic, BuildsItsMeshInCanvasUnitsAndAnimates) {
    SkeletonScene scene;
    auto* go = scene.engine().world().CreateGameObject("logoani", nullptr, true);
    auto* g = go->AddComponent<SkeletonGraphic>();
    // Data given directly needs neither a path nor a cache entry.
    g->skeletonDataAsset.data = test::LoadSampleRig();
    g->set_color({1, 1, 1, 0.5f});
    MeshData m;
    const Texture* texture = nullptr;
    ASSERT_TRUE(g->BuildUIMesh(m, texture));
    // 1.75 rig units at 72 canvas units each make 126.
    EXPECT_NEAR(m.Bounds().yMax(), 1.75f * 72, 1);  // the head's top, in canvas units
    for (const auto& v : m.vertices) EXPECT_LE(v.color.a, 0.5f);

    int completions = 0;
    g->AnimationState()->SetAnimation(0, "blink", true)->Complete += [&](TrackEntry*) { ++completions; };
    scene.engine().StepSeconds(1);
    // A looping track completes once a round, here at 0.5 s and at 1 s.
    EXPECT_EQ(completions, 2);
    go->SetActive(false);
    scene.engine().StepSeconds(1);
    EXPECT_EQ(completions, 2);  // a hidden graphic does not animate
}

TEST(SkeletonDataCache, AddJsonSaysWhetherTheDataWasTaken) {
    SkeletonDataCache::Clear();
    Log::SetConsole(false);
    EXPECT_TRUE(SkeletonDataCache::AddJson("rig.json", test::kSampleRigJson));
    EXPECT_NE(SkeletonDataCache::Get("rig.json"), nullptr);
    // Refused data leaves no entry behind, so the Get that follows finds nothing.
    EXPECT_FALSE(SkeletonDataCache::AddJson("broken.json", "{\"bones\": 3}"));
    EXPECT_EQ(SkeletonDataCache::Get("broken.json"), nullptr);
    SkeletonDataCache::Clear();
}
