/*
 * Puts a skeleton into the world as the mesh source for its object's MeshRenderer. Awake makes
 * sure of the renderer and builds the skeleton if data is assigned; AnimationSystem membership
 * follows the enabled state.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/AnimationSystem.h"

namespace engine {

STORY_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Reflect(FieldVisitor& v) { ReflectSkeleton(v); }

void SkeletonAnimation::CopyUnreflected(const Component& original) {
    Component::CopyUnreflected(original);
    // ReflectSkeleton visits the asset's path but not its data pointer.
    CopyHandedOverData(static_cast<const SkeletonAnimation&>(original));
}

void SkeletonAnimation::Awake() {
    // Game code reaches for the renderer right after creating the object.
    gameObject()->GetOrAddComponent<MeshRenderer>();
    InitializeIfAssigned();
}

void SkeletonAnimation::OnEnable() { AnimationSystem::Join(this, this); }

void SkeletonAnimation::OnDisable() { AnimationSystem::Leave(this); }

bool SkeletonAnimation::BuildLocalMesh(MeshData& out, const Texture*& texture) {
    // Attachments are tessellated vector shapes, so there is no texture to pass on.
    texture = nullptr;
    return BuildSkeletonMesh(out);
}

bool SkeletonAnimation::BuildLocalPieces(std::vector<MeshPiece>& out) { return BuildSkeletonPieces(out); }

Color SkeletonAnimation::color() const {
    const Skeleton* s = skeleton();
    return s ? s->color : Color::white();
}

void SkeletonAnimation::set_color(Color c) {
    // With no skeleton there is nowhere to keep the colour, and the call has no effect.
    if (Skeleton* s = skeleton()) s->color = c;
}

}  // namespace engine
