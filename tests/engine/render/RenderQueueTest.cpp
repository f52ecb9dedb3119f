/*
 * Checks that a material's render queue comes first in the drawing order, ahead of sorting layer,
 * sorting order and canvas order, which decide again once queues are equal. The early tests need
 * just a Material. The later ones build a small scene, draw a frame and read the colour where
 * shapes overlap, so the colour tells which shape was drawn last. Materials are changed between
 * frames, and the next frame must show the new order. A prefab round trip checks that the queue is
 * also read from and written to JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefab/PrefabReader.h"
#include "engine/prefab/PrefabWriter.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/UIDrawOrder.h"

namespace engine::testing {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// Searches the recent log lines for a warning containing the text. Callers clear the log first, or
// an older warning would answer for them.
bool LoggedWarning(const std::string& part) {
    for (const LogLine& line : Log::Recent())
        if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(RenderQueue, EveryBuiltInShaderDrawsInTheTransparentQueue) {
    // The last name belongs to no built-in shader, yet the material must still end up with a
    // usable queue.
    for (const char* name : {"Sprites/Default", "UI/Default", "Sprites/Gray", "Custom/Mask", "No/Such"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Material(name).renderQueue(), Shader::kTransparentQueue);
    }
}

TEST(RenderQueue, SetQueueFollowsTheMaterialThroughCopiesButNotBack) {
    Material original;
    original.set_renderQueue(3100);
    // The copy starts with the set queue of 3100 but holds its own number from then on, so giving
    // it 2900 leaves the original at 3100.
    Material copy = original;
    EXPECT_EQ(copy.renderQueue(), 3100);
    copy.set_renderQueue(2900);
    EXPECT_EQ(original.renderQueue(), 3100);
    Material assigned;
    assigned = copy;
    EXPECT_EQ(assigned.renderQueue(), 2900);
    // This value removes the set number, so the queue is read from the shader again.
    assigned.set_renderQueue(Material::kQueueFromShader);
    EXPECT_EQ(assigned.renderQueue(), Shader::kTransparentQueue);
}

TEST(RenderQueue, AnotherShaderBringsItsOwnQueueTheSameShaderKeepsTheSetOne) {
    Material m("Sprites/Default");
    m.set_renderQueue(3500);
    // Naming the shader the material already has changes nothing, so 3500 survives. Moving to a
    // different shader drops it.
    m.SetShader("Sprites/Default");
    EXPECT_EQ(m.renderQueue(), 3500);
    m.SetShader("Sprites/Gray");
    EXPECT_EQ(m.renderQueue(), Shader::kTransparentQueue);
    m.set_renderQueue(3500);
    // The material is on Sprites/Gray here, so going to the default shader by pointer counts as a
    // change and resets the queue just as a change by name does.
    m.set_shader(&Shader::Default());
    EXPECT_EQ(m.renderQueue(), Shader::kTransparentQueue);
}

TEST(RenderQueue, QueuesOutsideTheRangeAreKeptInsideItAndLogged) {
    // Some cases warn on purpose, so the console is silenced. The lines still reach Log::Recent,
    // which is what gets checked.
    Log::SetConsole(false);
    struct Case {
        int set, expected;
        bool warned;
    };
    // Both ends of the range, 0 and 5000, are accepted as they are. 7000 is cut to 5000 with a
    // warning, but -5 is not raised to 0: it falls back to the shader's queue with a warning,
    // while -1 asks for that same queue and stays silent.
    for (const Case& c : {Case{0, 0, false}, Case{5000, 5000, false}, Case{7000, 5000, true},
                          Case{-5, Shader::kTransparentQueue, true}, Case{-1, Shader::kTransparentQueue, false}}) {
        SCOPED_TRACE(c.set);
        // Without this, the warning from 7000 would still be in the log when the silent -1 case
        // runs.
        Log::ClearRecent();
        Material m;
        m.set_renderQueue(c.set);
        EXPECT_EQ(m.renderQueue(), c.expected);
        EXPECT_EQ(LoggedWarning("Render queue"), c.warned);
    }
}

// One row of the table: the queue and sorting order of each sprite, and which one should show. The
// reason doubles as the test's name.
struct Overlap {
    const char* why;
    int redQueue, redOrder;
    int blueQueue, blueOrder;
    bool redOnTop;
};

// RenderFixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RenderQueueWorld : public RenderFixture, public ::testing::WithParamInterface<Overlap> {};

TEST_P(RenderQueueWorld, DecidesWhichOfTwoOverlappingSpritesShows) {
    const Overlap o = GetParam();
    // Red is made first, so with every key equal it would be under blue.
    SpriteRenderer* red = AddSquare("red", {0, 0, 0}, kRed, 2);
    SpriteRenderer* blue = AddSquare("blue", {0.5f, 0, 0}, kBlue, 2);
    red->sortingOrder = o.redOrder;
    blue->sortingOrder = o.blueOrder;
    // Each sprite needs a material of its own here. With a shared one, the 2999 row would move
    // blue along with red, the queues would tie, and red's order of 10 would wrongly win.
    if (o.redQueue) red->material()->set_renderQueue(o.redQueue);
    if (o.blueQueue) blue->material()->set_renderQueue(o.blueQueue);
    // Red spans x from -1 to 1 and blue from -0.5 to 1.5, so 0.25 is the middle of their overlap.
    ExpectColor(At(*Frame(), *camera_, {0.25f, 0, 0}), o.redOnTop ? kRed : kBlue);
}

// A queue of 0 in the table leaves the material at its shader's queue.
INSTANTIATE_TEST_SUITE_P(
    Queues, RenderQueueWorld,
    ::testing::Values(Overlap{"higher queue beats higher order", 3100, -50, 3000, 50, true},
                      Overlap{"lower queue loses to lower order", 2999, 10, 0, 0, false},
                      Overlap{"equal queues keep the order rule", 3200, 5, 3200, 1, true},
                      Overlap{"equal queues keep the later on top", 3200, 0, 3200, 0, false},
                      Overlap{"the shader queue set by hand is the same queue", 3000, 0, 0, 0, false}),
    [](const auto& info) {
        // gtest refuses spaces in test names, so "higher queue beats higher order" becomes
        // "higher_queue_beats_higher_order". The cast keeps isalnum defined for negative char
        // values.
        std::string n = info.param.why;
        for (char& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Run as a plain TEST_F, this has no table row, so it must not call GetParam.
TEST_F(RenderQueueWorld, QueueBeatsTheSortingLayer) {
    // Layers are shared by the whole process; the fixture's destructor resets them for the next
    // test.
    SortingLayers::Add("Tips2");
    SpriteRenderer* red = AddSquare("red", {0, 0, 0}, kRed, 2);
    SpriteRenderer* blue = AddSquare("blue", {0, 0, 0}, kBlue, 2);
    blue->sortingLayerName = "Tips2";
    ExpectColor(At(*Frame(), *camera_, {0, 0, 0}), kBlue);
    // One step above the shader's queue is enough to lift red over a sprite on a higher layer.
    red->material()->set_renderQueue(3001);
    ExpectColor(At(*Frame(), *camera_, {0, 0, 0}), kRed);
}

class RenderQueueUI : public RenderFixture {
protected:
    // Without clearing colour, the UI camera adds to the picture already on the screen instead of
    // wiping it.
    RenderQueueUI() {
        Camera* ui = MakeCamera("UI Camera", "ui", 5);
        ui->depth = 1;
        ui->clearColor = false;
    }

    Canvas* MakeCanvas(const char* name, int order) {
        auto* c = world().CreateGameObject(name, nullptr, true)->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // A box of 200 canvas units in the middle of the canvas.
    Image* MakeImage(const char* name, Canvas* canvas, Color color) {
        // The last argument asks for a RectTransform, which the static_cast below relies on; with
        // a plain Transform the cast would be undefined behaviour.
        GameObject* go = world().CreateGameObject(name, canvas->transform(), true);
        static_cast<RectTransform*>(go->transform())->sizeDelta = {200, 200};
        auto* img = go->AddComponent<Image>();
        img->set_color(color);
        return img;
    }

    // A line outside any canvas. Its layer is what lets the UI camera draw it, and at 2 units long
    // and 1 wide it covers the centre of the screen.
    LineRenderer* MakeUILine(Color color) {
        auto* line = world().CreateGameObject("line")->AddComponent<LineRenderer>();
        line->gameObject()->set_layer(Camera::kUILayer);
        line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
        line->startWidth = line->endWidth = 1;
        line->startColor = line->endColor = color;
        return line;
    }

    // Steps the engine once per call, so changes made since the last call are in the picture.
    Color Centre() { return Frame()->GetPixel(kWidth / 2, kHeight / 2); }
};

TEST_F(RenderQueueUI, AGraphicWithAHigherQueueDrawsOverLaterCanvasesOthersKeepTheirOrder) {
    Canvas* back = MakeCanvas("back", 0);
    Canvas* front = MakeCanvas("front", 10);
    Image* lifted = MakeImage("lifted", back, kRed);
    MakeImage("cover", back, kGreen);
    MakeImage("front", front, kBlue);
    // With equal queues the canvas order decides: 10 lies over 0, and red is also under its later
    // sibling.
    ExpectColor(Centre(), kBlue);
    lifted->material()->set_renderQueue(3001);
    ExpectColor(Centre(), kRed);
    // Taps follow what is seen: the raycaster walks this list from the end.
    EXPECT_EQ(UIDrawOrder(world()).back(), lifted);
    // Within the back canvas the lifted graphic now also covers its later sibling.
    front->gameObject()->SetActive(false);
    ExpectColor(Centre(), kRed);
}

// An effect on the UI layer placed between two graphics of one form by queues
// alone, though its sorting order is below the form's.
TEST_F(RenderQueueUI, UILayerRendererSortsAmongGraphicsByQueue) {
    Canvas* form = MakeCanvas("form", 5);
    MakeImage("behind", form, kRed);
    Image* over = MakeImage("over", form, kBlue);
    LineRenderer* effect = MakeUILine(kGreen);
    effect->material()->set_renderQueue(3001);
    over->material()->set_renderQueue(3002);
    // The queues now run from the shader's own for "behind", through 3001 for the line, to 3002
    // for "over".
    ExpectColor(Centre(), kBlue);
    over->gameObject()->SetActive(false);
    ExpectColor(Centre(), kGreen);
    // Back at the shader's queue the line ties with the form's graphics, so sorting order counts
    // again and the form covers it.
    effect->material()->set_renderQueue(Material::kQueueFromShader);
    ExpectColor(Centre(), kRed);
}

TEST(RenderQueuePrefab, APrefabSetsTheQueueOfARendererAndWritesItBack) {
    Log::SetConsole(false);
    Engine e(std::make_unique<HeadlessBackend>(1.0 / 60));
    std::string error;
    // The children cover the cases apart: no queue given, a queue alone, and a queue together with
    // another shader.
    GameObject* root = PrefabReader::Read(e.world(), R"({"name": "spark", "children": [
        {"name": "plain", "components": [{"type": "SpriteRenderer"}]},
        {"name": "lifted", "components": [{"type": "SpriteRenderer", "fields": {"materialRenderQueue": 3100}}]},
        {"name": "masked", "components": [{"type": "SpriteRenderer",
            "fields": {"material": "Custom/Mask", "materialRenderQueue": 3300}}]}]})",
                                          "spark.prefab", error);
    ASSERT_NE(root, nullptr) << error;
    auto materialOf = [&](const char* name) {
        return root->transform()->Find(name)->gameObject()->GetComponent<SpriteRenderer>()->drawingMaterial();
    };
    EXPECT_EQ(materialOf("plain").renderQueue(), Shader::kTransparentQueue);
    EXPECT_EQ(materialOf("lifted").renderQueue(), 3100);
    // Changing the shader normally drops a set queue, so loading must end with 3300 in place after
    // the material has been given its shader.
    EXPECT_EQ(materialOf("masked").renderQueue(), 3300);
    EXPECT_EQ(materialOf("masked").shaderName(), "Custom/Mask");

    const auto json = PrefabWriter::ToJson(*root);
    EXPECT_EQ(json["children"][1]["components"][0]["fields"]["materialRenderQueue"], 3100);
    // The writer puts down the queue in effect even though the prefab gave none for this child.
    EXPECT_EQ(json["children"][0]["components"][0]["fields"]["materialRenderQueue"], Shader::kTransparentQueue);
}

}  // namespace
}  // namespace engine::testing
