#pragma once
// One opened camera: a V4L2 device or the test pattern. Frames come at the
// camera's own pace; the caller asks once a frame whether a new one is ready.
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // top row first, as cameras deliver them
};

struct CameraDeviceInfo {
    std::string name;
    std::string path;  // "/dev/videoN"; empty for the test pattern
    bool isFrontFacing = false;
};

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // Fills `frame` and answers true when a frame newer than the last one is ready.
    virtual bool NextFrame(CameraFrame& frame) = 0;
};

}  // namespace engine
