#pragma once
// Fills a component's fields (or a transform's) from one JSON object through
// its Reflect. Every fault is reported with its place; a key that no field
// took is an unknown field. Object references are only noted here: they are
// paths into a tree that is still being built.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/UniformFieldVisitor.h"
#include "engine/prefab/PrefabErrors.h"

namespace engine {

// An object reference waiting for the whole tree: `field` gets the object at `path`.
struct PendingReference {
    WeakRef<GameObject>* field;
    std::string path;
    std::string place;
};

class JsonFieldReader : public UniformFieldVisitor<JsonFieldReader> {
public:
    JsonFieldReader(const nlohmann::json& fields, std::string place, PrefabErrors& errors,
                    std::vector<PendingReference>& references);

    // Reports every key of the object that no Field call took.
    void ReportUnknownFields();

private:
    friend class UniformFieldVisitor<JsonFieldReader>;
    template <class T>
    void Visit(std::string_view name, T& v) {
        auto it = fields_.find(name);
        if (it == fields_.end()) return;  // absent: the field keeps its default
        taken_.insert(it.key());
        Value(*it, PrefabErrors::Join(place_, name), v);
    }

    void Value(const nlohmann::json& j, const std::string& place, bool& v);
    void Value(const nlohmann::json& j, const std::string& place, int& v);
    void Value(const nlohmann::json& j, const std::string& place, float& v);
    void Value(const nlohmann::json& j, const std::string& place, std::string& v);
    void Value(const nlohmann::json& j, const std::string& place, Vector2& v);
    void Value(const nlohmann::json& j, const std::string& place, Vector3& v);
    void Value(const nlohmann::json& j, const std::string& place, Color& v);
    void Value(const nlohmann::json& j, const std::string& place, WeakRef<GameObject>& v);
    void Value(const nlohmann::json& j, const std::string& place, nlohmann::json& v) { v = j; }
    template <class T>
    void Value(const nlohmann::json& j, const std::string& place, std::vector<T>& v) {
        if (!j.is_array()) return Fail(place, "expected a list");
        v.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) Value(j[i], place + "[" + std::to_string(i) + "]", v[i]);
    }
    // Reads a list of minCount to maxCount numbers into `out`; false when it is not one.
    static bool Numbers(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out);
    void Fail(const std::string& place, std::string_view message) { errors_.Add(place, message); }

    const nlohmann::json& fields_;
    std::string place_;
    PrefabErrors& errors_;
    std::vector<PendingReference>& references_;
    std::set<std::string, std::less<>> taken_;
};

}  // namespace engine
