/*
 * Draws a skeleton as a graphic on a UI canvas. Both build methods take the skeleton's output from
 * SkeletonInstance, then apply meshScale and the graphic's colour on top.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/skeleton/AnimationSystem.h"

namespace engine {

STORY_REGISTER_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    ReflectSkeleton(v);
    v.Field("meshScale", meshScale);
}

void SkeletonGraphic::CopyUnreflected(const Component& original) {
    Graphic::CopyUnreflected(original);
    CopyHandedOverData(static_cast<const SkeletonGraphic&>(original));
}

void SkeletonGraphic::Awake() { InitializeIfAssigned(); }

void SkeletonGraphic::OnEnable() { AnimationSystem::Join(this, this); }

void SkeletonGraphic::OnDisable() { AnimationSystem::Leave(this); }

bool SkeletonGraphic::BuildUIMesh(MeshData& out, const Texture*& texture) {
    texture = nullptr;
    // A mesh of its own keeps the scale and tint off whatever out already holds.
    MeshData mesh;
    if (!BuildSkeletonMesh(mesh)) return false;
    mesh.Transform(Matrix4x4::TRS({}, {}, {meshScale, meshScale, 1}), color_);
    out.Append(mesh);
    return true;
}

bool SkeletonGraphic::BuildUIPieces(std::vector<MeshPiece>& out) {
    // Pieces before this index belong to others and must not be scaled or tinted.
    const size_t first = out.size();
    if (!BuildSkeletonPieces(out)) return false;
    const Matrix4x4 toCanvas = Matrix4x4::TRS({}, {}, {meshScale, meshScale, 1});
    for (size_t i = first; i < out.size(); ++i) {
        // Scaling on the left acts after the bone's transform: with meshScale 72, a bone at x = 2
        // lands at 144. On the right it would enlarge the shape but leave the bone at 2.
        out[i].transform = toCanvas * out[i].transform;
        out[i].tint = out[i].tint * color_;
    }
    return true;
}

}  // namespace engine
