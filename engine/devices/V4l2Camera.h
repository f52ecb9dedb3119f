#pragma once
// A Linux camera through Video4Linux2: memory-mapped streaming, frames in
// YUYV or MJPEG converted to RGBA. Opened without blocking, so a frame that
// is not ready yet costs nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/devices/CameraSource.h"

namespace engine {

class V4l2Camera : public CameraSource {
public:
    // The capture devices among /dev/video*, named as their drivers name them.
    static std::vector<CameraDeviceInfo> List();
    // Null, with the reason in `error`, when the device cannot stream.
    static std::unique_ptr<V4l2Camera> Open(const std::string& path, int width, int height, int fps,
                                            std::string& error);
    ~V4l2Camera() override;
    V4l2Camera(const V4l2Camera&) = delete;
    V4l2Camera& operator=(const V4l2Camera&) = delete;

    bool NextFrame(CameraFrame& frame) override;

private:
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };

    V4l2Camera() = default;
    bool Configure(int width, int height, int fps, std::string& error);
    bool StartStreaming(std::string& error);
    bool Convert(const Buffer& buffer, size_t used, CameraFrame& frame) const;

    int fd_ = -1;
    int width_ = 0, height_ = 0;
    unsigned pixelFormat_ = 0;
    std::vector<Buffer> buffers_;
    bool streaming_ = false;
    bool reportedFailure_ = false;  // a lost camera is said once, not every frame
};

}  // namespace engine
