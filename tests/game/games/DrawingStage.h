#pragma once
// A headless stand-in for the drawing screen, for tests and benchmarks: a UI
// camera with a canvas, a picture holder, the finger-line and line-piece
// templates, five sparkle effects and the tracing engine, set up as the drawing
// screen hands them over. A second camera with the UI camera's view draws the
// lines over the picture. Fingers are real pointer events through the input
// system, one frame each.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/EngineFactory.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "framework/base/ReadWholeFile.h"
#include "game/games/DrawPoint.h"
#include "game/games/NewDrawingComponent.h"

namespace drawing_test {

using namespace engine;
using Game::DrawPoint;
using Game::NewDrawingComponent;

// Where the drawing pictures live in the source tree.
inline std::filesystem::path TemplateFolder() {
    return std::filesystem::path(STORY_SOURCE_ASSETS) / "Game/Res/UI/storydrawprefab/NewDraw";
}

// The 21 pictures the drawing screen loads.
inline std::vector<std::string> TemplateNames() {
    std::vector<std::string> names;
    for (const char chapter : std::string("bcdef"))
        for (int i = 1; i <= 4; ++i) names.push_back(std::string(1, chapter) + "drawgame" + std::to_string(i));
    names.push_back("drawgame1");
    return names;
}

class DrawingStage {
public:
    // On an engine of its own with every system, headless.
    explicit DrawingStage(double frameSeconds = 1.0 / 60) : owned_(MakeEngine(frameSeconds)), engine_(owned_.get()) {
        Build();
    }
    // In the world of a running engine (the whole game's, for its sounds).
    explicit DrawingStage(Engine& running) : engine_(&running) { Build(); }

    World& world() { return engine_->world(); }
    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return static_cast<HeadlessBackend&>(engine_->backend()); }
    InputSystem& input() { return *engine_->GetSystem<InputSystem>(); }


    // Reads a picture template from the assets; null (with `error`) when it does not load.
    GameObject* ReadTemplate(const std::string& name, std::string& error) {
        std::string text;
        const auto path = TemplateFolder() / (name + ".prefab");
        if (!framework::ReadWholeFile(path, text)) {
            error = "cannot read " + path.string();
            return nullptr;
        }
        return PrefabReader::Read(world(), text, path.string(), error);
    }

    // Puts a picture under the holder as the drawing screen does once it has
    // loaded: outline picture shown, colour picture and its preview hidden,
    // the point list handed to the engine. Returns the picture, or null.
    GameObject* ShowPicture(const std::string& name, Color colour = {58 / 255.f, 180 / 255.f, 131 / 255.f, 1}) {
        std::string error;
        GameObject* original = ReadTemplate(name, error);
        if (!original) {
            Log::Error("{}", error);
            return nullptr;
        }
        GameObject* picture = world().Instantiate(*original, holder->transform());
        Transform* t = picture->transform();
        t->GetChild(0)->gameObject()->SetActive(false);
        t->GetChild(1)->GetChild(0)->gameObject()->SetActive(false);
        t->GetChild(2)->gameObject()->SetActive(false);
        drawing->LinePointList = t->GetChild(2)->gameObject();
        drawing->_color = colour;
        return picture;
    }

    // An outline made up in code: `dots` dots clockwise round a circle of
    // `radius` canvas units from the top, anchors at the given indices.
    struct RingOutline {
        int dots = 40;
        std::vector<int> anchors{0, 10, 20, 30};
        float radius = 288;  // four world units of the UI camera
        Vector2 centre{};
    };
    // A point list of such outlines under the holder, handed to the engine.
    GameObject* ShowRings(const std::vector<RingOutline>& rings) {
        GameObject* list = world().CreateGameObject("pointlist", holder->transform(), true);
        for (size_t k = 0; k < rings.size(); ++k) {
            GameObject* outline = world().CreateGameObject("line" + std::to_string(k), list->transform(), true);
            const RingOutline& ring = rings[k];
            for (int j = 0; j < ring.dots; ++j) {
                GameObject* dot = world().CreateGameObject("point" + std::to_string(j), outline->transform(), true);
                const float a = kPi / 2 - 2 * kPi * float(j) / float(ring.dots);
                static_cast<RectTransform*>(dot->transform())->anchoredPosition =
                    ring.centre + Vector2{std::cos(a), std::sin(a)} * ring.radius;
                const bool anchor = std::find(ring.anchors.begin(), ring.anchors.end(), j) != ring.anchors.end();
                dot->AddComponent<DrawPoint>()->m_type = anchor ? Game::PointType::Big : Game::PointType::Small;
            }
        }
        drawing->LinePointList = list;
        return list;
    }

    // Starts the drawing and steps until the first outline takes input.
    bool StartAndWait() {
        drawing->StartDraw();
        return StepUntil([this] { return drawing->Canraw; });
    }

    template <class Condition>
    bool StepUntil(Condition done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine_->Step();
        return done();
    }

