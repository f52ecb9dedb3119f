/*
 * Builds the garden, its toys and its interface in a World, then answers pointer events by
 * starting tweens and skeleton animations. The Build steps leave pointers to the objects in the
 * scene's fields, and the callbacks registered on the way capture `this` or an object's transform,
 * so taps and drags arriving during the engine's frames act on those same objects. A main camera
 * shows the garden and a second one the canvas drawn over it. The star count and the iris's busy
 * flag are the only state of play kept here; positions are read back from the transforms.
 */
#include "app/EngineDemoScene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "app/EngineDemoArt.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

const Color kIrisColor{0.24f, 0.17f, 0.36f, 1};
// Values of the mask material's _Radius. The number grows as the iris closes: CloseIris goes from
// 0.325 up to 0.52 and back.
constexpr float kIrisOpen = 0.325f;
constexpr float kIrisShut = 0.52f;

Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

// json::parse throws on malformed text, and nothing here catches it, so a typing error in the art
// stops Build instead of leaving a picture out.
std::shared_ptr<Sprite> Art(const std::string& json, const char* name) {
    return Sprite::FromJson(nlohmann::json::parse(json), name);
}

// `order` decides what covers what among the sprites, from the sky at -100 to the iris at 100. The
// scale applies to x and y only.
SpriteRenderer* Place(World& world, const char* name, std::shared_ptr<Sprite> sprite, Vector3 at, int order,
                      float scale = 1) {
    auto* sr = world.CreateGameObject(name)->AddComponent<SpriteRenderer>();
    sr->set_sprite(std::move(sprite));
    sr->sortingOrder = order;
    sr->transform()->SetPosition(at);
    sr->transform()->SetLocalScale({scale, scale, 1});
    return sr;
}

// The search resumes behind the inserted text, so a `to` that contains `from` still ends; the
// first flower relies on this, as it replaces "#FF8FB1" with itself. `from` must not be empty,
// because an empty string matches at every position and the loop would not finish.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Round-cornered UI boxes and badges, measured in canvas units.
std::shared_ptr<Sprite> Panel(Vector2 size, float radius, Color fill, Color outline, float outlineWidth) {
    VectorShape s;
    s.kind = VectorShape::Kind::RoundRect;
    // One shape unit stands for 100 canvas units: the title's 400 by 128 box with radius 40
    // becomes 4 by 1.28 with radius 0.4. Callers pass the size they give to UiBox, which keeps the
    // corners round when the picture fills the box.
    s.size = size / 100;
    s.radius = radius / 100;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = outlineWidth / 100;
    return Sprite::FromShapes({s});
}

std::shared_ptr<Sprite> Star(Color fill, Color outline) {
    VectorShape s;
    s.kind = VectorShape::Kind::Polygon;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, start at the top and alternate between the outer radius 1
        // and the inner 0.45. So i = 0 gives (0, 1) and i = 1, at 126 degrees, about (-0.26,
        // 0.36).
        const float a = kPi / 2 + float(i) * kPi / 5;
        const float r = i % 2 ? 0.45f : 1.0f;
        s.points.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = 0.08f;
    return Sprite::FromShapes({s});
}

std::shared_ptr<Sprite> Disc(Color fill, Color outline) {
    VectorShape s;
    // `kind` is not set, so this shape depends on VectorShape's default kind.
    s.radius = 1;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = 0.1f;
    return Sprite::FromShapes({s});
}

std::shared_ptr<Sprite> Icon(std::vector<Vector2> points) {
    VectorShape s;
    s.kind = VectorShape::Kind::Polygon;
    s.points = std::move(points);
    s.fill = Color::white();
    return Sprite::FromShapes({s});
}

RectTransform* UiBox(World& world, const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(world.CreateGameObject(name, parent, true)->transform());
    rt->anchorMin = rt->anchorMax = anchor;
    // With the pivot equal to the anchor, `at` is the distance between matching points of box and
    // parent. The stars panel, with anchor {1, 1} and offset {-24, -20}, has its upper right
    // corner 24 left of and 20 below the canvas's own.
    rt->pivot = anchor;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(RectTransform* rt, std::shared_ptr<Sprite> sprite, bool tappable) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->set_sprite(std::move(sprite));
    img->raycastTarget = tappable;
    return img;
}

