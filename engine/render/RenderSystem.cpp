/*
 * Turns the world into SDL draws, one frame or one camera at a time. A frame makes sure there is a
 * screen, measures it, collects and sorts the content once, then draws it through each camera by
 * depth. Each view goes through DrawView, which sets the clip, clears, queues triangles and kept
 * pictures in the shared batch and flushes them before the clip or target changes. With
 * supersampling, screen cameras draw into a larger frame that Resolve copies onto the screen at
 * the end. The caches and that frame belong to one SDL renderer and are dropped before it is.
 */
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <compare>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
CameraView::Affine Scaled(CameraView::Affine m, float sx, float sy) {
    return {m.a * sx, m.b * sx, m.c * sx, m.d * sy, m.e * sy, m.f * sy};
}

// A rectangle from the bottom-left pixel convention to SDL's top-left one.
SDL_Rect ToSdl(Rect r, float targetHeight, float sx, float sy) {
    // Edges are rounded rather than sizes, so rectangles that share an edge still meet. At scale
    // 1.5, x 0 to 3 and 3 to 5 become 0 to 5 and 5 to 8.
    const int x0 = int(std::lround(r.x * sx)), x1 = int(std::lround((r.x + r.width) * sx));
    // Flips y: in a target 100 high at scale 1, a rectangle with y 10 and height 20 runs from row
    // 70 to row 90.
    const int top = int(std::lround((targetHeight - r.y - r.height) * sy));
    const int bottom = int(std::lround((targetHeight - r.y) * sy));
    return {x0, top, x1 - x0, bottom - top};
}

// The limit is about a quarter of one 8-bit alpha step (1/255 is 0.0039). One vertex above it
// keeps the whole mesh, and a mesh without vertices counts as invisible.
bool Invisible(const MeshData& m) {
    return std::all_of(m.vertices.begin(), m.vertices.end(), [](const Vertex& v) { return v.color.a <= 0.001f; });
}

// Render queue first, then sorting layer and order; what is still equal keeps
// the order it came in (farther z first, or hierarchy order inside a canvas).
struct SortKey {
    // The defaulted comparison goes through the members in declaration order, so rearranging them
    // changes what draws on top.
    int queue, layer, order;
    auto operator<=>(const SortKey&) const = default;
};

SortKey KeyOf(const Renderer& r) {
    return {r.drawingMaterial().renderQueue(), SortingLayers::IndexOf(r.sortingLayerName), r.sortingOrder};
}
// Sorts by the entry's own canvas, while its camera comes from the root canvas (see Collect).
SortKey KeyOf(const UIDrawEntry& e) {
    return {e.graphic->drawingMaterial().renderQueue(), SortingLayers::IndexOf(e.canvas->sortingLayerName),
            e.canvas->sortingOrder};
}

std::vector<Camera*> CamerasByDepth(World& world) {
    std::vector<Camera*> cams;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Higher depth draws later and so on top; the stable sort keeps cameras of equal depth in the
    // order they were found.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}
}  // namespace

RenderSystem::RenderSystem() { EnsureScreen(); }

RenderSystem::RenderSystem(SDL_Renderer* windowRenderer) {
    if (!windowRenderer) Log::Error("RenderSystem was given no renderer; nothing will be drawn");
    Attach(windowRenderer);
}

RenderSystem::~RenderSystem() {
    // Textures must go before the renderer that made them. A window's renderer is left alone,
    // since surface_ is set only for the off-screen picture.
    DropFrame();
    shapes_.reset();
    batch_.reset();
    cache_.reset();
    if (surface_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

void RenderSystem::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    cache_ = std::make_unique<TextureCache>(renderer);
    batch_ = std::make_unique<GeometryBatch>(renderer);
    shapes_ = std::make_unique<ShapeCache>(renderer);
}

void RenderSystem::EnsureScreen() {
    if (renderer_ && !surface_) return;  // a window: its backend keeps Screen in step
    // The picture is remade only when Screen changes size. If its renderer could not be made, it
    // stays that way until then.
    if (surface_ && surface_->w == Screen::width() && surface_->h == Screen::height()) return;
    DropFrame();
    shapes_.reset();
    batch_.reset();
    cache_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into surface_'s pixels without owning them, so both are
    // freed separately, renderer first.
    SDL_Renderer* r = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!r) Log::Error("Cannot make the off-screen picture {}x{}: {}", Screen::width(), Screen::height(), SDL_GetError());
    Attach(r);
}

void RenderSystem::MeasureOutput() {
    // The software renderer reports the size of whatever it draws into, so ask with no target set.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
        outputWidth_ = Screen::width();
        outputHeight_ = Screen::height();
    }
}

