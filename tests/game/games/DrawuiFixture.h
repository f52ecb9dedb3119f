#pragma once
// The drawing screen in the whole game, booted headless to the start screen:
// opens "Drawui" with the chapter's five entries and counts the callbacks.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/games/NewDrawingComponent.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/ui/UIFormFixture.h"

namespace drawui_test {

class DrawuiFixture : public ui_test::UIFormFixture {
protected:
    void SetUp() override { BootGame(); }

    // Opens the screen on `picture` and runs until the picture is there.
    void Open(const std::string& picture) {
        Game::draw_callback onDone = [this](std::vector<std::any>& data) {
            ++callbacks;
            returned = data;
        };
        std::vector<std::any> data{std::any(7), std::any(std::string("frame7")), std::any(onDone),
                                   std::any(static_cast<engine::GameObject*>(nullptr)), std::any(picture)};
        ASSERT_TRUE(OpenAndWait("Drawui", "default", data));
        ASSERT_TRUE(StepUntil([this] { return con() && con()->loaddrawobj; }, 60));
    }
    // Opens and runs until the flight is over and the outline takes the finger.
    void OpenAndFlyIn(const std::string& picture) {
        Open(picture);
        ASSERT_TRUE(StepUntil([this] { return engine() && engine()->Canraw; }, 600));
    }

    static Game::DrawuiCon* con() { return Game::DrawuiCon::Inst.get(); }
    static Game::NewDrawingComponent* engine() { return con() ? con()->_DrawCon.get() : nullptr; }
    static engine::Transform* holder() { return con()->loadobjfather->transform(); }
    // Analytics events sent (by constant name) since the run began.
    static std::vector<std::string> EventsSent();

    int callbacks = 0;
    std::vector<std::any> returned;
};

}  // namespace drawui_test
