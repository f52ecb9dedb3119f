#pragma once
// Draws each frame: the cameras by depth, each into the screen or its target
// texture, each drawing the world's renderers and the canvases it shows. The
// screen is a window's renderer or, in headless runs, an off-screen software
// picture of the screen's size, so screenshots work with no display.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/MeshPiece.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIDrawOrder.h"

#include <SDL2/SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Camera;
class Material;
class Renderer;
class Texture;
class World;
struct DrawItem;

class RenderSystem : public EngineSystem {
public:
    // Off-screen: a software picture that follows Screen's size.
    RenderSystem();
    // A window's renderer, which its backend owns and presents.
    explicit RenderSystem(SDL_Renderer* windowRenderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void OnRender(Engine& engine) override;
    // Off: frames are drawn only when asked for (screenshots, camera captures).
    bool drawEveryFrame = true;
    int order() const override { return 1000; }  // after anything else that draws
    // Off: shapes are drawn as triangles every frame, not as kept pictures
    // (to compare the two, and to measure what keeping saves).
    bool keepsPictures = true;

    // Draws the whole frame of `world` now, as the frame loop does.
    void RenderFrame(World& world);
    // Draws one camera into its target now.
    void RenderCamera(Camera& camera);
    // The screen as last drawn, (0,0) at the bottom left. Null if it cannot be read.
    std::shared_ptr<Texture> CaptureScreen();
    // Draws the current frame and writes it as PNG; false (logged) on failure.
    bool SaveScreenshot(World& world, const std::string& path);

    // Draws the screen at `factor` times its size and scales it down, which
    // smooths the edges of shapes (4 samples a pixel at 2); 1 draws directly.
    void set_supersample(int factor);
    int supersample() const { return supersample_; }

    bool offscreen() const { return surface_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    int blendedTriangles() const { return blendedTriangles_; }
    // Pictures kept as textures, and their bytes.
    const ShapeCache* shapes() const { return shapes_.get(); }
    // Turned textures kept as upright copies.
    size_t turnedTextures() const { return batch_ ? batch_->turned().textures() : 0; }
    // How long the last frame's drawing took (OnRender), in seconds.
    double lastRenderSeconds() const { return lastRenderSeconds_; }

private:
    struct FrameContent {
        std::vector<Renderer*> world;     // back to front, off the UI layer
        std::vector<Renderer*> uiLayer;   // back to front, on the UI layer
        std::vector<UIDrawEntry> ui;      // back to front
        std::vector<Camera*> uiCamera;    // the camera of each UI entry, or null
    };

    void EnsureScreen();
    void Attach(SDL_Renderer* renderer);
    FrameContent Collect(World& world) const;
    void DrawCamera(Camera& camera, const FrameContent& content);
    void DrawUnownedUI(const FrameContent& content);
    void DrawView(const CameraView& view, float scaleX, float scaleY, const Color* clear,
                  const FrameContent& content, bool world, const Camera* uiCamera);
    void DrawUI(const FrameContent& content, const Camera* uiCamera, const CameraView::Affine& toPixels);
    void DrawRenderer(Renderer& renderer, const CameraView::Affine& toPixels);
    void Submit(DrawItem& item, const Material& material, const CameraView::Affine& toPixels);
    bool DrawsAsPictures(const Material& material) const;
    // Draws pieces_ as kept pictures, tinted by the material and by `tint`.
    void DrawPieces(const Material& material, Color tint, const CameraView::Affine& toPixels);
    void DrawTriangles(const MeshData& local, const Matrix4x4& toWorld, Color color, const CameraView::Affine& toPixels);
    void MeasureOutput();
    void ScreenScale(float& sx, float& sy) const;
    // Where screen cameras draw: the window or picture itself, or the larger frame.
    SDL_Texture* ScreenTarget();
    // Scales the larger frame down onto the screen.
    void Resolve();
    void DropFrame();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> cache_;
    std::unique_ptr<GeometryBatch> batch_;
    std::unique_ptr<ShapeCache> shapes_;
    std::vector<MeshPiece> pieces_;
    SDL_Rect view_{};  // where the view being drawn lands, in target pixels
    int supersample_ = 1;
    SDL_Texture* frame_ = nullptr;  // supersampled screen
    int outputWidth_ = 1, outputHeight_ = 1;  // of the window or picture, in pixels
    int drawCalls_ = 0;
    int triangles_ = 0;
    int blendedTriangles_ = 0;
    double lastRenderSeconds_ = 0;
};

}  // namespace engine
