/*
 * Ties together the data, skeleton and animation state behind a skeleton component. They are built
 * on demand: skeleton() and state() go through Initialize, which returns early once the instance
 * is valid. Each Advance then moves animation time, applies it to the local poses and recomputes
 * world transforms, in that order, so the mesh builders see a finished pose.
 */
#include "engine/skeleton/SkeletonInstance.h"

#include "engine/core/Log.h"

namespace engine {

void SkeletonInstance::ReflectSkeleton(FieldVisitor& v) {
    v.Field("skeletonDataAsset", skeletonDataAsset.path);
    v.Field("initialSkinName", initialSkinName);
    v.Field("startingAnimation", startingAnimation);
    v.Field("startingLoop", startingLoop);
    v.Field("timeScale", timeScale);
}

void SkeletonInstance::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    auto data = skeletonDataAsset.GetSkeletonData();
    if (!data) {
        // The accessors retry on each call, so remembering the failed path limits the warning to
        // once until the path changes or a load succeeds.
        if (failedPath_ != skeletonDataAsset.path)
            Log::Warning("'{}': no skeleton data ('{}'); nothing to show", skeletonOwnerName(), skeletonDataAsset.path);
        failedPath_ = skeletonDataAsset.path;
        return;
    }
    failedPath_.reset();
    // A rebuild assigns into the existing object, so Skeleton pointers held by callers stay valid.
    if (skeleton_) *skeleton_ = Skeleton(data);
    else skeleton_ = std::make_unique<Skeleton>(data);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (state_) state_->Reset(data);
    else state_ = std::make_unique<engine::AnimationState>(data);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    // Pose the first frame now, so that a mesh built before the first Advance already shows the
    // starting animation.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonInstance::InitializeIfAssigned() {
    if (skeletonDataAsset.data || !skeletonDataAsset.path.empty()) Initialize(false);
}

Skeleton* SkeletonInstance::skeleton() {
    Initialize(false);
    return skeleton_.get();
}

engine::AnimationState* SkeletonInstance::state() {
    Initialize(false);
    return state_.get();
}

void SkeletonInstance::Advance(float deltaTime) {
    // Reads state_ directly, since state() would try to load the data.
    if (!state_) return;
    state_->Update(deltaTime * timeScale);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

bool SkeletonInstance::BuildSkeletonMesh(MeshData& out) {
    Skeleton* s = skeleton();
    if (!s) return false;
    const size_t before = out.vertices.size();
    s->BuildMesh(out);
    // Growth is the test because out may arrive with vertices in it; a skeleton showing nothing
    // gives false.
    return out.vertices.size() > before;
}

bool SkeletonInstance::BuildSkeletonPieces(std::vector<MeshPiece>& out) {
    Skeleton* s = skeleton();
    if (!s) return false;
    const size_t before = out.size();
    s->BuildPieces(out);
    return out.size() > before;
}

}  // namespace engine
