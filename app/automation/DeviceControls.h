#pragma once
// The devices a script may set up before the game asks for them: how many
// cameras the platform lists (each films the test pattern) and how the
// player answers a permission request.
#include <optional>
#include <string>
#include <string_view>

namespace automation {

class DeviceControls {
public:
    static constexpr int kMostCameras = 4;

    // Lists `count` test-pattern cameras (0 to kMostCameras) in place of the
    // machine's; false with the reason in `error`.
    static bool SetCameraCount(int count, std::string& error);
    // "camera" or "microphone" as the permission's full name; none for another word.
    static std::optional<std::string> PermissionNamed(std::string_view word);
    // Later requests of the permission are granted, or refused.
    static bool SetPermissionAnswer(const std::string& permission, bool grant, std::string& error);
};

}  // namespace automation
