// The small parts of the automation protocol that the game does not show:
// how a line splits into words and where a drag's finger is along its path.
#include <gtest/gtest.h>

#include "app/automation/CommandWords.h"
#include "app/automation/DragPath.h"

namespace scenario_test {
namespace {

// Checks two pure helpers without launching the game: the splitter that turns a command line into
// words, and the path that turns a fraction of a drag into a point. Both tests walk a table of
// inputs, then try one special input at the end.
TEST(CommandWords, SplitAtBlanksWithQuotedWordsWhole) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"state", {"state"}},
        {"  tap\tStartui#16  \r", {"tap", "Startui#16"}},
        {"find \"Image (1)\"", {"find", "Image (1)"}},
        {"drag \"a b\" 1,2 0.5", {"drag", "a b", "1,2", "0.5"}},
        {"find \"\"", {"find", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto words = automation::SplitCommandWords(c.line, error);
        // A blank line must still give a result, one with no words; only a failed split gives
        // none.
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    EXPECT_FALSE(automation::SplitCommandWords("find \"Image (1)", error));
    EXPECT_FALSE(error.empty());
}

TEST(DragPath, WalksItsSegmentsAtAnEvenSpeed) {
    // The repeated point adds a segment of no length, so the path is 20 long: 0.75 is 15 along, 5
    // into the last segment, at (10, 5).
    const automation::DragPath path({{0, 0}, {10, 0}, {10, 0}, {10, 10}});
    struct Case {
        float fraction;
        engine::Vector2 point;
    };
    const Case cases[] = {{0, {0, 0}},     {0.25f, {5, 0}},   {0.5f, {10, 0}}, {0.75f, {10, 5}},
                          {1, {10, 10}},   {-1, {0, 0}},      {2, {10, 10}}};
    for (const Case& c : cases) {
        const engine::Vector2 at = path.At(c.fraction);
        EXPECT_NEAR(at.x, c.point.x, 1e-4) << c.fraction;
        EXPECT_NEAR(at.y, c.point.y, 1e-4) << c.fraction;
    }
    // With a total length of 0, dividing by it would give NaN, which EXPECT_NEAR rejects.
    const automation::DragPath still({{3, 4}, {3, 4}});
    EXPECT_NEAR(still.At(0.5f).x, 3, 1e-6);
}

}  // namespace
}  // namespace scenario_test
