/*
 * Keeps the list of cameras, opens one by name and drives the textures that play from them. Open
 * hands ownership of the source to the caller; Watch keeps only a weak reference, so this system
 * never prolongs a texture's life. OnInput first forgets textures that are gone or stopped, then
 * updates the rest.
 */
#include "engine/devices/DeviceCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/CameraTexture.h"
#include "engine/devices/TestPatternCamera.h"
#include "engine/devices/V4l2Camera.h"

namespace engine {

DeviceCamera::DeviceCamera(bool headless) : headless_(headless) {
    if (!headless) devices_ = V4l2Camera::List();
    // The empty path is what makes Open choose the test pattern for this entry, even outside
    // headless runs.
    if (devices_.empty()) devices_.push_back({TestPatternCamera::kDeviceName, "", false});
}

DeviceCamera* DeviceCamera::current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<DeviceCamera>() : nullptr;
}

std::unique_ptr<CameraSource> DeviceCamera::Open(const std::string& name, int width, int height, int fps) {
    // The first match wins when several devices share a name.
    const auto it = std::find_if(devices_.begin(), devices_.end(), [&](const auto& d) { return d.name == name; });
    if (it == devices_.end()) {
        Log::Warning("Camera: no device named '{}'", name);
        return nullptr;
    }
    if (headless_ || it->path.empty()) {
        // The position in the list becomes the variant, which shifts the bar colours from one
        // device to the next.
        const int variant = int(it - devices_.begin());
        return std::make_unique<TestPatternCamera>(width, height, fps, variant);
    }
    std::string error;
    auto camera = V4l2Camera::Open(it->path, width, height, fps, error);
    if (!camera) Log::Warning("Camera: cannot open '{}' ({}): {}", name, it->path, error);
    return camera;
}

void DeviceCamera::Watch(const std::shared_ptr<CameraTexture>& texture) { playing_.push_back(texture); }

void DeviceCamera::OnInput(Engine&) {
    std::erase_if(playing_, [](const auto& weak) {
        const auto texture = weak.lock();
        return !texture || !texture->isPlaying();
    });
    // Copied first: an update never changes the list, but a texture may go away with its owner.
    const auto watched = playing_;
    for (const auto& weak : watched)
        if (const auto texture = weak.lock()) texture->Update();
}

}  // namespace engine
