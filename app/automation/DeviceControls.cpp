/*
 * Passes a script's device settings on to the engine's current camera and permission objects.
 * Nothing is kept here: each setter looks its object up when called and returns false with a
 * reason when the engine has none.
 */
#include "app/automation/DeviceControls.h"

#include <fmt/format.h>

#include <vector>

#include "engine/devices/DeviceCamera.h"
#include "engine/devices/Permissions.h"
#include "engine/devices/TestPatternCamera.h"

namespace automation {

// The upper limit kMostCameras is the caller's to check; a count of 0 skips the loop and hands
// over an empty list.
bool DeviceControls::SetCameraCount(int count, std::string& error) {
    engine::DeviceCamera* cameras = engine::DeviceCamera::current();
    if (!cameras) {
        error = "the engine has no cameras";
        return false;
    }
    std::vector<engine::CameraDeviceInfo> devices;
    for (int i = 0; i < count; ++i) {
        // A count of 3 gives kDeviceName as it stands, then the same name with " 2" and " 3"
        // added, so each listed camera can be told apart.
        const std::string name = i == 0 ? engine::TestPatternCamera::kDeviceName
                                        : fmt::format("{} {}", engine::TestPatternCamera::kDeviceName, i + 1);
        // The first stands for a phone's back camera, the second for its front one.
        devices.push_back({name, "", i == 1});
    }
    cameras->SetDevices(std::move(devices));
    return true;
}

std::optional<std::string> DeviceControls::PermissionNamed(std::string_view word) {
    if (word == "camera") return engine::Permissions::kCamera;
    if (word == "microphone") return engine::Permissions::kMicrophone;
    return std::nullopt;
}

bool DeviceControls::SetPermissionAnswer(const std::string& permission, bool grant, std::string& error) {
    engine::Permissions* permissions = engine::Permissions::current();
    if (!permissions) {
        error = "the engine asks no permissions";
        return false;
    }
    permissions->SetAnswer(permission, grant ? engine::Permissions::Answer::Grant : engine::Permissions::Answer::Deny);
    return true;
}

}  // namespace automation
