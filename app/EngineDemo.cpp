/*
 * Runs the garden scene through the engine's frame loop and turns the outcome into an exit code.
 * Headless runs also play a fixed list of steps, each a frame number and an action that feeds
 * InputSystem pointer events aimed at where the scene's things stand at that moment. The scene
 * must be built before the loop, since the steps read its camera and positions, and the screenshot
 * is taken of the world as the last frame leaves it.
 */
#include "app/EngineDemo.h"

#include <functional>
#include <memory>

#include "app/EngineDemoScene.h"
#include "engine/backend/EngineFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr const char* kTitle = "小熊的花园 · Little Bear's Garden";

// What the scripted player of headless runs does on which frame.
struct ScriptStep {
    int frame;
    std::function<void(InputSystem&, const EngineDemoScene&)> act;
};

Vector2 OnScreen(const EngineDemoScene& scene, Vector3 world) {
    return scene.mainCamera()->WorldToScreenPoint(world).xy();
}

std::vector<ScriptStep> PlayerScript() {
    std::vector<ScriptStep> steps;
    // One tap is a press and a release three frames later: tap(20, ...) acts on frames 20 and 23.
    // `where` is asked anew at both, so they follow a target that moves, such as the bobbing
    // balloon.
    auto tap = [&](int frame, std::function<Vector2(const EngineDemoScene&)> where) {
        steps.push_back({frame, [where](InputSystem& in, const EngineDemoScene& s) { in.PointerDown(0, where(s)); }});
        steps.push_back({frame + 3, [where](InputSystem& in, const EngineDemoScene& s) { in.PointerUp(0, where(s)); }});
    };
    tap(20, [](const EngineDemoScene& s) { return OnScreen(s, s.balloonPosition()); });
    tap(45, [](const EngineDemoScene& s) { return OnScreen(s, s.balloonPosition()); });
    tap(70, [](const EngineDemoScene& s) { return OnScreen(s, s.balloonPosition()); });
    // Drag the ball up beside the bear, a little each frame.
    steps.push_back({80, [](InputSystem& in, const EngineDemoScene& s) { in.PointerDown(1, OnScreen(s, s.ballPosition())); }});
    for (int i = 1; i <= 30; ++i)
        steps.push_back({80 + i, [i](InputSystem& in, const EngineDemoScene& s) {
                             // `from` repeats the ball's starting place in BuildToys, so the two
                             // must change together. At i = 15 the pointer is half way, at (-2.6,
                             // -1.85).
                             const Vector3 from{-2.9f, -2.5f, 0}, to{-2.3f, -1.2f, 0};
                             in.PointerMove(1, OnScreen(s, Vector3::Lerp(from, to, i / 30.0f)));
                         }});
    steps.push_back({112, [](InputSystem& in, const EngineDemoScene& s) { in.PointerUp(1, OnScreen(s, s.ballPosition())); }});
    tap(120, [](const EngineDemoScene& s) { return OnScreen(s, s.bearPosition() + Vector3{0, 1.2f, 0}); });
    // The release falls on frame 173, so a run needs at least 174 frames to play this tap in full;
    // the headless default of 150 ends sooner.
    tap(170, [](const EngineDemoScene& s) { return s.nextButtonScreenPoint(); });
    return steps;
}

}  // namespace

int RunEngineDemo(const EngineDemoOptions& options) {
    EngineDemoScene scene;  // outlives the engine, whose callbacks reach into it
    EngineOptions setup;
    setup.headless = options.headless;
    setup.windowTitle = kTitle;
    std::unique_ptr<Engine> owned = CreateEngine(setup);
    Engine& engine = *owned;
    const bool headless = engine.backend().headless();
    auto* input = engine.GetSystem<InputSystem>();
    auto* render = engine.GetSystem<RenderSystem>();
    render->set_supersample(2);  // smooth edges; headless runs draw only the screenshot

    scene.Build(engine.world());

    // A positive options.frames wins in both modes. A result of 0, possible only in a window,
    // lifts the limit, and the loop then ends on quitRequested alone.
    const int frames = options.frames > 0 ? options.frames : headless ? EngineDemoOptions::kHeadlessFrames : 0;
    const std::vector<ScriptStep> script = headless ? PlayerScript() : std::vector<ScriptStep>{};
    for (int frame = 0; (frames == 0 || frame < frames) && !engine.quitRequested(); ++frame) {
        // Input goes in ahead of Step, so that the frame it is meant for can already handle it.
        for (const ScriptStep& step : script)
            if (step.frame == frame) step.act(*input, scene);
        engine.Step();
    }
    Log::Info("Engine demonstration ran {} frames; {} stars won", engine.time().frameCount, scene.stars());
    if (options.screenshot.empty()) return 0;
    return render->SaveScreenshot(engine.world(), options.screenshot) ? 0 : 1;
}
