// Closing the window ends the run unless a close guard is set; a guard is
// asked instead, once per request, and the run goes on until something quits.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace {

TEST(CloseRequest, QuitsWithoutAGuardAndAsksTheGuardWhenThereIsOne) {
    auto backend = std::make_unique<engine::HeadlessBackend>();
    engine::HeadlessBackend& machine = *backend;
    engine::Engine engine(std::move(backend));
    int asked = 0;
    engine.SetCloseGuard([&asked] { ++asked; });
    machine.RequestClose();
    engine.StepFrames(3);
    EXPECT_EQ(asked, 1) << "once for one request";
    EXPECT_FALSE(engine.quitRequested());

    engine.SetCloseGuard(nullptr);
    machine.RequestClose();
    engine.Step();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(asked, 1);
}

}  // namespace
