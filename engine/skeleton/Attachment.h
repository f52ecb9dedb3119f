#pragma once
// One picture a slot can show: vector shapes in the space of the slot's bone,
// tessellated once when the skeleton data is read.
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/VectorShape.h"

namespace engine {

struct Attachment {
    std::string name;
    std::vector<VectorShape> shapes;
    MeshData mesh;  // the shapes' triangles, in bone space
};

}  // namespace engine
