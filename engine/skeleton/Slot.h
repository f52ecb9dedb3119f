#pragma once
// A slot of a posed skeleton: which attachment it shows now and its tint.
#include <string>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // the attachment's name, looked up in the skin; "" shows nothing

    void SetToSetupPose() {
        color = data->color;
        attachment = data->attachment;
    }
};

}  // namespace engine
