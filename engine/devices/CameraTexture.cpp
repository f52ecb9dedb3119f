/*
 * Copies frames from an opened camera source into a texture whose size is fixed at construction.
 * Play obtains the source from DeviceCamera and registers for updates; DeviceCamera then calls
 * Update each frame, which rescales a new frame and stamps the frame number that
 * didUpdateThisFrame compares.
 */
#include "engine/devices/CameraTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/devices/DeviceCamera.h"

namespace engine {

std::shared_ptr<CameraTexture> CameraTexture::Create(std::string deviceName, int requestedWidth,
                                                     int requestedHeight, int requestedFps) {
    return std::shared_ptr<CameraTexture>(
        new CameraTexture(std::move(deviceName), requestedWidth, requestedHeight, requestedFps));
}

// Size and rate are raised to at least 1, so CopyScaled never divides by zero.
CameraTexture::CameraTexture(std::string deviceName, int width, int height, int fps)
    : deviceName_(std::move(deviceName)), fps_(std::max(1, fps)),
      texture_(std::make_shared<Texture>(std::max(1, width), std::max(1, height), Color::black())) {}

void CameraTexture::Play() {
    if (isPlaying()) return;
    DeviceCamera* cameras = DeviceCamera::current();
    if (!cameras) {
        Log::Warning("Camera: no camera system runs; '{}' stays dark", deviceName_);
        return;
    }
    source_ = cameras->Open(deviceName_, width(), height(), fps_);
    // Registered only once source_ is set, because DeviceCamera drops textures that are not
    // playing.
    if (source_) cameras->Watch(shared_from_this());
}

void CameraTexture::Stop() { source_.reset(); }

bool CameraTexture::didUpdateThisFrame() const { return updatedFrame_ == Time::frameCount(); }

void CameraTexture::Update() {
    if (!source_ || !source_->NextFrame(frame_)) return;
    CopyScaled(frame_);
    updatedFrame_ = Time::frameCount();
}

void CameraTexture::CopyScaled(const CameraFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    const int w = width(), h = height();
    std::vector<Color32> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        // The texture's row 0 is the bottom one; the camera's is the top.
        const int sy = (h - 1 - y) * frame.height / h;
        const Color32* src = &frame.pixels[size_t(sy) * size_t(frame.width)];
        Color32* dst = &pixels[size_t(y) * size_t(w)];
        // Nearest-pixel sampling without blending: from 8 columns to 4, x = 3 reads column 6. Rows
        // work alike but flipped: from 4 rows to 2, y = 0 reads row 2 and y = 1 reads row 0.
        for (int x = 0; x < w; ++x) dst[x] = src[size_t(x) * size_t(frame.width) / size_t(w)];
    }
    texture_->SetPixels32(pixels);
    texture_->Apply();
}

}  // namespace engine
