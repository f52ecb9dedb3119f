// Reading prefabs: every kind of field, the tree and its references, the copy
// Instantiate makes, and a clear message for every fault with nothing left behind.
#include "engine/prefab/PrefabReader.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "tests/engine/prefab/PrefabTestParts.h"

using namespace engine;
using prefabtest::PrefabTestMark;
using prefabtest::PrefabTestPart;

// The prefab texts below name these two components in their "type" keys. A name that no component
// goes by, such as "Imag" in the fault cases, is reported as an unknown component type.
STORY_REGISTER_COMPONENT(PrefabTestPart);
STORY_REGISTER_COMPONENT(PrefabTestMark);

namespace {

// The sample mixes the short and long forms the reader accepts: "spin" and "scale" give two
// numbers of three, one "tint" is hex text and the other a list. In "targets", "." stands for the
// root and "" for no object. The two "target" paths both point forward, to objects described later
// in the text than the component that holds them.
const char* kRobot = R"({
  "name": "Robot", "tag": "Player", "layer": 3,
  "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 3]},
  "components": [
    {"type": "PrefabTestPart", "fields": {
      "flag": true, "count": 42, "speed": 1.5, "label": "hello", "offset": [0.5, -1],
      "spin": [1, 2], "tint": "#FF800040", "mood": 2,
      "ints": [1, 2, 3], "floats": [0.25, 4], "words": ["a", "b"],
      "path": [[0, 0], [1, 1]], "points": [[1, 2, 3], [4, 5]],
      "target": "Body/Head", "targets": ["Body", ".", "", "Arm"],
      "extra": {"frames": [1, 2], "loop": true}}},
    {"type": "PrefabTestMark", "enabled": false}
  ],
  "children": [
    {"name": "Body", "children": [{"name": "Head", "active": false,
      "components": [{"type": "PrefabTestPart", "fields": {"tint": [0, 0.5, 1], "target": "Arm"}}]}]},
    {"name": "Arm"},
    {"name": "Panel", "rect": true, "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1],
      "anchoredPosition": [4, 5], "sizeDelta": [-10, -20], "pivot": [0, 1]}}
  ]
})";

// GoogleTest builds a fresh fixture for each test, so each starts with its own engine and an empty
// world. The fault test relies on this when it expects an object count of zero.
class PrefabReading : public ::testing::Test {
protected:
    // Without errorOut the read is expected to succeed, and the reader's message is shown if it
    // does not. With errorOut the caller judges the outcome. EXPECT_TRUE does not stop the test
    // and null is still returned, so callers assert on the result before they use it.
    GameObject* Read(const std::string& text, std::string* errorOut = nullptr) {
        std::string error;
        GameObject* root = PrefabReader::Read(engine.world(), text, "Robot.prefab", error);
        if (errorOut) *errorOut = error;
        else EXPECT_TRUE(root) << error;
        return root;
    }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(PrefabReading, EveryFieldKindReadsIntoItsComponent) {
    GameObject* robot = Read(kRobot);
    ASSERT_TRUE(robot);
    auto* part = robot->GetComponent<PrefabTestPart>();
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->flag);
    EXPECT_EQ(part->count, 42);
    // Exact comparison of floats works here because 1.5, like 0.25 and 0.5 elsewhere in the
    // sample, has an exact binary form.
    EXPECT_EQ(part->speed, 1.5f);
    EXPECT_EQ(part->label, "hello");
    EXPECT_EQ(part->offset, (Vector2{0.5f, -1}));
    EXPECT_EQ(part->spin, (Vector3{1, 2, 7}));  // two numbers keep z
    // Hex pairs run red, green, blue, alpha, each divided by 255: in #FF800040, FF is 255 and
    // gives 1, 80 is 128, 00 is 0 and 40 is 64.
    EXPECT_EQ(part->tint, (Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    // An enum is stored as its number, counted from 0, so 2 is the third value, Cross. Reordering
    // the enum would change what existing text means.
    EXPECT_EQ(part->mood, PrefabTestPart::Mood::Cross);
    EXPECT_EQ(part->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(part->floats, (std::vector<float>{0.25f, 4}));
    EXPECT_EQ(part->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(part->path, (std::vector<Vector2>{{0, 0}, {1, 1}}));
    // A list element has no earlier value to keep, so the missing z of [4, 5] comes out as 0,
    // unlike the 7 that spin keeps from its default.
    EXPECT_EQ(part->points, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 0}}));
    // The JSON field takes its value whole, nested list included, with no fixed shape. The braces
    // here build an object because each inner pair begins with a string, while {1, 2} becomes a
    // list.
    EXPECT_EQ(part->extra, (nlohmann::json{{"frames", {1, 2}}, {"loop", true}}));
    EXPECT_FALSE(robot->GetComponent<PrefabTestMark>()->enabled());

    Transform* t = robot->transform();
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t->localEulerAngles(), (Vector3{0, 0, 90}));
    // The text gives a scale of [2, 3] only, so z keeps its default of 1; a 0 there would flatten
    // the object.
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 1}));

    auto* head = robot->transform()->Find("Body/Head")->GetComponent<PrefabTestPart>();
    // A colour list of three numbers leaves alpha at 1, fully opaque.
    EXPECT_EQ(head->tint, (Color{0, 0.5f, 1, 1}));
}

