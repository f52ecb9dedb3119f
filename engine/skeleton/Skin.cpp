/*
 * Stores and finds attachments by slot index and name; setting a pair again replaces its
 * attachment.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, Attachment attachment) {
    // Copies the name, as the attachment is moved away next.
    auto key = std::make_pair(slotIndex, attachment.name);
    attachments_.insert_or_assign(std::move(key), std::move(attachment));
}

const Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find({slotIndex, name});
    return it == attachments_.end() ? nullptr : &it->second;
}

}  // namespace engine
