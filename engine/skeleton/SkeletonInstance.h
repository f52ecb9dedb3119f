#pragma once
// What both skeleton components (SkeletonAnimation in the world,
// SkeletonGraphic in the UI) share: their settings, the posed skeleton and the
// animation state, and advancing and drawing them. The components derive from it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Geometry.h"
#include "engine/render/MeshPiece.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"

namespace engine {

class SkeletonInstance {
public:
    SkeletonDataAsset skeletonDataAsset;
    std::string initialSkinName;  // takes effect at the next Initialize(true)
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;

    virtual ~SkeletonInstance() = default;
    SkeletonInstance& operator=(const SkeletonInstance&) = delete;

    // True once a skeleton and state exist.
    bool valid() const { return skeleton_ != nullptr; }
    // Builds the skeleton with initialSkinName, empties the tracks (and the
    // state's listeners) and starts startingAnimation. Without `overwrite` it
    // does nothing when already valid. The Skeleton and AnimationState objects
    // stay the same ones, so pointers to them stay good.
    void Initialize(bool overwrite);

    // Built on first use; null while there is no skeleton data.
    Skeleton* skeleton();
    // Without building: null until the first Initialize.
    const Skeleton* skeleton() const { return skeleton_.get(); }
    engine::AnimationState* state();
    engine::AnimationState* AnimationState() { return state(); }

    // One frame: tracks advanced by deltaTime times timeScale, then the pose.
    void Advance(float deltaTime);
    // Appends the shown attachments, in skeleton space; false when nothing shows.
    bool BuildSkeletonMesh(MeshData& out);
    // The same as pieces (see Skeleton::BuildPieces); false when nothing shows.
    bool BuildSkeletonPieces(std::vector<MeshPiece>& out);

protected:
    SkeletonInstance() = default;
    void ReflectSkeleton(FieldVisitor& v);
    // A copy (with the reflected settings) shares data handed over directly and
    // builds its own skeleton when first used.
    void CopyHandedOverData(const SkeletonInstance& original) { skeletonDataAsset.data = original.skeletonDataAsset.data; }
    // On waking: builds the skeleton when the data is named already (a prefab's
    // instance); a component added by code is given its data afterwards.
    void InitializeIfAssigned();
    // Who is asking, for messages.
    virtual std::string skeletonOwnerName() const = 0;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<engine::AnimationState> state_;
    // The path that could not be had, so that a missing asset warns once.
    std::optional<std::string> failedPath_;
};

}  // namespace engine
