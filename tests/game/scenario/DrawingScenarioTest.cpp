// The self-playing player opens every drawing through the driver's `draw`
// and traces it by its dots on the real screen; each calls back once, and the
// screen is closed again for the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/automation/AutoPlayer.h"
#include "app/automation/PlayScript.h"
#include "game/ui/DrawingHost.h"
#include "game/ui/DrawuiCon.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace scenario_test {
namespace {

using DrawingScenario = ScenarioFixture;

TEST_F(DrawingScenario, ThePlayerTracesEveryPictureToItsEndAndEachCallsBackOnce) {
    Launch();
    ReachStartScreen();
    std::vector<std::string> pictures;
    for (const auto& row : Game::DrawuiCon::Pictures()) pictures.push_back(row.picture);
    pictures.push_back("0");  // a tapped object without a picture of its own: the spare one
    Game::DrawingHost& host = Game::DrawingHost::Of(app_->engine());
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        std::FILE* out = std::tmpfile();
        EXPECT_TRUE(automation::AutoPlayer(*driver_, out).Play(automation::DrawingPlayScript(picture)));
        std::fclose(out);
        driver_->StepSeconds(1);
        EXPECT_EQ(host.completions(picture), 1);
        EXPECT_FALSE(HasForm(Ok("state"), "default", "Drawui"));
    }
}

}  // namespace
}  // namespace scenario_test
