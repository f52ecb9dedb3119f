// Writing object trees as prefabs: what is read is written back the same, a
// tree built in code survives write, read and write again, and references that
// no path can name are reported rather than written wrong.
#include "engine/prefab/PrefabWriter.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefab/PrefabReader.h"
#include "tests/engine/prefab/PrefabTestParts.h"

using namespace engine;
using prefabtest::PrefabTestMark;
using prefabtest::PrefabTestPart;

namespace {

// Each test gets its own engine, and live trees, templates read back and copies all share that
// engine's world.
class PrefabWriting : public ::testing::Test {
protected:
    // On failure the prefab text is printed with the error, since the text was generated and
    // appears nowhere in the source. Null is still returned, so the caller has to assert.
    GameObject* Read(const std::string& text) {
        std::string error;
        GameObject* root = PrefabReader::Read(engine.world(), text, "written.prefab", error);
        EXPECT_TRUE(root) << error << "\n" << text;
        return root;
    }
    // A tree built by code as a scene would: parts, a disabled component, a UI panel, references.
    GameObject* BuildLive() {
        // The children are made before the component that refers to them. Values such as 0.1f have
        // no exact binary form, which makes them a real trial of the number format.
        World& w = engine.world();
        GameObject* root = w.CreateGameObject("Kite");
        root->set_tag("Toy");
        root->transform()->SetLocalPosition({0.1f, -2.5f, 0});
        root->transform()->SetLocalScale({1.5f, 1.5f, 1});
        GameObject* tail = w.CreateGameObject("Tail", root->transform());
        GameObject* bow = w.CreateGameObject("Bow", tail->transform());
        bow->SetActive(false);
        GameObject* label = w.CreateGameObject("Label", root->transform(), true);
        // The cast is valid because the third argument of CreateGameObject, true, asked for a
        // RectTransform.
        static_cast<RectTransform*>(label->transform())->StretchToParent();
        auto* part = root->AddComponent<PrefabTestPart>();
        part->speed = 0.1f;
        part->tint = {0.2f, 0.4f, 0.6f, 0.8f};
        part->points = {{1, 2, 3}};
        part->target = bow;
        part->targets = {root, tail, nullptr};
        part->extra = {{"b", 1}, {"a", {true, nullptr}}};
        part->mood = PrefabTestPart::Mood::Happy;
        bow->AddComponent<PrefabTestMark>()->set_enabled(false);
        return root;
    }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(PrefabWriting, WhatIsWrittenReadsBackAndWritesTheSame) {
    GameObject* live = BuildLive();
    const std::string first = PrefabWriter::ToText(*live);
    GameObject* read = Read(first);
    ASSERT_TRUE(read);
    // Comparing text covers the whole tree at once, but would miss anything the writer leaves out
    // both times. The checks below therefore look at single values on the objects themselves.
    EXPECT_EQ(PrefabWriter::ToText(*read), first);

    auto* part = read->GetComponent<PrefabTestPart>();
    EXPECT_EQ(part->speed, 0.1f);
    EXPECT_EQ(part->target.get(), read->transform()->Find("Tail/Bow")->gameObject());
    EXPECT_EQ(part->targets[0].get(), read);
    EXPECT_FALSE(read->transform()->Find("Tail/Bow")->gameObject()->activeSelf());
    EXPECT_FALSE(read->transform()->Find("Tail/Bow")->gameObject()->GetComponent<PrefabTestMark>()->enabled());

    // The instance of the template writes as the tree it was copied from.
    GameObject* copy = Instantiate(*read);
    // Instantiate names the copy "Kite(Clone)", and the name is part of the text, so it is put
    // back before comparing.
    copy->set_name("Kite");
    EXPECT_EQ(PrefabWriter::ToText(*copy), first);
}

TEST_F(PrefabWriting, NumbersAreWrittenAsTheShortestDecimalThatReadsBack) {
    GameObject* live = BuildLive();
    const auto json = PrefabWriter::ToJson(*live);
    const auto& fields = json["components"][0]["fields"];
    // Widening 0.1f to a double would print 0.10000000149011612. The writer has to pick the
    // shortest decimal that gives the same float again.
    EXPECT_EQ(fields["speed"].dump(), "0.1");
    EXPECT_EQ(fields["tint"].dump(), "[0.2,0.4,0.6,0.8]");
    // Whole numbers in float fields keep their ".0", so they remain floating-point values in the
    // JSON.
    EXPECT_EQ(json["transform"]["position"].dump(), "[0.1,-2.5,0.0]");
    EXPECT_EQ(fields["mood"], 1);
    // Index 1 is Label, made after Tail; Bow is a child of Tail and does not count here.
    EXPECT_EQ(json["children"][1]["rect"], true);
    EXPECT_EQ(json["children"][1]["transform"]["anchorMax"].dump(), "[1.0,1.0]");
}

TEST_F(PrefabWriting, AReferenceNoPathCanNameIsWrittenAsNoneAndReported) {
    GameObject* outside = engine.world().CreateGameObject("Elsewhere");
    GameObject* root = engine.world().CreateGameObject("Table");
    engine.world().CreateGameObject("Leg", root->transform());
    // Both children are called "Leg", and the path "Leg" leads to the first, so the second cannot
    // be named by any path even though it is inside the tree.
    GameObject* secondLeg = engine.world().CreateGameObject("Leg", root->transform());
    auto* part = root->AddComponent<PrefabTestPart>();
    part->target = outside;
    part->targets = {secondLeg};

    // The warnings are expected, so they are kept off the console, and earlier entries are cleared
    // so that the count below covers this write alone. The console is turned on again before the
    // checks, because a failing ASSERT would leave the function early.
    Log::SetConsole(false);
    Log::ClearRecent();
    const auto json = PrefabWriter::ToJson(*root);
    Log::SetConsole(true);
    EXPECT_EQ(json["components"][0]["fields"]["target"], "");
    EXPECT_EQ(json["components"][0]["fields"]["targets"][0], "");
    ASSERT_EQ(Log::Recent().size(), 2u);
    EXPECT_EQ(Log::Recent()[0].text,
              "Prefab of 'Table': components[0].target points at 'Elsewhere', which no path from the root can name; "
              "written as none");
    EXPECT_EQ(Log::Recent()[1].level, LogLevel::Warning);
}

}  // namespace