    Vector2 ScreenOf(const DrawPoint& dot) const { return uiCamera->WorldToScreenPoint(dot.transform()->position()).xy(); }
    const DrawPoint& Dot(int outline, int index) const {
        return *drawing->PointList[size_t(outline)][size_t(index)];
    }
    int DotCount(int outline) const { return int(drawing->PointList[size_t(outline)].size()); }

    void Press(Vector2 at) {
        input().PointerDown(0, at);
        engine_->Step();
    }
    void Move(Vector2 to) {
        input().PointerMove(0, to);
        engine_->Step();
    }
    void Release(Vector2 at) {
        input().PointerUp(0, at);
        engine_->Step();
    }

    // A stroke over the given dots of the current outline, lifted at the end.
    void Stroke(const std::vector<int>& indices) {
        const int outline = drawing->Father_index;
        Press(ScreenOf(Dot(outline, indices.front())));
        for (size_t i = 1; i < indices.size(); ++i) Move(ScreenOf(Dot(outline, indices[i])));
        Release(ScreenOf(Dot(outline, indices.back())));
    }
    // One stroke round the whole current outline, from dot 0 back to dot 0.
    void TraceOutline() {
        std::vector<int> round;
        for (int i = 0; i <= DotCount(drawing->Father_index); ++i) round.push_back(i % DotCount(drawing->Father_index));
        Stroke(round);
    }

    bool SaveScreenshot(const std::string& path) {
        return engine_->GetSystem<RenderSystem>()->SaveScreenshot(world(), path);
    }

    NewDrawingComponent* drawing = nullptr;
    Camera* uiCamera = nullptr;
    Canvas* canvas = nullptr;
    GameObject* holder = nullptr;
    GameObject* tempmoveline = nullptr;
    GameObject* pointline = nullptr;
    std::vector<WeakRef<GameObject>> effects;

private:
    static std::unique_ptr<Engine> MakeEngine(double frameSeconds) {
        Log::SetConsole(false);
        Screen::SetSize(1280, 720);
        EngineOptions options;
        options.headlessFrameSeconds = frameSeconds;
        return CreateEngine(options);
    }

    void Build() {
        BuildCameras();
        BuildCanvas();
        BuildTemplates();
        GameObject* host = world().CreateGameObject("drawcon", canvas->transform(), true);
        drawing = host->AddComponent<NewDrawingComponent>();
        drawing->Tempmoveline = tempmoveline;
        drawing->Pointline = pointline;
        drawing->linelistobj = world().CreateGameObject("linelist", canvas->transform(), true);
        drawing->effect_overline = effects;
        drawing->_camera = uiCamera;
    }

    void BuildCameras() {
        GameObject* ui = world().CreateGameObject("UI Camera");
        ui->transform()->SetPosition({0, 0, -10});
        uiCamera = ui->AddComponent<Camera>();
        uiCamera->draws = "ui";
        uiCamera->backgroundColor = {1.0f, 0.97f, 0.9f, 1};
        GameObject* lines = world().CreateGameObject("Line Camera");
        lines->transform()->SetPosition({0, 0, -10});
        auto* lineCamera = lines->AddComponent<Camera>();
        lineCamera->depth = 1;
        lineCamera->clearColor = false;
    }

    void BuildCanvas() {
        GameObject* root = world().CreateGameObject("Drawui", nullptr, true);
        canvas = root->AddComponent<Canvas>();
        canvas->set_worldCamera(uiCamera);
        holder = world().CreateGameObject("picholder", root->transform(), true);
    }

    static GameObject* LineTemplate(World& world, const char* name) {
        GameObject* t = world.CreateTemplate(name);
        t->AddComponent<LineRenderer>()->numCapVertices = 6;
        return t;
    }

    // Five sparkles: stars of five to nine points in warm colours.
    void BuildTemplates() {
        tempmoveline = LineTemplate(world(), "tempmoveline");
        pointline = LineTemplate(world(), "pointline");
        const char* colours[] = {"#FFD23F", "#FF8FAB", "#7BDFF2", "#B8F28B", "#FFB26B"};
        for (int i = 0; i < NewDrawingComponent::kEffectCount; ++i) {
            GameObject* effect = world().CreateTemplate("effect" + std::to_string(i), true);
            static_cast<RectTransform*>(effect->transform())->sizeDelta = {70, 70};
            effect->SetActive(false);
            effect->AddComponent<Image>()->set_sprite(Star(5 + i, colours[i]));
            effects.emplace_back(effect);
        }
    }

    static std::shared_ptr<Sprite> Star(int points, const char* colour) {
        std::vector<Vector2> corners;
        for (int k = 0; k < 2 * points; ++k) {
            const float a = kPi / 2 + kPi * float(k) / float(points);
            const float r = k % 2 == 0 ? 0.5f : 0.22f;
            corners.push_back({r * std::cos(a), r * std::sin(a)});
        }
        VectorShape star;
        star.kind = VectorShape::Kind::Polygon;
        star.points = corners;
        Color::FromHex(colour, star.fill);
        return Sprite::FromShapes({star});
    }

    std::unique_ptr<Engine> owned_;
    Engine* engine_;
};

}  // namespace drawing_test
