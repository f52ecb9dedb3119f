#pragma once
// Components give objects their behaviour. The world calls the lifecycle steps
// in the order of the frame; a component never calls them on itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {

class GameObject;
class Transform;
class Sequence;
class World;

// Identifies one running timed sequence of a component.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // The registered type name ("SpriteRenderer"), as prefabs name it.
    virtual std::string_view TypeName() const = 0;
    // A copy of this component's settings for Instantiate, not yet attached: a
    // new component of the same type with the enabled flag, every reflected
    // field and what CopyUnreflected adds. Listeners and the state of a run
    // are not copied.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Serialisable fields; see FieldVisitor.
    virtual void Reflect(FieldVisitor&) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component. It runs at once up to its
    // first wait. Ends when stopped, when the object is deactivated or destroyed.
    // The log knows it by its coroutine's name unless `name` gives another.
    SequenceHandle StartSequence(Sequence seq, std::string name = {});
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

protected:
    // Clone's work: `fresh` is a new component of this one's type.
    std::unique_ptr<Component> CopyInto(std::unique_ptr<Component> fresh) const;
    // What a copy takes beyond the reflected fields: things handed over at run
    // time that no prefab can name but a copy must share (a sprite or texture
    // made by code, a material shared with the original). `original` is of the
    // overriding type; overrides call their base first.
    virtual void CopyUnreflected(const Component& original) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // between OnEnable and OnDisable
    bool destroyPending_ = false;
    size_t slot_ = SIZE_MAX;  // index in the world's update list
};

// Gives a component class its type name and copy. Put it in the public part;
// the class needs a default constructor.
#define STORY_COMPONENT(Type)                                                       \
    static constexpr std::string_view kTypeName = #Type;                            \
    std::string_view TypeName() const override { return kTypeName; }                \
    std::unique_ptr<::engine::Component> Clone() const override {                   \
        return CopyInto(std::unique_ptr<::engine::Component>(new Type()));          \
    }

}  // namespace engine
