// A dot's type as the engine reads it: the three kinds stored in a picture,
// and anything else read as no kind at all.
#include <gtest/gtest.h>

#include "game/games/DrawPoint.h"

namespace {

class TypedDrawPoint : public Game::DrawPoint {
public:
    explicit TypedDrawPoint(int stored) { m_type = static_cast<Game::PointType>(stored); }
};

TEST(DrawPoint, TypeIsTheStoredKindOrMinusOne) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}, {100, -1}};
    for (auto [stored, type] : cases) {
        const TypedDrawPoint dot(stored);
        EXPECT_EQ(dot.Type(), type) << "stored " << stored;
        EXPECT_EQ(dot.isAnchor(), type == 0) << "stored " << stored;
        EXPECT_EQ(dot.isPathDot(), type > 0) << "stored " << stored;
    }
}

TEST(DrawPoint, ANewDotIsAnAnchorWithNothingDrawn) {
    const Game::DrawPoint dot;
    EXPECT_EQ(dot.Type(), 0);
    EXPECT_FALSE(dot.hasLine || dot.haslinstart || dot.haslinend);
    EXPECT_EQ(dot.hasdraw, 0);
}

}  // namespace
