#pragma once
// Base of everything that lives in the world (objects and components), and the
// weak handle that long-lived references use so that they read as null once
// their target is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every handle to it; outlives the object.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    // Marks the object dead for every handle; called just before it is freed.
    void Kill() { life_->alive = false; }

private:
    uint64_t instanceId_;
    std::shared_ptr<LifeToken> life_;
};

// A non-owning reference that becomes null when its target is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}
    template <class U>
    WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
