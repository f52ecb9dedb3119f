/*
 * Supplies the components that the prefab reading and writing tests attach to their objects.
 * Reflect passes each stored field to a visitor under its prefab name, so one list describes the
 * component to whoever visits it. Awake only counts its calls, which lets a test tell a live copy
 * from a sleeping template.
 */
#pragma once
// Components for the prefab tests: one with a field of every kind a
// component can reflect, and one with none.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace prefabtest {

using namespace engine;

class PrefabTestPart : public Component {
public:
    STORY_COMPONENT(PrefabTestPart)
    enum class Mood { Calm, Happy, Cross };

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector2 offset;
    // The z of 7 is neither 0 nor 1, so a test can see that a two-number value left it alone.
    Vector3 spin{0, 0, 7};
    Color tint = Color::white();
    Mood mood = Mood::Calm;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> words;
    std::vector<Vector2> path;
    std::vector<Vector3> points;
    WeakRef<GameObject> target;
    std::vector<WeakRef<GameObject>> targets;
    nlohmann::json extra;
    // Kept out of Reflect, so it is a tally of this object alone and not prefab data.
    int awakeCount = 0;

    void Reflect(FieldVisitor& v) override {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("spin", spin);
        v.Field("tint", tint);
        v.Field("mood", mood);
        v.Field("ints", ints);
        v.Field("floats", floats);
        v.Field("words", words);
        v.Field("path", path);
        v.Field("points", points);
        v.Field("target", target);
        v.Field("targets", targets);
        v.Field("extra", extra);
    }

protected:
    void Awake() override { ++awakeCount; }
};

class PrefabTestMark : public Component {
public:
    STORY_COMPONENT(PrefabTestMark)
};

}  // namespace prefabtest