Text* AddText(World& world, Transform* parent, const char* name, const std::string& text, int size, Color color,
              TextAnchor anchor, Vector2 at = {}, Vector2 inset = {}) {
    auto* rt = static_cast<RectTransform*>(world.CreateGameObject(name, parent, true)->transform());
    rt->StretchToParent();
    rt->anchoredPosition = at;
    // On a stretched rectangle sizeDelta is added to the parent's size, so the inset counts twice,
    // once for each side: {10, 5} gives {-20, -10}.
    rt->sizeDelta = inset * -2;
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->set_color(color);
    t->alignment = anchor;
    // Text takes no pointer hits, so a tap on it goes to whatever lies beneath.
    t->raycastTarget = false;
    return t;
}

void OnEvent(GameObject* go, EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    // Handlers for one object share a single EventTrigger; the ball collects its three drag
    // handlers this way.
    go->GetOrAddComponent<EventTrigger>()->triggers.push_back({type, std::move(fn)});
}

// Returns null, after logging the reason, when the rig's JSON cannot be read. The rest of the
// scene goes on without it, which is why bear_ is tested before each use.
SkeletonAnimation* AddRig(World& world, const char* name, const char* json, Vector3 at, float scale,
                          const char* animation, int order) {
    std::string error;
    auto data = SkeletonJson::Read(json, name, error);
    if (!data) {
        Log::Error("The demonstration's {} cannot be read: {}", name, error);
        return nullptr;
    }
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* rig = go->AddComponent<SkeletonAnimation>();
    rig->skeletonDataAsset.data = std::move(data);
    rig->startingAnimation = animation;
    rig->startingLoop = true;
    // Comes after the data and the starting animation are set, since it sets the rig up from them.
    rig->Initialize(true);
    if (auto* mr = go->GetComponent<MeshRenderer>()) mr->sortingOrder = order;
    return rig;
}

}  // namespace

void EngineDemoScene::Build(World& world) {
    // The cameras come first: BuildIris reads main_ for the view's height and BuildInterface hands
    // ui_ to the canvas.
    BuildCameras(world);
    BuildGarden(world);
    BuildRainbow(world);
    BuildFriends(world);
    BuildToys(world);
    BuildIris(world);
    BuildInterface(world);
}

void EngineDemoScene::BuildCameras(World& world) {
    GameObject* main = world.CreateGameObject("Main Camera");
    main->set_tag("MainCamera");
    // DragBall counts on this distance of 10 between the camera and the plane z = 0 where the toys
    // lie.
    main->transform()->SetPosition({0, 0, -10});
    main_ = main->AddComponent<Camera>();
    main_->backgroundColor = Hex("#D9F3FF");
    // Lets pointer events find the colliders that BuildToys puts on the balloon and the ball.
    main->AddComponent<Physics2DRaycaster>();

    GameObject* ui = world.CreateGameObject("UI Camera");
    ui->set_tag("UIcamera");
    ui->transform()->SetPosition({0, 0, -10});
    ui_ = ui->AddComponent<Camera>();
    ui_->draws = "ui";
    // The higher depth draws this camera after the main one, and leaving the colour uncleared
    // keeps the garden visible behind the interface.
    ui_->depth = 1;
    ui_->clearColor = false;
}