void RenderSystem::ScreenScale(float& sx, float& sy) const {
    // Target pixels per Screen unit: an output 1600 wide with supersample 2 and a Screen width of
    // 800 gives 4.
    sx = float(outputWidth_ * supersample_) / float(Screen::width());
    sy = float(outputHeight_ * supersample_) / float(Screen::height());
}

void RenderSystem::set_supersample(int factor) {
    supersample_ = std::clamp(factor, 1, 4);
    // The old frame has the wrong size now; ScreenTarget makes the next one when it is needed.
    DropFrame();
}

void RenderSystem::DropFrame() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
}

SDL_Texture* RenderSystem::ScreenTarget() {
    // SDL takes a null target as the window or picture itself, so callers can pass this result on
    // unchecked.
    if (supersample_ == 1 || !renderer_) return nullptr;
    const int w = outputWidth_, h = outputHeight_;
    int fw = 0, fh = 0;
    if (frame_) SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh);
    if (frame_ && fw == w * supersample_ && fh == h * supersample_) return frame_;
    DropFrame();
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w * supersample_,
                               h * supersample_);
    if (!frame_) {
        Log::Error("Cannot draw the screen at {} times its size ({}); drawing it directly", supersample_, SDL_GetError());
        // Callers ask for the target before ScreenScale, so the scale already matches direct
        // drawing. It stays 1 until set_supersample is called again.
        supersample_ = 1;
        return nullptr;
    }
    // At factor 2 each screen pixel's centre falls where four frame pixels meet, so linear
    // sampling averages them.
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    // The frame replaces the screen's pixels, alpha included, instead of blending over them.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    return frame_;
}

void RenderSystem::Resolve() {
    // There is no frame when drawing directly, and the picture is already on the screen.
    if (!frame_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

void RenderSystem::OnRender(Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    if (drawEveryFrame) RenderFrame(engine.world());
    // These run on every call, even when drawEveryFrame is off and no frame was drawn.
    if (cache_) cache_->EndFrame();
    if (shapes_) shapes_->EndFrame();
    if (batch_) batch_->EndFrame();
    lastRenderSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

RenderSystem::FrameContent RenderSystem::Collect(World& world) const {
    FrameContent content;
    struct Keyed {
        Renderer* r;
        SortKey key;
        float z;
    };
    // Keys and depths are worked out once per renderer, not again in every comparison of the sort.
    std::vector<Keyed> keyed;
    for (Renderer* r : world.FindObjectsOfType<Renderer>())
        if (r->isActiveAndEnabled()) keyed.push_back({r, KeyOf(*r), r->transform()->position().z});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.z > b.z;  // farther first
    });
    // Splitting after the sort leaves both lists in back-to-front order, which DrawUI's merge
    // relies on.
    for (const Keyed& k : keyed)
        (k.r->gameObject()->layer() == Camera::kUILayer ? content.uiLayer : content.world).push_back(k.r);

    content.ui = UIDrawList(world);
    std::map<Canvas*, Camera*> cameraOf;
    for (const UIDrawEntry& e : content.ui) {
        auto [it, added] = cameraOf.try_emplace(e.rootCanvas, nullptr);
        // Each root canvas is fitted and asked for its camera once, however many entries it has.
        // uiCamera gets one element per entry, null included, so it stays parallel to ui.
        if (added) {
            e.rootCanvas->FitToView();
            it->second = e.rootCanvas->eventCamera();
        }
        content.uiCamera.push_back(it->second);
    }
    return content;
}

void RenderSystem::RenderFrame(World& world) {
    EnsureScreen();
    if (!renderer_) return;
    // The counts cover this frame only; RenderCamera neither resets nor publishes them.
    batch_->ResetCounts();
    MeasureOutput();
    const FrameContent content = Collect(world);
    SDL_SetRenderTarget(renderer_, ScreenTarget());
    // SDL's clear ignores the clip, so parts of the screen that no camera covers turn black
    // instead of keeping the last frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (Camera* cam : CamerasByDepth(world)) DrawCamera(*cam, content);
    // After all cameras, so that it lies on top of them, but before Resolve, so that it gets the
    // same smoothing.
    DrawUnownedUI(content);
    Resolve();
    drawCalls_ = batch_->drawCalls();
    triangles_ = batch_->triangles();
    blendedTriangles_ = batch_->blendedTriangles();
}

void RenderSystem::RenderCamera(Camera& camera) {
    EnsureScreen();
    if (!renderer_ || !camera.gameObject() || !camera.gameObject()->world()) return;
    MeasureOutput();
    DrawCamera(camera, Collect(*camera.gameObject()->world()));
    // A camera with its own texture leaves the screen as it was, so there is nothing to copy down.
    if (!camera.targetTexture) Resolve();
}

void RenderSystem::DrawCamera(Camera& camera, const FrameContent& content) {
    RenderTexture* rt = camera.targetTexture;
    SDL_Texture* target = rt ? cache_->Target(*rt) : ScreenTarget();
    // A null target would mean the screen, so a camera whose texture has no target is skipped
    // instead of drawing there.
    if (rt && !target) return;
    SDL_SetRenderTarget(renderer_, target);
    float sx = 1, sy = 1;
    if (!rt) ScreenScale(sx, sy);
    // A camera that does not clear leaves the screen as the cameras before it drew it, but a
    // target texture is still wiped to transparent.
    const Color clearTo = camera.clearColor ? camera.backgroundColor : Color::clear();
    const bool clear = camera.clearColor || rt;  // a fresh target holds no picture yet
    DrawView(camera.view(), sx, sy, clear ? &clearTo : nullptr, content, camera.drawsWorld(),
             camera.drawsUI() ? &camera : nullptr);
    if (rt) {
        // Reads whatever target is bound, so this must come before the switch back to the screen.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rt->mutableRowsTopFirst(),
                                 rt->width() * 4) != 0)
            Log::Error("Reading back camera '{}' failed: {}", camera.name(), SDL_GetError());
        rt->Apply();
        SDL_SetRenderTarget(renderer_, ScreenTarget());
    }
}

