#pragma once
// One posed instance of skeleton data: bone poses, slots, the skin showing and
// a colour over everything (what fades and tints fade).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/MeshPiece.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // The skin showing; null means the default skin alone.
    const Skin* skin() const { return skin_; }
    // Shows a skin by name ("" or "default": the default skin alone). An unknown
    // name logs a warning, keeps the current skin and returns false.
    bool SetSkin(std::string_view skinName);
    // What a slot shows for an attachment name: the skin's, else the default skin's.
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Works out every bone's world transform from the local poses.
    void UpdateWorldTransform();

    Color color = Color::white();

    // Appends the shown attachments in draw order, in skeleton space, tinted by
    // the skeleton's and each slot's colour.
    void BuildMesh(MeshData& out) const;
    // The same attachments as pieces, each in its bone's place and tint.
    void BuildPieces(std::vector<MeshPiece>& out) const;
    // The rectangle around what is shown; empty when nothing is.
    Rect GetBounds() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
