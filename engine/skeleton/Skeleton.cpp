/*
 * Holds one posed copy of shared skeleton data and turns it into drawable geometry. The bone and
 * slot lists run parallel to those in the data, so an index found there by name fits here too.
 * Pose changes touch only local values: UpdateWorldTransform must run after them and before a
 * mesh, pieces or bounds are built, since those read the world matrices.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Bones and slots point into the shared data; data_ keeps it alive for them.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

// The pointer leads into bones_, so it is lost when the skeleton is assigned anew, as
// SkeletonInstance::Initialize does on a rebuild.
Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[size_t(i)];
}

bool Skeleton::SetSkin(std::string_view skinName) {
    if (skinName.empty() || skinName == "default") {
        skin_ = nullptr;
        return true;
    }
    const Skin* s = data_->FindSkin(skinName);
    if (!s) {
        Log::Warning("{}: no skin '{}'; keeping the current skin", data_->name, skinName);
        return false;
    }
    skin_ = s;
    return true;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (name.empty()) return nullptr;
    // A name the skin lacks falls through to the default skin, so a skin need hold only what it
    // changes.
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slotIndex, name)) return a;
    return data_->defaultSkin().GetAttachment(slotIndex, name);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : slots_) s.SetToSetupPose();
}

// A child uses the parent matrix from this same pass: unrotated, unscaled bones at local x 10 and
// 5 put the child at 15.
void Skeleton::UpdateWorldTransform() {
    // Parents come before their children, so one pass in order is enough.
    for (auto& b : bones_) b.world = b.parent < 0 ? b.LocalMatrix() : bones_[size_t(b.parent)].world * b.LocalMatrix();
}

void Skeleton::BuildMesh(MeshData& out) const {
    MeshData piece;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        const Attachment* a = GetAttachment(int(i), slot.attachment);
        if (!a || a->mesh.vertices.empty()) continue;
        // Transform a copy: the attachment's mesh is shared by the skeletons using this data and
        // must stay in bone space.
        piece = a->mesh;
        piece.Transform(bones_[size_t(slot.bone)].world, color * slot.color);
        out.Append(piece);
    }
}

void Skeleton::BuildPieces(std::vector<MeshPiece>& out) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        const Attachment* a = GetAttachment(int(i), slot.attachment);
        if (!a || a->mesh.vertices.empty()) continue;
        // The piece refers to the mesh by address instead of copying vertices; the data that owns
        // the mesh goes along with it.
        out.push_back({&a->mesh, data_, bones_[size_t(slot.bone)].world, color * slot.color});
    }
}

Rect Skeleton::GetBounds() const {
    MeshData m;
    BuildMesh(m);
    return m.Bounds();
}

}  // namespace engine
