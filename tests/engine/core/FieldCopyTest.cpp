// A copy takes every kind of reflected field from its original; a Reflect
// that lists its fields differently on a new component is reported, and the
// copy keeps its own values from that field on instead of taking wrong ones.
#include <gtest/gtest.h>

#include "engine/core/FieldCopy.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/prefab/PrefabTestParts.h"

namespace {

using namespace engine;
using prefabtest::PrefabTestPart;

TEST(FieldCopy, EveryKindOfFieldArrivesAsItWas) {
    World world;
    GameObject* target = world.CreateGameObject("target");
    PrefabTestPart original;
    original.flag = true;
    original.count = -3;
    original.speed = 2.5f;
    original.label = "kite";
    original.offset = {1, 2};
    original.spin = {3, 4, 5};
    original.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    original.mood = PrefabTestPart::Mood::Cross;
    original.ints = {1, 2};
    original.floats = {0.5f};
    original.words = {"a", "b"};
    original.path = {{1, 1}, {2, 2}};
    original.points = {{1, 2, 3}};
    original.target = target;
    // The empty entry must survive as an entry, so that the list keeps its length and positions.
    original.targets = {target, nullptr};
    original.extra = {{"shape", "circle"}};

    PrefabTestPart copy;
    CopyReflectedFields(original, copy);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.count, -3);
    EXPECT_EQ(copy.speed, 2.5f);
    EXPECT_EQ(copy.label, "kite");
    EXPECT_EQ(copy.offset, (Vector2{1, 2}));
    EXPECT_EQ(copy.spin, (Vector3{3, 4, 5}));
    EXPECT_EQ(copy.tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(copy.mood, PrefabTestPart::Mood::Cross);
    EXPECT_EQ(copy.ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.floats, std::vector<float>{0.5f});
    EXPECT_EQ(copy.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(copy.path, (std::vector<Vector2>{{1, 1}, {2, 2}}));
    EXPECT_EQ(copy.points, (std::vector<Vector3>{{1, 2, 3}}));
    // A plain field copy leaves a reference at the object it named; turning references towards
    // copied objects is seen in the Instantiate tests.
    EXPECT_EQ(copy.target.get(), target);
    ASSERT_EQ(copy.targets.size(), 2u);
    EXPECT_EQ(copy.targets[0].get(), target);
    EXPECT_EQ(copy.targets[1].get(), nullptr);
    EXPECT_EQ(copy.extra, original.extra);
}

// Lists a field only in a mode set by code, which a new component is not in.
class Moody : public Component {
public:
    // The mode is left out of Reflect, so copying doesn't carry it over and the test can set it
    // differently on each side.
    STORY_COMPONENT(Moody)
    bool inExtraMode = false;
    int first = 0;
    int extra = 0;
    int last = 0;

    // Copying matches fields by their place in this list, so the optional one in the middle shifts
    // what follows it.
    void Reflect(FieldVisitor& v) override {
        v.Field("first", first);
        if (inExtraMode) v.Field("extra", extra);
        v.Field("last", last);
    }
};

// One mismatch: the mode of each side, and the field name that the error must quote.
struct OutOfStep {
    bool originalInExtraMode;
    bool copyInExtraMode;
    const char* reportedAt;
};

class FieldsOutOfStep : public ::testing::TestWithParam<OutOfStep> {};

// The name reported is the one the copy asks for when the lists part. With the extra field in the
// original alone, the copy asks for "last" where the original has "extra"; the other way round, it
// asks for "extra" where the original has "last".
TEST_P(FieldsOutOfStep, AreReportedAndTheCopyKeepsItsOwnFromThere) {
    Moody original;
    original.inExtraMode = GetParam().originalInExtraMode;
    original.first = 1;
    original.extra = 2;
    original.last = 3;
    Moody copy;
    copy.inExtraMode = GetParam().copyInExtraMode;

    Log::SetConsole(false);
    // Clears older messages, so that the count below covers this copy alone.
    Log::ClearRecent();
    CopyReflectedFields(original, copy);
    Log::SetConsole(true);
    // One error for the whole copy, even when two fields are left, as in the second mode. The test
    // must stop here if there is none, since front() needs an entry.
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_EQ(Log::Recent().front().level, LogLevel::Error);
    EXPECT_NE(Log::Recent().front().text.find(std::string("Copy of a Moody")), std::string::npos);
    EXPECT_NE(Log::Recent().front().text.find(std::string("'") + GetParam().reportedAt + "'"), std::string::npos)
        << Log::Recent().front().text;
    // The field before the mismatch has arrived; those from there on keep the 0 they were made
    // with, though the original holds 2 and 3.
    EXPECT_EQ(copy.first, 1);
    EXPECT_EQ(copy.extra, 0);
    EXPECT_EQ(copy.last, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, FieldsOutOfStep,
                         ::testing::Values(OutOfStep{true, false, "last"}, OutOfStep{false, true, "extra"}));

}  // namespace
