#pragma once
// A live camera picture in a texture, the size asked for (each camera frame
// is scaled to it), refreshed at the camera's pace while playing. Made with
// Create, since the camera system follows it without owning it: a texture
// dropped by its owner simply stops.
#include <memory>
#include <string>

#include "engine/devices/CameraSource.h"
#include "engine/render/Texture.h"

namespace engine {

class CameraTexture : public std::enable_shared_from_this<CameraTexture> {
public:
    static std::shared_ptr<CameraTexture> Create(std::string deviceName, int requestedWidth, int requestedHeight,
                                                 int requestedFps);

    // Opens the camera through the current engine's camera system; a warning when it cannot.
    void Play();
    void Stop();
    bool isPlaying() const { return source_ != nullptr; }
    const std::string& deviceName() const { return deviceName_; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    int requestedFps() const { return fps_; }
    // True from the frame step in which a new camera frame arrived until the next one.
    bool didUpdateThisFrame() const;
    // Bottom row first.
    std::vector<Color32> GetPixels32() const { return texture_->GetPixels32(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Takes the camera's newest frame, if any (the camera system calls this).
    void Update();

private:
    CameraTexture(std::string deviceName, int width, int height, int fps);
    void CopyScaled(const CameraFrame& frame);

    std::string deviceName_;
    int fps_;
    std::shared_ptr<Texture> texture_;
    std::unique_ptr<CameraSource> source_;
    CameraFrame frame_;
    long long updatedFrame_ = -1;
};

}  // namespace engine
