#pragma once
// A set of attachments by slot and attachment name. The "default" skin holds
// what every outfit shares; a named skin (an outfit, a language's lettering)
// adds attachments or replaces those of the same name.
#include <map>
#include <string>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace engine {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetAttachment(int slotIndex, Attachment attachment);
    // Null when this skin has nothing of that name for the slot.
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    const std::map<std::pair<int, std::string>, Attachment>& attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, Attachment> attachments_;
};

}  // namespace engine
