#pragma once
// A field visitor that treats every kind of field alike: each Field call goes
// to the deriving class's template Visit(name, value), so a visitor that reads
// or writes any value the same way (copying, reading JSON) is written once.
#include "engine/core/Reflect.h"

namespace engine {

template <class Derived>
class UniformFieldVisitor : public FieldVisitor {
public:
    using FieldVisitor::Field;
    void Field(std::string_view name, bool& v) override { self().Visit(name, v); }
    void Field(std::string_view name, int& v) override { self().Visit(name, v); }
    void Field(std::string_view name, float& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::string& v) override { self().Visit(name, v); }
    void Field(std::string_view name, Vector2& v) override { self().Visit(name, v); }
    void Field(std::string_view name, Vector3& v) override { self().Visit(name, v); }
    void Field(std::string_view name, Color& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::vector<int>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::vector<float>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::vector<std::string>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::vector<Vector2>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::vector<Vector3>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, WeakRef<GameObject>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, std::vector<WeakRef<GameObject>>& v) override { self().Visit(name, v); }
    void Field(std::string_view name, nlohmann::json& v) override { self().Visit(name, v); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

}  // namespace engine
