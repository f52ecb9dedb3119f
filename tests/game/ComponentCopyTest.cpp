// Every registered component, the game's included, comes out of Instantiate
// with every field a prefab can name: a field that a copy loses would be lost
// from every instance of every prefab that sets it. Each type is put on a
// template with all its fields changed, and the copy is read back field by
// field, with object references pointing into the copy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/UniformFieldVisitor.h"
#include "engine/prefab/JsonFieldWriter.h"

namespace {

using namespace engine;
using nlohmann::ordered_json;

// Gives every field another value of its kind, each field moved by a step of
// its own so that neighbours rarely end up alike; references point at `prop`
// (lists: at `prop` and the root).
class DistinctValues : public UniformFieldVisitor<DistinctValues> {
public:
    DistinctValues(GameObject& root, GameObject& prop) : root_(root), prop_(prop) {}

    template <class T>
    void Visit(std::string_view, T& v) {
        ++n_;
        Change(v);
    }

private:
    float step() const { return 0.5f * float(n_); }
    void Change(bool& v) { v = !v; }
    void Change(int& v) { v += n_; }
    void Change(float& v) { v += step(); }
    void Change(std::string& v) { v += " #" + std::to_string(n_); }
    void Change(Vector2& v) { v += {step(), -step()}; }
    void Change(Vector3& v) { v += {step(), -step(), 2 * step()}; }
    void Change(Color& v) { v = {v.r / (n_ + 1), v.g / (n_ + 2), v.b / (n_ + 3), v.a / 2}; }
    template <class T>
    void Change(std::vector<T>& v) {
        v.emplace_back();
        for (auto& item : v) Change(item);
    }
    void Change(WeakRef<GameObject>& v) { v = &prop_; }
    void Change(std::vector<WeakRef<GameObject>>& v) { v = {&prop_, &root_}; }
    void Change(nlohmann::json& v) { v = {{"changed", n_}}; }

    GameObject& root_;
    GameObject& prop_;
    int n_ = 0;
};

// The fields as a prefab writes them, references as paths from `root`.
ordered_json Fields(Component& c, GameObject& root) {
    ordered_json out = ordered_json::object();
    JsonFieldWriter writer(out, root, c.name());
    c.Reflect(writer);
    return out;
}

std::vector<std::string> ErrorsLogged() {
    std::vector<std::string> errors;
    for (const auto& line : Log::Recent())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

class ComponentCopy : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { Log::SetConsole(false); }
    void TearDown() override { Log::SetConsole(true); }

    Engine engine_{std::make_unique<HeadlessBackend>()};
    World& world_ = engine_.world();
    // The copies stay asleep: no game code runs on a component of a bare stage.
    GameObject* shelf_ = world_.CreateGameObject("shelf");
};

TEST_P(ComponentCopy, KeepsEveryReflectedFieldWithReferencesIntoTheCopy) {
    GameObject* stage = world_.CreateTemplate("stage", true);
    GameObject* prop = world_.CreateTemplate("prop");
    prop->transform()->SetParent(stage->transform(), false);
    Component* original = stage->Attach(ComponentRegistry::Create(GetParam()));
    ASSERT_NE(original, nullptr);
    const ordered_json defaults = Fields(*original, *stage);
    DistinctValues changes(*stage, *prop);
    original->Reflect(changes);
    stage->transform()->Reflect(changes);
    prop->transform()->Reflect(changes);
    original->set_enabled(false);
    const ordered_json changed = Fields(*original, *stage);
    for (const auto& [field, value] : defaults.items())
        EXPECT_NE(changed[field], value) << field << " could not be changed, so its copy proves nothing";

    shelf_->SetActive(false);
    Log::ClearRecent();
    GameObject* copy = world_.Instantiate(*stage, shelf_->transform());
    EXPECT_EQ(ErrorsLogged(), std::vector<std::string>{});
    Component* copied = copy->components().back().get();
    ASSERT_EQ(copied->TypeName(), GetParam());
    EXPECT_EQ(Fields(*copied, *copy).dump(2), changed.dump(2));
    EXPECT_FALSE(copied->enabled());
    EXPECT_EQ(Fields(*copy->transform(), *copy), Fields(*stage->transform(), *stage));
    GameObject* copiedProp = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(Fields(*copiedProp->transform(), *copy), Fields(*prop->transform(), *stage));
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredType, ComponentCopy, ::testing::ValuesIn(ComponentRegistry::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace
