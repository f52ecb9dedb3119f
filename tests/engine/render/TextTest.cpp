/*
 * Checks text from its tags to its pixels. ParseRichText splits a string into styled runs,
 * TextLayout breaks it into lines, measures it and paints it into a texture, and the Text
 * component places that texture in its rectangle and keeps it for as long as it fits. Glyph sizes
 * depend on the font, so expected widths are measured from other text instead of being written as
 * numbers, and painted results are judged by counting pixels.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/RichText.h"
#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"

namespace engine::testing {
namespace {

// Pixels of the texture with some ink, and how many of those are mostly red.
struct Ink {
    int any = 0, red = 0;
};
Ink CountInk(const Texture& t) {
    Ink ink;
    for (const Color32& c : t.GetPixels32()) {
        // Faint edge pixels are left out, so that smoothing around the glyphs does not count as
        // ink.
        if (c.a < 128) continue;
        ++ink.any;
        // Asks for low green and blue as well as high red, so white text is not taken for red.
        ink.red += c.r > 200 && c.g < 80 && c.b < 80;
    }
    return ink;
}

TEST(TextLayout, DrawsChineseAndEnglish) {
    for (const char* text : {"Hello, friends!", "小朋友们好", "中文 and English 混排"}) {
        SCOPED_TRACE(text);
        TextLayout layout(text, {});
        EXPECT_GT(layout.width(), 20);
        EXPECT_EQ(layout.lineCount(), 1);
        auto t = layout.Rasterize();
        ASSERT_TRUE(t);
        EXPECT_GT(CountInk(*t).any, 50);
    }
    // Empty text gives no texture at all, so callers must be ready for null.
    EXPECT_EQ(TextLayout("", {}).Rasterize(), nullptr);
}

struct Wrapping {
    const char* text;
    const char* fits;  // the widest text a line may take; empty: no wrapping
    int lines;
};

class TextWrapping : public ::testing::TestWithParam<Wrapping> {};

TEST_P(TextWrapping, BreaksBetweenWordsAndChineseCharacters) {
    const Wrapping w = GetParam();
    TextStyle style;
    // The limit is the measured width of the sample text, with one unit to spare so that rounding
    // cannot push the sample itself onto a second line. Zero turns wrapping off.
    style.wrapWidth = *w.fits ? TextLayout(w.fits, style).width() + 1 : 0;
    TextLayout layout(w.text, style);
    EXPECT_EQ(layout.lineCount(), w.lines);
    // A single word wider than the limit is not split and sticks out, so the width is checked only
    // where the text really wrapped.
    if (style.wrapWidth > 0 && w.lines > 1) EXPECT_LE(layout.width(), style.wrapWidth);
}

// At two words a line, six words take three lines and so do five, with one word on the last. Ten
// characters at four a line split into 4, 4 and 2. An empty line between two line breaks counts as
// a line.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapping,
                         ::testing::Values(Wrapping{"sun sun sun sun sun sun", "", 1},
                                           Wrapping{"sun sun sun sun sun sun", "sun sun", 3},
                                           Wrapping{"sun sun sun sun sun", "sun sun", 3},
                                           Wrapping{"一二三四五六七八九十", "一二三四", 3},
                                           Wrapping{"first\nsecond\n\nfourth", "", 4},
                                           Wrapping{"unbreakablewordthatislong", "sun", 1}));

TEST(TextLayout, ChinesePunctuationNeverStartsALine) {
    TextStyle style;
    style.wrapWidth = TextLayout("一二三", style).width() + 2;  // room for three characters
    // The comma is the fourth character, so a plain break would fall right before it and put it at
    // the start of the second line.
    TextLayout layout("一二三，四", style);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_GT(layout.width(), TextLayout("一二", style).width() + 1);  // "，" went with its character
}

TEST(RichText, ReadsColourAndBoldTagsAndLeavesOthersAlone) {
    // Colour and bold tags start and end runs, while the unknown italic tag stays in the text,
    // closing tag included.
    auto runs = ParseRichText("a<color=#FF0000>b<b>c</b></color><i>d</i>", true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    // A run outside any colour tag carries no colour of its own, which keeps it apart from one
    // that was set to some colour.
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].text, "<i>d</i>");
    // With the flag off, tags are ordinary text.
    EXPECT_EQ(ParseRichText("<color=#FF0000>x", false)[0].text, "<color=#FF0000>x");
    // Colour names are not read, just the # form, and the tag then remains visible as typed.
    EXPECT_EQ(ParseRichText("<color=red>x</color>", true)[0].text, "<color=red>x</color>");
}

TEST(TextLayout, ColourTagsPaintTheirRun) {
    TextStyle style;
    // Black as the base colour means that any red must come from the tag.
    style.color = Color::black();
    auto plain = TextLayout("苹果 apples", style).Rasterize();
    auto tagged = TextLayout("<color=#FF0000>苹果</color> apples", style).Rasterize();
    ASSERT_TRUE(plain && tagged);
    EXPECT_EQ(CountInk(*plain).red, 0);
    EXPECT_GT(CountInk(*tagged).red, 30);
    // Some ink is not red, so the colour ends with its tag and does not run on into the English
    // word.
    EXPECT_LT(CountInk(*tagged).red, CountInk(*tagged).any);
}

class TextComponent : public RenderFixture {
protected:
    // Puts a label of 400 by 200 units on a canvas. The world owns both objects; the pointers are
    // valid as long as the engine lives.
    TextComponent() {
        MakeCamera("UI Camera", "ui", 5)->clearColor = false;
        canvas_ = world().CreateGameObject("canvas", nullptr, true)->AddComponent<Canvas>();
        text_ = world().CreateGameObject("label", canvas_->transform(), true)->AddComponent<Text>();
        text_->rectTransform()->sizeDelta = {400, 200};
        text_->set_color(Color::white());
        text_->fontSize = 40;
    }
    Canvas* canvas_;
    Text* text_;
};

TEST_F(TextComponent, PreferredWidthGrowsWithTheTextAndItsSize) {
    text_->text = "Tap";
    const float shortWidth = text_->preferredWidth();
    text_->text = "Tap the star";
    // The text is a plain field without a setter, so measuring has to notice by itself that it
    // changed.
    const float at40 = text_->preferredWidth();
    EXPECT_GT(at40, shortWidth * 2);
    text_->fontSize = 80;
    // Twice the font size should give twice the width; a tenth is allowed because glyph widths do
    // not scale exactly.
    EXPECT_NEAR(text_->preferredWidth(), at40 * 2, at40 * 0.1f);
}

TEST_F(TextComponent, AlignmentPlacesTheTextInItsRectangle) {
    text_->text = "你好";
    struct Case {
        TextAnchor anchor;
        float expectX, expectY;  // the text's centre as a share of the rectangle, from its bottom left
    };
    // The text's centre lies half its size in from the edges it is aligned to. A text of 80 by 40
    // at the upper left would be centred at 80 / 2 / 400 = 0.1 across and 1 - 40 / 2 / 200 = 0.9
    // up.
    const float w = text_->preferredWidth(), h = text_->preferredHeight();
    for (const Case c : {Case{TextAnchor::UpperLeft, w / 2 / 400, 1 - h / 2 / 200}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                         Case{TextAnchor::LowerRight, 1 - w / 2 / 400, h / 2 / 200}}) {
        text_->alignment = c.anchor;
        MeshData mesh;
        const Texture* tex = nullptr;
        ASSERT_TRUE(text_->BuildUIMesh(mesh, tex));
        ASSERT_TRUE(tex);
        const Vector2 centre = mesh.Bounds().center();
        // Mesh positions run from -200 to 200 and -100 to 100 around the rectangle's centre, so
        // half its size is added before dividing.
        EXPECT_NEAR((centre.x + 200) / 400, c.expectX, 0.01);
        EXPECT_NEAR((centre.y + 100) / 200, c.expectY, 0.01);
    }
}

TEST_F(TextComponent, DrawsOnScreenAndReusesItsPictureUntilItChanges) {
    text_->text = "Hello 你好";
    text_->alignment = TextAnchor::MiddleCenter;
    auto shot = Frame();
    int lit = 0;
    for (const Color32& c : shot->GetPixels32()) lit += c.r > 128;
    EXPECT_GT(lit, 20);

    MeshData mesh;
    const Texture* first = nullptr;
    const Texture* again = nullptr;
    text_->BuildUIMesh(mesh, first);
    text_->set_color({1, 1, 1, 0.5f});  // a fade keeps the picture
    text_->BuildUIMesh(mesh, again);
    EXPECT_EQ(first, again);
    // Opacity travels in the vertices, which is why a fade needs no new picture. The first vertex
    // shows the new value, so building replaces the contents of a mesh that was used before.
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f);
    text_->text = "Bye";
    text_->BuildUIMesh(mesh, again);
    EXPECT_NE(first, again);
}

}  // namespace
}  // namespace engine::testing
