/*
 * Checks the motions generated for animations with few or no keys: which motion a name selects,
 * what pose it gives, and how it mixes with hand keys. Most tests load a rig, pose it through
 * PoseAt at chosen times and read the local values of its bones. The sample rig is a character
 * with some keys of its own, the prop a single square with none. Samples do not build on each
 * other, since PoseAt starts from the setup pose.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/ProceduralMotion.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "SampleRig.h"

using namespace engine;
using engine::test::PoseAt;

namespace {

// A prop with no keys at all: one square, one unit high, standing on its root.
const char* kPropJson = R"({
  "slots": [{"name": "box", "attachment": "box"}],
  "skins": {"default": {"box": {"box": [{"kind": "rect", "y": 0.5, "width": 1, "height": 1}]}}},
  "animations": [
    {"name": "start_zhuan", "duration": 1},
    {"name": "B_game_tiao", "duration": 2},
    {"name": "xiaoshi", "duration": 0.5},
    {"name": "open", "duration": 1, "motion": "appear"},
    {"name": "still", "duration": 1, "motion": "none"},
    {"name": "flash", "duration": 0}
  ]
})";

// The prop's JSON lists no bones and its slot names none, yet the tests find a bone called "root",
// so the loader has to supply one.
std::shared_ptr<const SkeletonData> LoadProp() {
    std::string error;
    auto data = SkeletonData::FromJson(kPropJson, "prop.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace

TEST(ProceduralMotion, MotionFollowsTheName) {
    struct Case {
        const char* name;
        Motion motion;
    };
    // Some names hold more than one pattern, so the order of matching matters: "disappear"
    // contains "appear" but must be Disappear, and "idle_zhuan" contains "idle" but must be Spin.
    // Names that match nothing, the empty one included, fall back to Sway.
    const Case cases[] = {
        {"chuxian", Motion::Appear},       {"B_Appear", Motion::Appear},       {"ruchang", Motion::Appear},
        {"disappear", Motion::Disappear},  {"xiaoshi", Motion::Disappear},     {"tuchang", Motion::Disappear},
        {"idle", Motion::Idle},            {"idle2", Motion::Idle},            {"daiji", Motion::Idle},
        {"2stand1", Motion::Idle},         {"touch", Motion::Touch},           {"touch_zhcn", Motion::Touch},
        {"click", Motion::Touch},          {"walk", Motion::Walk},             {"zou", Motion::Walk},
        {"spin", Motion::Spin},            {"start_zhuan", Motion::Spin},      {"idle_zhuan", Motion::Spin},
        {"shake", Motion::Shake},          {"dou", Motion::Shake},             {"jump", Motion::Jump},
        {"B_game_tiao", Motion::Jump},     {"talk", Motion::Talk},             {"shuohua", Motion::Talk},
        {"open_door", Motion::Sway},       {"Mainflowdemo_34", Motion::Sway},  {"", Motion::Sway},
    };
    for (const Case& c : cases) EXPECT_EQ(ProceduralMotion::ForName(c.name), c.motion) << c.name;
    EXPECT_EQ(ProceduralMotion::FromName("spin"), Motion::Spin);
    EXPECT_EQ(ProceduralMotion::FromName("none"), Motion::None);
    EXPECT_EQ(ProceduralMotion::FromName("zhuan"), std::nullopt);  // patterns are not motion names
}

TEST(ProceduralMotion, EntrancesGrowInWithABounceAndExitsShrinkAway) {
    auto data = test::LoadSampleRig();
    const float d = data->AnimationDuration("chuxian");
    EXPECT_FLOAT_EQ(d, 1.2f);  // from the data, not from the motion
    float most = 0;
    // Steps of 1.2 / 40 = 0.03 s are fine enough to catch the overshoot. Adding up floats may miss
    // d itself, so the final pose is sampled separately below.
    for (float t = 0; t <= d; t += d / 40) most = std::max(most, PoseAt(data, "chuxian", t).FindBone("root")->scaleX);
    EXPECT_NEAR(PoseAt(data, "chuxian", 0).FindBone("root")->scaleX, 0, 1e-5f);
    EXPECT_GT(most, 1.05f);  // overshoots
    EXPECT_NEAR(PoseAt(data, "chuxian", d).FindBone("root")->scaleY, 1, 1e-5f);

    auto prop = LoadProp();
    EXPECT_GT(PoseAt(prop, "xiaoshi", 0.1f).FindBone("root")->scaleX, 1);  // a swell first
    EXPECT_NEAR(PoseAt(prop, "xiaoshi", 0.5f).FindBone("root")->scaleX, 0, 1e-5f);
    EXPECT_NEAR(PoseAt(prop, "open", 0).FindBone("root")->scaleX, 0, 1e-5f);  // "motion" overrides the name
    EXPECT_TRUE(prop->FindAnimation("still")->timelines.empty());
}

TEST(ProceduralMotion, LoopsEndWhereTheyBegin) {
    auto data = test::LoadSampleRig();
    // "pose" has zero duration, so both of its samples are taken at time 0; a NaN from dividing by
    // that duration would fail the comparisons.
    for (const char* name : {"idle", "talk", "pose"}) {
        const float d = data->AnimationDuration(name);
        Skeleton start = PoseAt(data, name, 0), end = PoseAt(data, name, d);
        for (size_t i = 0; i < start.bones().size(); ++i) {
            EXPECT_NEAR(start.bones()[i].rotation, end.bones()[i].rotation, 1e-3f) << name;
            EXPECT_NEAR(start.bones()[i].scaleY, end.bones()[i].scaleY, 1e-4f) << name;
            EXPECT_NEAR(start.bones()[i].y, end.bones()[i].y, 1e-4f) << name;
        }
    }
    // The idle breathes in the middle.
    EXPECT_GT(PoseAt(data, "idle", 0.25f).FindBone("root")->scaleY, 1.02f);
}

TEST(ProceduralMotion, HandKeysReplaceTheMotionsForTheSameProperty) {
    auto data = test::LoadSampleRig();
    // "talk" nods the head by motion, but its own scale key holds the head's scale.
    bool nods = false;
    // One sample beyond 1 degree is enough to prove the nod, while the scale and root checks must
    // hold at each sample.
    for (float t = 0; t <= 1.5f; t += 0.05f) {
        Skeleton s = PoseAt(data, "talk", t);
        EXPECT_FLOAT_EQ(s.FindBone("head")->scaleY, 1);
        nods = nods || std::fabs(s.FindBone("head")->rotation) > 1;
        EXPECT_EQ(s.FindBone("root")->rotation, 0);  // "bone" chose the head
    }
    EXPECT_TRUE(nods);
}

TEST(ProceduralMotion, SpinsTurnAboutTheMiddleAndJumpsScaleWithTheRig) {
    auto prop = LoadProp();
    // The root is at the square's feet and its middle at (0, 0.5). A half turn about the root
    // alone would carry the middle to (0, -0.5), so the spin has to move the root as well as
    // rotate it.
    const Vector2 middle = Skeleton(prop).GetBounds().center();
    for (float t : {0.0f, 0.25f, 0.4f, 0.5f, 0.9f}) {
        Skeleton s = PoseAt(prop, "start_zhuan", t);
        // A square turned about its centre keeps the centre of its upright bounding box, so the
        // check also holds between quarter turns.
        const Vector2 c = s.GetBounds().center();
        EXPECT_NEAR(c.x, middle.x, 0.01f) << t;
        EXPECT_NEAR(c.y, middle.y, 0.01f) << t;
    }
    // Half the duration gives half a turn. The minus sign means clockwise, as positive angles turn
    // counterclockwise.
    EXPECT_NEAR(PoseAt(prop, "start_zhuan", 0.5f).FindBone("root")->rotation, -180, 1e-3f);

    float highest = 0;
    for (float t = 0; t <= 2; t += 0.02f) highest = std::max(highest, PoseAt(prop, "B_game_tiao", t).FindBone("root")->y);
    EXPECT_NEAR(highest, 0.35f, 0.02f);  // a third of its height, for a one-unit prop
    EXPECT_NEAR(PoseAt(prop, "B_game_tiao", 2).FindBone("root")->y, 0, 1e-5f);
    // A zero-length motion shows its final pose at once.
    EXPECT_NEAR(PoseAt(prop, "flash", 0).FindBone("root")->rotation, 0, 1e-4f);
}
