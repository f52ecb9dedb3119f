#pragma once
// A skeleton in the world. It hands its picture to the MeshRenderer on its
// object (adding one when there is none), whose sortingOrder and enabled flag
// the game sets; its colour is the skeleton's, so tweens can fade it.
#include "engine/core/Colored.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

class SkeletonAnimation : public Component, public SkeletonInstance, public MeshSource, public Colored {
public:
    STORY_COMPONENT(SkeletonAnimation)
    SkeletonAnimation() = default;

    void Reflect(FieldVisitor& v) override;
    bool BuildLocalMesh(MeshData& out, const Texture*& texture) override;
    bool BuildLocalPieces(std::vector<MeshPiece>& out) override;
    Color color() const override;
    void set_color(Color c) override;

protected:
    void CopyUnreflected(const Component& original) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string skeletonOwnerName() const override { return name(); }
};

}  // namespace engine