void EngineDemoScene::BuildGarden(World& world) {
    Place(world, "sky", Art(demo_art::kSky, "sky"), {0, 1, 5}, -100);
    SpriteRenderer* sun = Place(world, "sun", Art(demo_art::kSun, "sun"), {6.9f, 2.0f, 4}, -98);
    Tween::DOScale(sun->transform(), 1.06f, 1.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    auto cloud = Art(demo_art::kCloud, "cloud");
    for (auto [x, y, s, drift] : {std::tuple{-1.8f, 3.95f, 0.8f, 1.0f}, std::tuple{3.4f, 3.6f, 0.7f, -0.8f}}) {
        SpriteRenderer* c = Place(world, "cloud", cloud, {x, y, 4}, -94, s);
        // The cloud swings for ever between x and x + drift: the first from -1.8 to -0.8, the
        // second from 3.4 back to 2.6.
        Tween::DOMoveX(c->transform(), x + drift, 6).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    Place(world, "hills", Art(demo_art::kHills, "hills"), {0, 0, 3}, -80);
    Place(world, "house", Art(demo_art::kHouse, "house"), {-5.6f, -1.9f, 2}, -50);
    Place(world, "tree", Art(demo_art::kTree, "tree"), {4.6f, -1.3f, 2}, -50);
    const char* petals[] = {"#FF8FB1", "#FFD166", "#B388FF", "#FF8FB1", "#8ECAE6", "#FFD166"};
    const float xs[] = {-8.2f, -3.7f, -3.0f, 3.6f, 7.1f, 8.1f};
    const float ys[] = {-2.4f, -2.3f, -2.7f, -2.6f, -2.3f, -2.7f};
    for (int i = 0; i < 6; ++i)
        Place(world, "flower", Art(Replace(demo_art::kFlower, "#FF8FB1", petals[i]), "flower"), {xs[i], ys[i], 1}, -10);
}

void EngineDemoScene::BuildRainbow(World& world) {
    const char* bands[] = {"#FF5A5F", "#FF9F1C", "#FFE066", "#6BCB77", "#4D96FF", "#9B5DE5"};
    for (int i = 0; i < 6; ++i) {
        auto* line = world.CreateGameObject("rainbow")->AddComponent<LineRenderer>();
        // Each band's radius is 0.34 less than the one before, from 7.4 down to 5.7, while the
        // lines are 0.36 wide. The overlap of 0.02 keeps the sky from showing between bands.
        const float r = 7.4f - 0.34f * float(i);
        std::vector<Vector3> points;
        for (int k = 0; k <= 48; ++k) {
            // 49 points run from 12 to 168 degrees, 3.25 degrees apart, round a centre at (0.4,
            // -3.4). The outer band peaks at y = 4.0, and the ends sink behind the hills, which
            // have a higher sorting order.
            const float a = (12 + 156 * float(k) / 48) * kDeg2Rad;
            points.push_back({0.4f + r * std::cos(a), -3.4f + r * std::sin(a), 0});
        }
        line->SetPositions(points);
        line->startWidth = line->endWidth = 0.36f;
        Color c = Hex(bands[i]);
        line->startColor = line->endColor = c;
        line->numCapVertices = 6;
        line->sortingOrder = -95;
    }
}

void EngineDemoScene::BuildFriends(World& world) {
    bear_ = AddRig(world, "bear", demo_art::kBear, {-0.5f, -2.95f, 0}, 1.1f, "idle", 5);
    if (bear_) OnEvent(bear_->gameObject(), EventTriggerType::PointerClick, [this](PointerEventData&) { TapBear(); });
    AddRig(world, "chick", demo_art::kChick, {2.3f, -2.85f, 0}, 0.85f, "jump", 4);
}

void EngineDemoScene::BuildToys(World& world) {
    SpriteRenderer* balloon = Place(world, "balloon", Art(demo_art::kBalloon, "balloon"), {2.3f, 0.9f, 0}, 8);
    balloon->set_color(Hex("#FF4D6D"));
    balloon_ = balloon->gameObject();
    // Half the height of the balloon's 1.2 tall ellipse, so the string below it does not react to
    // taps.
    balloon_->AddComponent<CircleCollider2D>()->radius = 0.6f;
    OnEvent(balloon_, EventTriggerType::PointerClick, [this](PointerEventData&) { TapBalloon(); });
    Tween::DOMoveY(balloon->transform(), 1.25f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    SpriteRenderer* ball = Place(world, "ball", Art(demo_art::kBall, "ball"), {-2.9f, -2.5f, 0}, 9);
    ball_ = ball->gameObject();
    ball_->AddComponent<CircleCollider2D>()->radius = 0.55f;
    Transform* t = ball->transform();
    // Captures the transform by value, because the handler runs long after this function has
    // returned.
    OnEvent(ball_, EventTriggerType::BeginDrag, [t](PointerEventData&) { Tween::DOScale(t, 1.15f, 0.15f); });
    OnEvent(ball_, EventTriggerType::Drag,
            [this](PointerEventData& d) { DragBall(d.position, d.pressEventCamera()); });
    OnEvent(ball_, EventTriggerType::EndDrag,
            [t](PointerEventData&) { Tween::DOScale(t, 1.0f, 0.35f).SetEase(Ease::OutBounce); });
}

void EngineDemoScene::BuildIris(World& world) {
    // A plain box a little larger than the view, so that the hole still opens
    // it all when it sits off centre, over the bear.
    auto box = Sprite::Create(std::make_shared<Texture>(4, 4, Color::white()), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    iris_ = Place(world, "iris", box, {0, 0, -1}, 100);
    const float viewHeight = 2 * main_->orthographicSize;
    // The box is 4 pixels wide at 4 pixels per unit, so it measures one unit and the scale is its
    // size in the world. With an orthographicSize of 5 the view is 10 high and the box 16 high and
    // about 28.4 wide.
    iris_->transform()->SetLocalScale({1.6f * viewHeight * 16 / 9.0f, 1.6f * viewHeight, 1});
    iris_->set_color(kIrisColor);
    iris_->set_material(std::make_shared<Material>("Custom/Mask"));
    iris_->material()->SetFloat("_Radius", kIrisOpen);
    // Stays inactive until CloseIris needs it, so the garden is not covered at the start.
    iris_->gameObject()->SetActive(false);
}

void EngineDemoScene::BuildInterface(World& world) {
    GameObject* root = world.CreateGameObject("Canvas", nullptr, true);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->set_worldCamera(ui_);
    canvas->sortingOrder = 10;
    root->AddComponent<GraphicRaycaster>();
    Transform* top = root->transform();
    const Color white{1, 1, 1, 0.93f};

    RectTransform* title = UiBox(world, "title", top, {0, 1}, {24, -20}, {400, 128});
    AddImage(title, Panel({400, 128}, 40, white, Hex("#FFB703"), 6), false);
    AddText(world, title, "title.zh", "小熊的花园", 48, Hex("#FF6B6B"), TextAnchor::UpperCenter, {0, -14})->bold = true;
    AddText(world, title, "title.en", "Little Bear's Garden", 28, Hex("#2F80ED"), TextAnchor::LowerCenter, {0, 16});

    RectTransform* score = UiBox(world, "stars", top, {1, 1}, {-24, -20}, {210, 100});
    AddImage(score, Panel({210, 100}, 50, white, Hex("#FFB703"), 6), false);
    RectTransform* star = UiBox(world, "star", score, {0, 0.5f}, {16, 0}, {76, 76});
    AddImage(star, Star(Hex("#FFD43B"), Hex("#F4A300")), false);
    starText_ = AddText(world, score, "count", "× 0", 48, Hex("#F4A300"), TextAnchor::MiddleCenter, {36, 0});
    starText_->bold = true;

    RectTransform* caption = UiBox(world, "caption", top, {0.5f, 0}, {0, 22}, {660, 124});
    AddImage(caption, Panel({660, 124}, 44, white, Hex("#6EC6FF"), 6), false);
    AddText(world, caption, "caption.text",
            "点一点<color=#FF4D6D>气球</color>，拖一拖<color=#2F80ED>皮球</color>！\n"
            "Tap the <color=#FF4D6D>balloon</color> and drag the <color=#2F80ED>ball</color>!",
            32, Hex("#3A3A3A"), TextAnchor::MiddleCenter);

    RectTransform* next = UiBox(world, "next", top, {1, 0}, {-28, 26}, {118, 118});
    // The disc takes the hit and its object carries the click handler. The arrow on top is not a
    // raycast target, so a tap on the arrow reaches the disc; the home button works the same way.
    AddImage(next, Disc(Hex("#2EC4B6"), Color::white()), true);
    RectTransform* arrow = UiBox(world, "arrow", next, {0.5f, 0.5f}, {6, 0}, {50, 56});
    AddImage(arrow, Icon({{-0.8f, -1}, {1, 0}, {-0.8f, 1}}), false);
    nextButton_ = next->gameObject();
    OnEvent(nextButton_, EventTriggerType::PointerClick, [this](PointerEventData&) { CloseIris(); });

    RectTransform* home = UiBox(world, "home", top, {0, 0}, {28, 26}, {118, 118});
    AddImage(home, Disc(Hex("#FF9F1C"), Color::white()), true);
    RectTransform* house = UiBox(world, "house", home, {0.5f, 0.5f}, {0, 0}, {58, 54});
    AddImage(house, Icon({{-1, -1}, {1, -1}, {1, 0.2f}, {0, 1}, {-1, 0.2f}}), false);
    OnEvent(home->gameObject(), EventTriggerType::PointerClick, [this](PointerEventData&) { TapBear(); });
}

void EngineDemoScene::TapBalloon() {
    Transform* t = balloon_->transform();
    // Ends the bobbing and any pop still running from the tap before. Without this and the scale
    // reset, a quick second tap would start from a swollen balloon and return to that size. The
    // bobbing has to be started again below.
    Tween::KillTweensOf(t);
    t->SetLocalScale(Vector3::one());
    // Two yoyo loops make one swell to 1.3 and one return to 1, 0.24 seconds in all.
    Tween::DOScale(t, 1.3f, 0.12f).SetLoops(2, LoopType::Yoyo);
    Tween::DOMoveY(t, 1.25f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    static const char* colours[] = {"#FF4D6D", "#FFB703", "#8AC926", "#6A4C93", "#1982C4"};
    ++stars_;
    // stars_ has already been raised, so the first tap picks entry 1 and visibly changes the
    // balloon, which was built in the colour of entry 0. The fifth tap comes back to entry 0.
    balloon_->GetComponent<SpriteRenderer>()->set_color(Hex(colours[stars_ % 5]));
    starText_->text = "× " + std::to_string(stars_);
    if (bear_) {
        bear_->state()->SetAnimation(0, "wave", false);
        // Queued behind the single wave, so the bear falls back to its looping idle when the wave
        // ends.
        bear_->state()->AddAnimation(0, "idle", true, 0);
    }
}

void EngineDemoScene::TapBear() {
    if (!bear_) return;
    bear_->state()->SetAnimation(0, "touch", false);
    bear_->state()->AddAnimation(0, "idle", true, 0);
}

void EngineDemoScene::DragBall(Vector2 screenPoint, Camera* camera) {
    if (!camera) return;
    // The 10 is the depth from the camera at z = -10 to the plane z = 0, so the ball lands under
    // the pointer.
    Vector3 p = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10});
    // Keeps the ball's centre within 8.5 across and 4.5 up or down, however far the pointer goes:
    // a drag to x = 12 leaves it at 8.5.
    p.x = Mathf::Clamp(p.x, -8.5f, 8.5f);
    p.y = Mathf::Clamp(p.y, -4.5f, 4.5f);
    ball_->transform()->SetPosition({p.x, p.y, 0});
}

void EngineDemoScene::CloseIris() {
    // Taps during a run are ignored, since a second pair of tweens would fight over the same
    // _Radius. The flag clears after 1.6 seconds of closing, a 0.6 second pause and 1.6 of
    // opening, 3.8 in all.
    if (irisBusy_) return;
    irisBusy_ = true;
    // The bear's position is its root, at the feet, so the hole is centred 1.3 higher: from -2.95
    // to -1.65. With no bear the iris closes on the origin.
    const Vector3 at = bear_ ? bearPosition() + Vector3{0, 1.3f, 0} : Vector3{};
    iris_->transform()->SetPosition({at.x, at.y, -1});
    iris_->gameObject()->SetActive(true);
    Material* m = iris_->material();
    m->SetFloat("_Radius", kIrisOpen);
    auto get = [m] { return m->GetFloat("_Radius"); };
    auto set = [m](float v) { m->SetFloat("_Radius", v); };
    // The opening tween is created only when the closing one completes. `get` and `set` are copied
    // into the callback because the local ones are gone by then; they hold a plain pointer to the
    // material, which iris_ must keep until the end.
    Tween::To(iris_, get, set, kIrisShut, 1.6f).SetEase(Ease::Linear).OnComplete([this, get, set] {
        Tween::To(iris_, get, set, kIrisOpen, 1.6f).SetDelay(0.6f).SetEase(Ease::Linear).OnComplete([this] {
            iris_->gameObject()->SetActive(false);
            irisBusy_ = false;
        });
    });
}

Vector3 EngineDemoScene::balloonPosition() const { return balloon_->transform()->position(); }
Vector3 EngineDemoScene::ballPosition() const { return ball_->transform()->position(); }
// Gives the origin when the bear's rig could not be read, so the scripted player still has a point
// to tap.
Vector3 EngineDemoScene::bearPosition() const { return bear_ ? bear_->transform()->position() : Vector3{}; }

Vector2 EngineDemoScene::nextButtonScreenPoint() const {
    Vector3 corners[4];
    static_cast<RectTransform*>(nextButton_->transform())->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the pivot. The
    // button belongs to the canvas, so the projection uses ui_ and not the main camera.
    return ui_->WorldToScreenPoint((corners[0] + corners[2]) / 2).xy();
}