TEST_F(PrefabReading, TheTreeIsAnInertTemplate) {
    GameObject* robot = Read(kRobot);
    ASSERT_TRUE(robot);
    EXPECT_EQ(robot->name(), "Robot");
    EXPECT_EQ(robot->tag(), "Player");
    EXPECT_EQ(robot->layer(), 3);
    Transform* t = robot->transform();
    // Asserted rather than expected, since the GetChild calls below need all three children. They
    // must also stand in the order of the text.
    ASSERT_EQ(t->childCount(), 3);
    EXPECT_EQ(t->GetChild(0)->name(), "Body");
    EXPECT_EQ(t->GetChild(1)->name(), "Arm");
    EXPECT_EQ(t->GetChild(2)->name(), "Panel");
    // activeSelf is the object's own flag from the text. Body keeps true here even though, as part
    // of a template, it is not active in the hierarchy, as checked below.
    EXPECT_FALSE(t->Find("Body/Head")->gameObject()->activeSelf());
    EXPECT_TRUE(t->Find("Body")->gameObject()->activeSelf());

    // The key "rect": true is what gives Panel a RectTransform and lets its "transform" hold
    // anchors, pivot and size. The root has no such key and gets a plain Transform, so the same
    // cast on it yields null.
    auto* panel = dynamic_cast<RectTransform*>(t->Find("Panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(panel->anchoredPosition, (Vector2{4, 5}));
    EXPECT_EQ(panel->sizeDelta, (Vector2{-10, -20}));
    EXPECT_EQ(panel->pivot, (Vector2{0, 1}));
    EXPECT_EQ(dynamic_cast<RectTransform*>(t), nullptr);

    // The template mark and the inactive state must reach each descendant, not just the root, or a
    // part deep in the tree could come alive by itself.
    for (const char* path : {"Body", "Body/Head", "Arm", "Panel"}) {
        GameObject* o = t->Find(path)->gameObject();
        EXPECT_TRUE(o->isTemplate()) << path;
        EXPECT_FALSE(o->activeInHierarchy()) << path;
    }
    EXPECT_TRUE(robot->isTemplate());
    // Two frames give a wrongly live component its chance to wake, so the zero count afterwards
    // means something. The world's search by name must not find the template either.
    engine.StepFrames(2);
    EXPECT_EQ(robot->GetComponent<PrefabTestPart>()->awakeCount, 0);
    EXPECT_EQ(engine.world().Find("Robot"), nullptr);
}

TEST_F(PrefabReading, ReferencesArePathsFromTheRootResolvedOverTheWholeTree) {
    GameObject* robot = Read(kRobot);
    ASSERT_TRUE(robot);
    Transform* t = robot->transform();
    auto* part = robot->GetComponent<PrefabTestPart>();
    EXPECT_EQ(part->target.get(), t->Find("Body/Head")->gameObject());
    // The size is checked before indexing. The empty path still takes up a slot as a null
    // reference, so four paths give four entries and the later ones keep their positions.
    ASSERT_EQ(part->targets.size(), 4u);
    EXPECT_EQ(part->targets[0].get(), t->Find("Body")->gameObject());
    EXPECT_EQ(part->targets[1].get(), robot);
    EXPECT_EQ(part->targets[2].get(), nullptr);
    EXPECT_EQ(part->targets[3].get(), t->Find("Arm")->gameObject());
    // A reference to an object that comes later in the file.
    EXPECT_EQ(t->Find("Body/Head")->GetComponent<PrefabTestPart>()->target.get(), t->Find("Arm")->gameObject());
}

TEST_F(PrefabReading, AnInstanceIsLiveAndItsReferencesPointIntoTheCopy) {
    GameObject* robot = Read(kRobot);
    ASSERT_TRUE(robot);
    // Instantiate works on the whole tree: the copy is live at once, and its Awake has run by the
    // time the call returns, as no frame is stepped before the count is checked.
    GameObject* copy = Instantiate(*robot);
    EXPECT_EQ(copy->name(), "Robot(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* part = copy->GetComponent<PrefabTestPart>();
    EXPECT_EQ(part->awakeCount, 1);
    // The expected object is looked up in the copy. A reference copied as it stood would still
    // point at the template's Head, which is a different object at the same path.
    EXPECT_EQ(part->target.get(), copy->transform()->Find("Body/Head")->gameObject());
    EXPECT_EQ(part->targets[1].get(), copy);
    EXPECT_EQ(part->targets[3].get(), copy->transform()->Find("Arm")->gameObject());
    EXPECT_FALSE(copy->GetComponent<PrefabTestMark>()->enabled());
    EXPECT_EQ(part->extra["frames"][1], 2);
    // Making a copy must leave the template asleep, so that it can be instantiated again from the
    // same state.
    EXPECT_EQ(robot->GetComponent<PrefabTestPart>()->awakeCount, 0);
}

// Holds a faulty prefab text and the exact message lines it must produce, in order. An empty list
// is used only for the malformed text, whose message is checked by its beginning.
struct BadCase {
    std::string text;
    std::vector<std::string> errors;
};

// Wraps one object description as the third child of a small tree, so that places read as in real files.
std::string AsThirdChild(const std::string& child) {
    // Two plain siblings come first, so the child under test has index 2 and its faults are placed
    // at children[2].
    return R"({"name": "Startui", "children": [{"name": "a"}, {"name": "b"}, )" + child + "]}";
}

TEST_F(PrefabReading, EveryFaultIsNamedByFileAndPlaceAndNothingIsLeft) {
    // This text stops right after "fields": and is not valid by itself. Each use adds the fields
    // object and then }]} to close the component, the list and the child.
    const std::string part = R"({"name": "c", "components": [{"type": "PrefabTestPart", "fields": )";
    // Several faults in one text are all reported, in the order the reader meets them and not the
    // order of the text. In the transform case "anchorMin" is written first but reported after
    // "position", as a key left unknown on a plain Transform. The bad path 'a/Hed' is reported
    // after the bad entry in "targets", because paths are looked up once the whole tree has been
    // read.
    const std::vector<BadCase> cases = {
        {R"({"name": "x", "components": [)", {}},  // malformed: checked by prefix below
        {"[1, 2]", {"Robot.prefab: expected an object"}},
        {R"({"tag": "x"})", {"Robot.prefab: an object needs a \"name\""}},
        {R"({"name": 5})", {"Robot.prefab: name: expected text"}},
        {AsThirdChild(R"({"name": "c", "colour": 1})"), {"Robot.prefab: children[2].colour: unknown key"}},
        {AsThirdChild(R"({"name": "c", "components": [{"type": "Imag"}]})"),
         {"Robot.prefab: children[2].components[0] (Imag): unknown component type"}},
        {AsThirdChild(part + R"({"colr": 1}}]})"),
         {"Robot.prefab: children[2].components[0] (PrefabTestPart).fields.colr: unknown field"}},
        {AsThirdChild(R"({"name": "c", "components": [{"type": "PrefabTestMark", "feilds": {}}]})"),
         {"Robot.prefab: children[2].components[0] (PrefabTestMark).feilds: unknown key"}},
        {AsThirdChild(R"({"name": "c", "components": [{"fields": {}}]})"),
         {"Robot.prefab: children[2].components[0]: a component needs a \"type\""}},
        {AsThirdChild(part + R"({"flag": 1, "count": 1.5, "speed": "fast", "label": 3}}]})"),
         {"Robot.prefab: children[2].components[0] (PrefabTestPart).fields.flag: expected true or false",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.count: expected a whole number",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.speed: expected a number",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.label: expected text"}},
        {AsThirdChild(part + R"({"offset": [1, 2, 3], "spin": [1], "tint": "#12345", "path": [[1, 2], [3]]}}]})"),
         {"Robot.prefab: children[2].components[0] (PrefabTestPart).fields.offset: expected [x, y]",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.spin: expected [x, y] or [x, y, z]",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.tint: expected a colour \"#RRGGBB\" or "
          "\"#RRGGBBAA\"",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.path[1]: expected [x, y]"}},
        {AsThirdChild(part + R"({"tint": [1, 0], "ints": 3, "words": ["a", 2]}}]})"),
         {"Robot.prefab: children[2].components[0] (PrefabTestPart).fields.tint: expected [r, g, b], [r, g, b, a] or "
          "\"#RRGGBB[AA]\"",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.ints: expected a list",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.words[1]: expected text"}},
        {AsThirdChild(part + R"({"target": "a/Hed", "targets": ["b", 4]}}]})"),
         {"Robot.prefab: children[2].components[0] (PrefabTestPart).fields.targets[1]: expected the path of an object "
          "from the prefab's root (\"\" for none)",
          "Robot.prefab: children[2].components[0] (PrefabTestPart).fields.target: no object at 'a/Hed' in this prefab"}},
        {AsThirdChild(R"({"name": "c", "transform": {"anchorMin": [0, 0], "position": "here"}})"),
         {"Robot.prefab: children[2].transform.position: expected [x, y] or [x, y, z]",
          "Robot.prefab: children[2].transform.anchorMin: unknown field"}},
        {AsThirdChild(R"({"name": "c", "tag": 1, "layer": "top", "active": "yes", "rect": 0, "children": {}})"),
         {"Robot.prefab: children[2].rect: expected true or false", "Robot.prefab: children[2].tag: expected text",
          "Robot.prefab: children[2].layer: expected a whole number",
          "Robot.prefab: children[2].active: expected true or false",
          "Robot.prefab: children[2].children: expected a list"}},
    };
    // All cases share one world, so the count of zero after each shows that a failed read removed
    // the objects it had already made, even when the fault lay in the third child.
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string error;
        EXPECT_EQ(Read(cases[i].text, &error), nullptr) << "case " << i;
        EXPECT_EQ(engine.world().objectCount(), 0u) << "case " << i;
        if (i == 0) {
            // rfind with position 0 tests only whether the message begins this way, so the rest of
            // the JSON library's wording may vary. The text is 29 characters long, which puts its
            // unexpected end at column 30.
            EXPECT_EQ(error.rfind("Robot.prefab: malformed JSON: parse error at line 1, column 30", 0), 0u) << error;
            continue;
        }
        std::vector<std::string> lines;
        // Splits the message at line breaks. The <= makes an empty message yield one empty line,
        // and a trailing break would yield an extra one, so both would show up as a mismatch. On
        // the last line end is the message's size, start moves one past it and the loop stops.
        for (size_t start = 0; start <= error.size();) {
            size_t end = error.find('\n', start);
            if (end == std::string::npos) end = error.size();
            lines.push_back(error.substr(start, end - start));
            start = end + 1;
        }
        EXPECT_EQ(lines, cases[i].errors) << "case " << i;
    }
}

}  // namespace
