#pragma once
// A bone of a posed skeleton: its local pose (relative to its parent) and the
// world transform worked out from it (in the skeleton's own space).
#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Matrix4x4 world;  // bone space to skeleton space

    void SetToSetupPose() {
        x = data->x;
        y = data->y;
        rotation = data->rotation;
        scaleX = data->scaleX;
        scaleY = data->scaleY;
    }
    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS({x, y, 0}, {0, 0, rotation}, {scaleX, scaleY, 1}); }
    Vector2 worldPosition() const { return world.GetPosition().xy(); }
};

}  // namespace engine
