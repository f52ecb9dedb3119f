// Putting an object on a sorting layer by number: a canvas of its own,
// overriding the sorting above, on the layer of that number.
#include <gtest/gtest.h>

#include "engine/render/Canvas.h"
#include "game/story/OrderLayerComponent.h"
#include "tests/framework/LogCapture.h"
#include "tests/game/story/StoryUIScene.h"

namespace story_test {
namespace {

using Game::OrderLayerComponent;

TEST(OrderLayerComponent, ALayerNumberGivesTheObjectACanvasOnThatLayer) {
    StoryUIScene scene;
    // The cases take in both ends of the accepted range, 0 and 10, and some numbers between.
    const std::pair<int, const char*> cases[] = {{3, "UI1"}, {10, "Tips2"}, {0, "Default"}, {1, "Secene"}, {6, "Alert1"}};
    for (auto [index, layer] : cases) {
        // Each case needs a new box, since the component leaves its canvas behind and the check
        // for no canvas would fail on a reused one.
        GameObject* hand = scene.Box("hand", {640, 360});
        ASSERT_EQ(hand->GetComponent<Canvas>(), nullptr);
        auto* order = hand->AddComponent<OrderLayerComponent>();
        order->set_sortingLayerID(index);
        auto* canvas = hand->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr) << index;
        EXPECT_TRUE(canvas->overrideSorting) << index;
        EXPECT_EQ(canvas->sortingLayerName, layer) << index;
        EXPECT_EQ(order->_sortingLayerID, index);
        EXPECT_EQ(order->_sortingLayerName, layer);
        // None of the cases uses 4, so the name has to change here: the first case goes from "UI1"
        // to "UI2", read through the same canvas pointer.
        order->set_sortingLayerID(4);
        EXPECT_EQ(hand->GetComponents<Canvas>().size(), 1u) << "the canvas is reused";
        EXPECT_EQ(canvas->sortingLayerName, "UI2");
    }
}

TEST(OrderLayerComponent, ANumberOutsideTheLayersIsRefused) {
    StoryUIScene scene;
    GameObject* hand = scene.Box("hand", {640, 360});
    auto* order = hand->AddComponent<OrderLayerComponent>();
    // An accepted number comes first, so that a canvas exists to look at below and a refused
    // number has a layer to leave unchanged.
    order->set_sortingLayerID(10);
    framework_test::LogCapture log;
    // These lie one step past each end of 0 to 10.
    for (int index : {11, -1}) {
        order->set_sortingLayerID(index);
        EXPECT_EQ(hand->GetComponent<Canvas>()->sortingLayerName, "Tips2") << index;
        EXPECT_EQ(order->_sortingLayerID, 10) << index;
    }
    // One warning for each refused number.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace story_test
