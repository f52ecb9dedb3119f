/*
 * Makes the start screen the current scene, with the chapter states reset, the curtain taken down
 * and the play-time check started, then watches for scene requests each frame.
 */
#include "game/core/ProcedureStart.h"

#include <string>

#include "game/core/GameEntry.h"
#include "game/core/SettingCon.h"
#include "game/ui/DamagedFilesScreen.h"
#include "game/ui/UIController.h"
#include "game/wellbeing/CheckPlayTimes.h"

namespace Game {

void ProcedureStart::OnEnter(framework::ProcedureManager&) {
    // Set here rather than by Enter: the logo and the fallbacks come here without handing on an
    // id.
    GameEntry::set_NowSceneId(kSceneId);
    GameEntry::set_ChangeSceneId(kSceneId);
    SettingCon::init()->ResetStoryState();
    // Without the start screen there is no way into the story.
    ReactToFormFailure("Startui", [] {
        UIController::init()->closeui("Logoui", std::string("Logoui"));
        DamagedFilesScreen::Show();
    });
    UIController::init()->openui("Startui", "default", this);
    UIController::init()->closeui("Loadui", std::string("Loaduidata"));
    GameEntry::PlayTimes()->StartCheck();
}

void ProcedureStart::OnUpdate(framework::ProcedureManager& owner, float, float) { CheckState(owner); }

}  // namespace Game
