#pragma once
// The cameras of the machine and the live pictures taken from them. On Linux
// the V4L2 capture devices are listed; in headless runs, or where none
// exists, the list holds the test-pattern camera. Tests may replace the list
// (headless, every listed camera films the test pattern). Playing camera
// textures get their new frames early in each frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/devices/CameraSource.h"

namespace engine {

class CameraTexture;

class DeviceCamera : public EngineSystem {
public:
    explicit DeviceCamera(bool headless);

    static DeviceCamera* current();

    const std::vector<CameraDeviceInfo>& devices() const { return devices_; }
    void SetDevices(std::vector<CameraDeviceInfo> devices) { devices_ = std::move(devices); }
    // Null, with a warning, for an unknown name or a camera that cannot stream.
    std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height, int fps);

    void Watch(const std::shared_ptr<CameraTexture>& texture);
    void OnInput(Engine&) override;

private:
    bool headless_;
    std::vector<CameraDeviceInfo> devices_;
    std::vector<std::weak_ptr<CameraTexture>> playing_;
};

}  // namespace engine
