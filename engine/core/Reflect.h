#pragma once
// Components describe their serialisable fields to a visitor. The prefab
// reader fills fields from JSON through it, and Instantiate copies the fields
// through it and then points object references of the copied tree at the copies.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v) = 0;
    virtual void Field(std::string_view name, float& v) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    virtual void Field(std::string_view name, Vector2& v) = 0;
    virtual void Field(std::string_view name, Vector3& v) = 0;
    virtual void Field(std::string_view name, Color& v) = 0;
    virtual void Field(std::string_view name, std::vector<int>& v) = 0;
    virtual void Field(std::string_view name, std::vector<float>& v) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void Field(std::string_view name, std::vector<Vector2>& v) = 0;
    virtual void Field(std::string_view name, std::vector<Vector3>& v) = 0;
    // A reference to an object of the same tree (in a prefab: its path from the root).
    virtual void Field(std::string_view name, WeakRef<GameObject>& v) = 0;
    virtual void Field(std::string_view name, std::vector<WeakRef<GameObject>>& v) = 0;
    // Structured data the component interprets itself (shapes, key lists).
    virtual void Field(std::string_view name, nlohmann::json& v) = 0;

    // Enumerations travel as ints.
    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& v) {
        int i = static_cast<int>(v);
        Field(name, i);
        v = static_cast<E>(i);
    }
};

// A visitor that ignores everything; derive and override what you need.
class NullFieldVisitor : public FieldVisitor {
public:
    using FieldVisitor::Field;
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Color&) override {}
    void Field(std::string_view, std::vector<int>&) override {}
    void Field(std::string_view, std::vector<float>&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}
    void Field(std::string_view, std::vector<Vector2>&) override {}
    void Field(std::string_view, std::vector<Vector3>&) override {}
    void Field(std::string_view, WeakRef<GameObject>&) override {}
    void Field(std::string_view, std::vector<WeakRef<GameObject>>&) override {}
    void Field(std::string_view, nlohmann::json&) override {}
};

}  // namespace engine
