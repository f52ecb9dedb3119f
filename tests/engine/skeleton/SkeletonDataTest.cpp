/*
 * Checks the skeleton loader and the poses made from its data, without an engine. Text goes
 * through SkeletonData::FromJson into shared read-only data, a Skeleton holds one changeable pose
 * of it, and animations write into that pose before it is read or turned into a mesh. The expected
 * numbers follow from the sample rig, so the two have to change together. The last test covers
 * text that the loader must refuse, and the message that says where the mistake is.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "SampleRig.h"

using namespace engine;
using engine::test::PoseAt;

namespace {

std::vector<std::string> AnimationNames(const SkeletonData& d) {
    std::vector<std::string> out;
    for (const auto& a : d.animations) out.push_back(a.name);
    return out;
}


// Compares exactly, which suits flat fills under a white tint. Vertices coloured by a gradient or
// changed by a tint are not counted.
int VerticesOfColor(const MeshData& m, Color c) {
    int n = 0;
    for (const auto& v : m.vertices) n += v.color == c ? 1 : 0;
    return n;
}

}  // namespace

TEST(SkeletonData, ReadsBonesSlotsSkinsAndAnimationsInOrder) {
    auto data = test::LoadSampleRig();
    ASSERT_EQ(data->bones.size(), 5u);
    EXPECT_EQ(data->bones[data->FindBoneIndex("head")].parent, data->FindBoneIndex("body"));
    EXPECT_EQ(data->slots[0].name, "armL");  // drawn first, behind the body
    EXPECT_EQ(data->slots[data->FindSlotIndex("mouth")].attachment, "smile");
    EXPECT_EQ(data->skins.front().name(), "default");
    EXPECT_NE(data->FindSkin("red"), nullptr);
    EXPECT_EQ(data->FindSkin("green"), nullptr);
    // Animations keep the order of the file and are not sorted by name.
    EXPECT_EQ(AnimationNames(*data),
              (std::vector<std::string>{"wave", "nod", "blink", "talk", "chuxian", "idle", "pose"}));
    EXPECT_FLOAT_EQ(data->AnimationDuration("chuxian"), 1.2f);
    EXPECT_EQ(data->FindAnimation("fly"), nullptr);
    // An unknown name gives 0, which is also the real length of "pose", so only FindAnimation
    // tells the two apart.
    EXPECT_EQ(data->AnimationDuration("fly"), 0);
    EXPECT_EQ(data->AnimationDuration(""), 0);
}

TEST(SkeletonData, KeyframesInterpolateAtKnownTimes) {
    auto data = test::LoadSampleRig();
    struct Case {
        const char* animation;
        float time;
        const char* bone;
        float rotation, x, y, scaleX, scaleY;
    };
    // Rotation and translation keys add to the setup values. For "wave" at 0.75 s the angle is
    // halfway from 60 to 30, so 45, and the setup 20 makes 65. For "nod" at 1.5 s the in-quad
    // curve gives 10 + 10 * 0.25 = 12.5. At 0.25 s its Bezier reaches x = 0.25 near parameter p =
    // 0.202, where y = 3*p*p - 2*p*p*p is about 0.106. Its translate and scale keys end at 1 s, so
    // those values hold while the rotation goes on.
    const Case cases[] = {
        // Linear rotation over armR's setup rotation of 20.
        {"wave", 0, "armR", 20, 0.45f, 0.1f, 0.8f, 1},
        {"wave", 0.25f, "armR", 50, 0.45f, 0.1f, 0.8f, 1},
        {"wave", 0.5f, "armR", 80, 0.45f, 0.1f, 0.8f, 1},
        {"wave", 0.75f, "armR", 65, 0.45f, 0.1f, 0.8f, 1},
        {"wave", 1, "armR", 50, 0.45f, 0.1f, 0.8f, 1},
        {"wave", 5, "armR", 50, 0.45f, 0.1f, 0.8f, 1},  // past the end: the last key holds
        // Before the first key the setup pose stays; stepped holds until the next
        // key; in-quad is a quarter of the way at half time. The translation's
        // ease-in-out Bezier is half-way at half time, lags at a quarter and is
        // all but there near the end; scale multiplies the setup.
        {"nod", 0.25f, "head", 0, 0.106f, 0.7f - 0.106f, 1.25f, 0.875f},
        {"nod", 0.5f, "head", 0, 0.5f, 0.2f, 1.5f, 0.75f},
        {"nod", 0.99f, "head", 0, 1, -0.3f, 1.99f, 0.505f},
        {"nod", 1, "head", 10, 1, -0.3f, 2, 0.5f},
        {"nod", 1.5f, "head", 12.5f, 1, -0.3f, 2, 0.5f},
        {"nod", 2, "head", 20, 1, -0.3f, 2, 0.5f},
    };
    for (const Case& c : cases) {
        Skeleton s = PoseAt(data, c.animation, c.time);
        const Bone* b = s.FindBone(c.bone);
        const std::string where = std::string(c.animation) + " at " + std::to_string(c.time);
        EXPECT_NEAR(b->rotation, c.rotation, 1e-3f) << where;
        // The Bezier is solved numerically, so its values are near, not exact.
        EXPECT_NEAR(b->x, c.x, 0.02f) << where;
        EXPECT_NEAR(b->y, c.y, 0.02f) << where;
        EXPECT_NEAR(b->scaleX, c.scaleX, 1e-3f) << where;
        EXPECT_NEAR(b->scaleY, c.scaleY, 1e-3f) << where;
    }
}

TEST(SkeletonData, SlotKeysSwitchAttachmentsAndFadeColours) {
    auto data = test::LoadSampleRig();
    struct Case {
        float time;
        const char* eyes;
        float mouthGrey, mouthAlpha;
    };
    // The mouth goes from white to black and from alpha 1 to 0 over 0.5 s, so both values are 1 -
    // t / 0.5: 0.8 at 0.1 s and 0.4 at 0.3 s. A key counts from its own time on, so the eyes are
    // already shut at exactly 0.2 s.
    const Case cases[] = {
        {0.1f, "eyes_open", 0.8f, 0.8f},  // before the first attachment key: setup
        {0.2f, "eyes_shut", 0.6f, 0.6f},
        {0.25f, "eyes_shut", 0.5f, 0.5f},
        {0.3f, "eyes_open", 0.4f, 0.4f},
        {0.5f, "eyes_open", 0, 0},
    };
    for (const Case& c : cases) {
        Skeleton s = PoseAt(data, "blink", c.time);
        EXPECT_EQ(s.FindSlot("eyes")->attachment, c.eyes) << c.time;
        EXPECT_NEAR(s.FindSlot("mouth")->color.r, c.mouthGrey, 1e-4f) << c.time;
        // Colour and alpha have separate timelines. The colour keys are written without an alpha
        // and must not undo the fade.
        EXPECT_NEAR(s.FindSlot("mouth")->color.a, c.mouthAlpha, 1e-4f) << c.time;
        EXPECT_EQ(s.FindSlot("hat")->attachment, "") << c.time;  // a null key hides
    }
}

TEST(Skeleton, SkinsSwitchAttachments) {
    auto data = test::LoadSampleRig();
    Skeleton s(data);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Holds the skeleton by reference and builds a new mesh at each call, so the result follows
    // the skin set at that moment.
    auto mesh = [&] {
        MeshData m;
        s.BuildMesh(m);
        return m;
    };
    // The count before a skin is chosen is the baseline that going back to "default" must
    // reproduce.
    const size_t plain = mesh().vertices.size();
    EXPECT_EQ(VerticesOfColor(mesh(), red), 0);

    ASSERT_TRUE(s.SetSkin("red"));
    MeshData m = mesh();
    // The hat slot already names its attachment in the setup pose, so it shows as soon as a skin
    // provides one. Its tip is the head's 1.3, plus the polygon's offset 0.4, plus the point's
    // 0.5.
    EXPECT_GT(VerticesOfColor(m, red), 0);       // the body is red and the hat shows,
    EXPECT_GT(m.Bounds().yMax(), 2.1f);          // its tip at 2.2
    EXPECT_EQ(s.GetAttachment(s.data().FindSlotIndex("head"), "head"),  // the head still comes from default
              s.data().defaultSkin().GetAttachment(s.data().FindSlotIndex("head"), "head"));

    // Switching replaces the outfit and does not add to it. Blue has no hat, so the red one must
    // go, leaving the top of the head at 1.75 as the highest point.
    ASSERT_TRUE(s.SetSkin("blue"));
    m = mesh();
    EXPECT_EQ(VerticesOfColor(m, red), 0);
    EXPECT_GT(VerticesOfColor(m, blue), 0);
    EXPECT_LT(m.Bounds().yMax(), 1.8f);  // no hat in this outfit

    Log::ClearRecent();
    // An unknown name returns false and logs a line, and the current skin stays on.
    EXPECT_FALSE(s.SetSkin("green"));
    EXPECT_EQ(s.skin()->name(), "blue");
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_NE(Log::Recent().back().text.find("no skin 'green'"), std::string::npos);

    ASSERT_TRUE(s.SetSkin("default"));
    // A null skin stands for the default skin alone, so skin() needs a null check before its name
    // is read.
    EXPECT_EQ(s.skin(), nullptr);
    EXPECT_EQ(mesh().vertices.size(), plain);
}

TEST(Skeleton, WorldTransformsBoundsAndTint) {
    auto data = test::LoadSampleRig();
    Skeleton s(data);
    // World transforms are ready straight after construction, with no update call. The head is at
    // 0.6 + 0.7 = 1.3.
    EXPECT_NEAR(s.FindBone("head")->worldPosition().x, 0, 1e-5f);
    EXPECT_NEAR(s.FindBone("head")->worldPosition().y, 1.3f, 1e-5f);
    // armR's tip: 0.4 along a bone turned 20 degrees and scaled 0.8 in x.
    const Vector3 tip = s.FindBone("armR")->world.MultiplyPoint({0.4f, 0, 0});
    // The shoulder is at (0.45, 0.6 + 0.1), and the arm's scaled length is 0.4 * 0.8 = 0.32.
    EXPECT_NEAR(tip.x, 0.45f + 0.32f * std::cos(20 * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(tip.y, 0.7f + 0.32f * std::sin(20 * kDeg2Rad), 1e-4f);

    const Rect b = s.GetBounds();
    // The ellipse ends at 0.6 - 1.2 / 2 = 0, and half of its 0.03 outline lies outside it, which
    // gives -0.015.
    EXPECT_NEAR(b.yMin(), -0.015f, 0.01f);  // the body's outline at the feet
    EXPECT_NEAR(b.yMax(), 1.75f, 0.01f);    // the top of the head

    s.color = {1, 1, 1, 0.5f};
    MeshData m;
    s.BuildMesh(m);
    for (const auto& v : m.vertices) EXPECT_LE(v.color.a, 0.5f);
    EXPECT_EQ(s.FindBone("tail"), nullptr);
    EXPECT_EQ(s.FindSlot("tail"), nullptr);
}

TEST(SkeletonData, ErrorsNameTheFileAndThePlace) {
    // A fragment without outer braces, so that withRig can append more members. Its bones and
    // slots are valid, which leaves the appended part as the source of the error.
    const char* rig = R"("bones": [{"name": "root"}, {"name": "head", "parent": "root"}],
                         "slots": [{"name": "face", "bone": "head"}])";
    auto withRig = [&](const std::string& rest) { return std::string("{") + rig + ", " + rest + "}"; };
    // Takes one or more animation objects separated by commas, so a case can put its mistake in
    // animations[1].
    auto withAnimation = [&](const std::string& animation) {
        return withRig(R"("animations": [)" + animation + "]");
    };
    struct Case {
        std::string json;
        std::string message;
    };
    // Places count from zero: three rotate keys of which the last lacks a time give rotate[2]. The
    // "pink" case has no bones list and still gets as far as its slot's colour, since bones are
    // optional.
    const Case cases[] = {
        {"{\"bones\": [", "bad.json: not valid JSON"},
        {"[]", "bad.json: the skeleton must be a JSON object"},
        {R"({"bones": [{"name": "root"}, {"x": 1}]})", "bad.json: bones[1]: missing 'name'"},
        {R"({"bones": [{"name": "root"}, {"name": "root"}]})", "bad.json: bones[1]: a second bone called 'root'"},
        {R"({"bones": [{"name": "hand", "parent": "arm"}, {"name": "arm"}]})",
         "bad.json: bones[0]: parent 'arm' must be a bone listed before it"},
        {R"({"bones": [{"name": "root", "x": "left"}]})", "bad.json: bones[0]: 'x' must be a number"},
        {R"({"slots": [{"name": "face", "bone": "legs"}]})", "bad.json: slots[0]: no bone 'legs'"},
        {R"({"slots": [{"name": "face", "color": "pink"}]})", "bad.json: slots[0]: 'color' must be"},
        {withRig(R"("skins": {"red": {"hat": {}}})"), "bad.json: skins.red.hat: no slot 'hat'"},
        {withRig(R"("skins": {"default": {"face": {"smile": {"kind": "arc"}}}})"),
         "bad.json: skins.default.face.smile: an attachment is a list of shapes"},
        {withRig(R"("skins": {"default": {"face": {"smile": [{"kind": "circle", "radius": 1}, {"kind": "circle"}]}}})"),
         "bad.json: skins.default.face.smile[1]: missing 'radius'"},
        {withRig(R"("animations": {"idle": {}})"), "bad.json: animations: must be a list"},
        {withAnimation(R"({"name": "idle", "duration": 1}, {"name": "walk"})"),
         "bad.json: animations[1]: missing 'duration'"},
        {withAnimation(R"({"name": "idle", "duration": -1})"), "bad.json: animations[0]: 'duration' must not be negative"},
        {withAnimation(R"({"duration": 1})"), "bad.json: animations[0]: missing 'name'"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"head": {"rotate": [{"time": 0}, {"time": 1}, {"angle": 3}]}}})"),
         "bad.json: animations[0].bones.head.rotate[2]: missing 'time'"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"neck": {"rotate": [{"time": 0}]}}})"),
         "bad.json: animations[0].bones.neck: no bone 'neck'"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"head": {"rotaion": [{"time": 0}]}}})"),
         "bad.json: animations[0].bones.head: unknown timeline 'rotaion' (rotate, translate, scale)"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"head": {"rotate": []}}})"),
         "bad.json: animations[0].bones.head.rotate: must be a list of keys"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"head": {"rotate": [{"time": 1}, {"time": 0.5}]}}})"),
         "bad.json: animations[0].bones.head.rotate[1]: keys must be in time order"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"head": {"rotate": [{"time": 0, "curve": "bouncy"}]}}})"),
         "bad.json: animations[0].bones.head.rotate[0]: unknown curve 'bouncy'"},
        {withAnimation(R"({"name": "nod", "duration": 1, "bones": {"head": {"rotate": [{"time": 0, "curve": [2, 0, 0, 1]}]}}})"),
         "bad.json: animations[0].bones.head.rotate[0]: a Bezier curve's x values must lie in 0..1"},
        {withAnimation(R"({"name": "blink", "duration": 1, "slots": {"face": {"alpha": [{"time": 0, "alpha": "half"}]}}})"),
         "bad.json: animations[0].slots.face.alpha[0]: 'alpha' must be a number"},
        {withAnimation(R"({"name": "blink", "duration": 1, "slots": {"face": {"attachment": [{"time": 0}]}}})"),
         "bad.json: animations[0].slots.face.attachment[0]: missing 'name'"},
        {withAnimation(R"({"name": "fly", "duration": 1, "motion": "fly"})"),
         "bad.json: animations[0]: unknown motion 'fly' (appear,"},
        {withAnimation(R"({"name": "fly", "duration": 1, "motion": "spin", "bone": "wing"})"),
         "bad.json: animations[0]: no bone 'wing'"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Failure means a null result with the reason in error; an exception would fail the test.
        EXPECT_EQ(SkeletonData::FromJson(c.json, "bad.json", error), nullptr) << c.json;
        // Searching backwards from position 0 matches only at the start of the text. An expected
        // message may therefore stop early, as the one for 'color' does, and leave the rest of the
        // wording open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.json << "\n gave: " << error;
    }
}
