#pragma once
// A stroked path through a list of points: the lines a child draws and the
// trails of the scenes. Width and colour run from the start values at the
// first point to the end values at the last, along the path's length.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    STORY_COMPONENT(LineRenderer)
    LineRenderer() = default;

    bool useWorldSpace = true;  // false: the points are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int numCapVertices = 0;  // segments of each round end; 0 ends square

    int positionCount() const { return int(positions_.size()); }
    // Growing keeps the points and adds ones at the origin; shrinking drops the last.
    void set_positionCount(int count);
    // An index outside the list is logged and ignored.
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool BuildWorldMesh(MeshData& out, const Texture*& texture) override;
    void Reflect(FieldVisitor& v) override;

private:
    bool HasPosition(int index) const;  // logs when not

    std::vector<Vector3> positions_;
};

}  // namespace engine
