#pragma once
// A skeleton on a UI canvas. Its mesh is the skeleton's, scaled from skeleton
// units to canvas units, tinted by the graphic's colour over the skeleton's.
#include "engine/render/Graphic.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonInstance {
public:
    STORY_COMPONENT(SkeletonGraphic)
    SkeletonGraphic() = default;

    // Canvas units per skeleton unit: 72 (a canvas is 720 high, ten world
    // units) draws a rig as large as it looks in the world.
    float meshScale = 72;

    void Reflect(FieldVisitor& v) override;
    bool BuildUIMesh(MeshData& out, const Texture*& texture) override;
    bool BuildUIPieces(std::vector<MeshPiece>& out) override;

protected:
    void CopyUnreflected(const Component& original) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string skeletonOwnerName() const override { return name(); }
};

}  // namespace engine
