/*
 * Checks that an object newly created in a headless engine's world is active.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

using namespace engine;

TEST(ObjectModel, Builds) {
    Engine e(std::make_unique<HeadlessBackend>());
    auto* go = e.world().CreateGameObject("a");
    EXPECT_TRUE(go->activeInHierarchy());
}
