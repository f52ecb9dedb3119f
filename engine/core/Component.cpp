/*
 * Ties a component to its object and world: the enabled flag drives activation, copying fills a
 * new component from an existing one, and sequences run in the world with this component as owner.
 * A component can exist before it is attached, so the accessors and sequence calls first check for
 * an object.
 */
#include "engine/core/Component.h"

#include "engine/core/FieldCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // While detached or on a template, only the flag changes and no activation follows from here.
    if (!gameObject_ || !gameObject_->world() || gameObject_->isTemplate()) return;
    if (on) gameObject_->world()->Activate(this);
    else gameObject_->world()->Deactivate(this, false);  // disabling keeps its sequences, as deactivating does not
}

std::unique_ptr<Component> Component::CopyInto(std::unique_ptr<Component> fresh) const {
    fresh->enabled_ = enabled_;
    // Reflect is not const, but reading the fields changes none of them.
    CopyReflectedFields(const_cast<Component&>(*this), *fresh);
    // Runs after the field copy, so what an override sets is not overwritten by it.
    fresh->CopyUnreflected(*this);
    return fresh;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && running_ && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence seq, std::string name) {
    // The component's own enabled flag is not tested, so a disabled one on an active object can
    // still start a sequence.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
        Log::Warning("Sequence '{}' not started: '{}' is inactive", name.empty() ? seq.name() : name,
                     gameObject_ ? gameObject_->name() : std::string("?"));
        return {};
    }
    return gameObject_->world()->sequences().Start(this, std::move(seq), std::move(name));
}

void Component::StopSequence(SequenceHandle handle) {
    if (gameObject_) gameObject_->world()->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (gameObject_) gameObject_->world()->sequences().StopAllOwnedBy(this);
}

}  // namespace engine
