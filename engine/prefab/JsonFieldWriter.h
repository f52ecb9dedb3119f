#pragma once
// Writes a component's fields (or a transform's) into one JSON object through
// its Reflect, in the form JsonFieldReader reads back. Object references
// become paths from the prefab's root.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Reflect.h"

namespace engine {

class JsonFieldWriter : public FieldVisitor {
public:
    // `root` is the prefab's root (the base of reference paths); `place` names the object in warnings.
    JsonFieldWriter(nlohmann::ordered_json& out, GameObject& root, std::string place);

    using FieldVisitor::Field;
    void Field(std::string_view name, bool& v) override { Put(name, v); }
    void Field(std::string_view name, int& v) override { Put(name, v); }
    void Field(std::string_view name, float& v) override { Put(name, Number(v)); }
    void Field(std::string_view name, std::string& v) override { Put(name, v); }
    void Field(std::string_view name, Vector2& v) override { Put(name, Value(v)); }
    void Field(std::string_view name, Vector3& v) override { Put(name, Value(v)); }
    void Field(std::string_view name, Color& v) override { Put(name, Value(v)); }
    void Field(std::string_view name, std::vector<int>& v) override { Put(name, v); }
    void Field(std::string_view name, std::vector<float>& v) override { Put(name, List(v)); }
    void Field(std::string_view name, std::vector<std::string>& v) override { Put(name, v); }
    void Field(std::string_view name, std::vector<Vector2>& v) override { Put(name, List(v)); }
    void Field(std::string_view name, std::vector<Vector3>& v) override { Put(name, List(v)); }
    void Field(std::string_view name, WeakRef<GameObject>& v) override;
    void Field(std::string_view name, std::vector<WeakRef<GameObject>>& v) override;
    void Field(std::string_view name, nlohmann::json& v) override { Put(name, nlohmann::ordered_json(v)); }

private:
    template <class T>
    void Put(std::string_view name, const T& v) {
        out_[std::string(name)] = v;
    }
    // The shortest decimal that reads back as the same float (0.1, not 0.10000000149).
    static double Number(float v);
    static nlohmann::ordered_json Value(Vector2 v) { return {Number(v.x), Number(v.y)}; }
    static nlohmann::ordered_json Value(Vector3 v) { return {Number(v.x), Number(v.y), Number(v.z)}; }
    static nlohmann::ordered_json Value(Color c) { return {Number(c.r), Number(c.g), Number(c.b), Number(c.a)}; }
    static nlohmann::ordered_json Value(float v) { return Number(v); }
    template <class T>
    static nlohmann::ordered_json List(const std::vector<T>& items) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (auto& item : items) out.push_back(Value(item));
        return out;
    }
    std::string PathOf(std::string_view name, const WeakRef<GameObject>& ref) const;

    nlohmann::ordered_json& out_;
    GameObject& root_;
    std::string place_;
};

}  // namespace engine