void RenderSystem::DrawUnownedUI(const FrameContent& content) {
    // Skips a whole pass when every UI entry has a camera.
    if (std::find(content.uiCamera.begin(), content.uiCamera.end(), nullptr) == content.uiCamera.end()) return;
    SDL_SetRenderTarget(renderer_, ScreenTarget());
    float sx = 1, sy = 1;
    ScreenScale(sx, sy);
    DrawView(CameraView::Default(Screen::width(), Screen::height()), sx, sy, nullptr, content, false, nullptr);
}

void RenderSystem::DrawView(const CameraView& view, float sx, float sy, const Color* clear,
                            const FrameContent& content, bool world, const Camera* uiCamera) {
    const SDL_Rect clip = ToSdl(view.pixelRect, float(view.targetHeight), sx, sy);
    SDL_RenderSetClipRect(renderer_, &clip);
    view_ = clip;
    batch_->SetView(clip);
    if (clear) {
        // Blending is off so that the clear colour's alpha is stored as it is; blended, a
        // transparent clear would change nothing. Filling the clip rather than clearing the target
        // spares other cameras' parts of the screen.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        const Color32 c = Color32::From(*clear);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &clip);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const CameraView::Affine toPixels = Scaled(view.WorldToTargetPixels(), sx, sy);
    if (world)
        for (Renderer* r : content.world) DrawRenderer(*r, toPixels);
    DrawUI(content, uiCamera, toPixels);
    // Queued geometry must be drawn while this view's clip and target are still set.
    batch_->Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The camera's canvases, with the UI-layer renderers merged in between them
// (a renderer draws after every UI graphic whose queue and canvas sort at or below it).
void RenderSystem::DrawUI(const FrameContent& content, const Camera* uiCamera, const CameraView::Affine& toPixels) {
    // Moves only forward through the sorted list, so each UI-layer renderer is drawn once per
    // call.
    size_t nextRenderer = 0;
    auto drawRenderersBelow = [&](const SortKey* limit) {
        if (!uiCamera) return;
        for (; nextRenderer < content.uiLayer.size(); ++nextRenderer) {
            Renderer* r = content.uiLayer[nextRenderer];
            // A tie stops here and lets the graphic go first: with equal queue and layer, a
            // renderer of order 4 draws before a graphic of order 5, one of order 5 after it.
            if (limit && !(KeyOf(*r) < *limit)) return;
            DrawRenderer(*r, toPixels);
        }
    };
    for (size_t i = 0; i < content.ui.size(); ++i) {
        if (content.uiCamera[i] != uiCamera) continue;
        const UIDrawEntry& e = content.ui[i];
        const SortKey entryKey = KeyOf(e);
        drawRenderersBelow(&entryKey);
        const Material& material = e.graphic->drawingMaterial();
        const Matrix4x4 toWorld = e.graphic->transform()->localToWorldMatrix();
        pieces_.clear();
        if (DrawsAsPictures(material) && e.graphic->BuildUIPieces(pieces_)) {
            // UI pieces come in the graphic's local space, whereas BuildWorldPieces already
            // returns world space.
            for (MeshPiece& p : pieces_) p.transform = toWorld * p.transform;
            DrawPieces(material, {1, 1, 1, e.alpha}, toPixels);
            continue;
        }
        DrawItem item;
        if (!e.graphic->BuildUIMesh(item.mesh, item.texture)) continue;
        item.mesh.Transform(toWorld, {1, 1, 1, e.alpha});
        Submit(item, material, toPixels);
    }
    // With no limit, whatever is left sorts at or above the last graphic and goes on top.
    drawRenderersBelow(nullptr);
}

void RenderSystem::DrawRenderer(Renderer& renderer, const CameraView::Affine& toPixels) {
    const Material& material = renderer.drawingMaterial();
    pieces_.clear();
    if (DrawsAsPictures(material) && renderer.BuildWorldPieces(pieces_)) {
        DrawPieces(material, Color::white(), toPixels);
        return;
    }
    DrawItem item;
    if (renderer.BuildWorldMesh(item.mesh, item.texture)) Submit(item, renderer.drawingMaterial(), toPixels);
}

void RenderSystem::Submit(DrawItem& item, const Material& material, const CameraView::Affine& toPixels) {
    // Apply may change the item, so the checks below must look at it afterwards.
    material.shader()->Apply(material, item);
    if (item.mesh.indices.empty() || Invisible(item.mesh)) return;
    SDL_Texture* texture = item.texture ? cache_->Get(*item.texture, item.grayTexture) : nullptr;
    // Without its texture the mesh is dropped, not drawn as a flat-coloured shape.
    if (item.texture && !texture) return;
    batch_->Add(item.mesh, texture, toPixels, texture && cache_->Opaque(*item.texture, item.grayTexture),
                item.grayTexture ? nullptr : item.texture);
}

bool RenderSystem::DrawsAsPictures(const Material& material) const {
    // DrawPieces only multiplies colours and does not run the shader's Apply, so shaders that do
    // more must go through Submit.
    return keepsPictures && material.shader()->onlyTints();
}

void RenderSystem::DrawPieces(const Material& material, Color tint, const CameraView::Affine& toPixels) {
    ShapeCache::Drawn drawn;
    for (const MeshPiece& piece : pieces_) {
        const Color color = piece.tint * material.color * tint;
        if (color.a <= 0.001f) continue;
        switch (shapes_->Get(piece, color.a, toPixels, view_, drawn)) {
            case ShapeCache::Outcome::Drawn:
                // The picture already carries drawn.opacity, so dividing by it avoids fading
                // twice: alpha 0.5 over a picture filled at 0.5 is drawn with alpha 1.
                for (const ShapeCache::Part& part : drawn.parts)
                    batch_->AddTexture(drawn.texture, part.uv, part.corners,
                                       {color.r, color.g, color.b, color.a / drawn.opacity}, part.opaque);
                break;
            case ShapeCache::Outcome::Unseen: break;
            case ShapeCache::Outcome::TooLarge: DrawTriangles(*piece.mesh, piece.transform, color, toPixels); break;
            case ShapeCache::Outcome::Rectangle: DrawTriangles(*drawn.rectangle, piece.transform, color, toPixels); break;
        }
    }
}

void RenderSystem::DrawTriangles(const MeshData& local, const Matrix4x4& toWorld, Color color,
                                 const CameraView::Affine& toPixels) {
    // Transform works in place, so the piece's own mesh, which is used again in later frames, is
    // copied first.
    MeshData mesh = local;
    mesh.Transform(toWorld, color);
    batch_->Add(mesh, nullptr, toPixels);
}

std::shared_ptr<Texture> RenderSystem::CaptureScreen() {
    EnsureScreen();
    if (!renderer_) return nullptr;
    int w = 0, h = 0;
    // Reads the screen itself and not the larger frame, so a supersampled picture must have been
    // resolved before.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    auto shot = std::make_shared<Texture>(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->mutableRowsTopFirst(), w * 4) != 0) {
        Log::Error("Reading the screen failed: {}", SDL_GetError());
        return nullptr;
    }
    return shot;
}

bool RenderSystem::SaveScreenshot(World& world, const std::string& path) {
    // Draws first, so this works even when drawEveryFrame is off.
    RenderFrame(world);
    auto shot = CaptureScreen();
    if (!shot || !shot->SavePNG(path)) {
        Log::Error("Screenshot '{}' was not written", path);
        return false;
    }
    Log::Info("Screenshot written to '{}'", path);
    return true;
}

}  // namespace engine
