/*
 * Registers the fixed procedures one by one and builds the scene procedures from tables, so a new
 * chapter in Chapter::All() gets its two without a change here.
 */
#include "game/core/GameProcedures.h"

#include "framework/procedure/ProcedureManager.h"
#include "game/core/Chapters.h"
#include "game/core/ProcedureChangeScene.h"
#include "game/core/ProcedureLaunch.h"
#include "game/core/ProcedureLoad.h"
#include "game/core/ProcedureLogo.h"
#include "game/core/ProcedureRest.h"
#include "game/core/ProcedureStart.h"
#include "game/core/SceneProcedure.h"

namespace Game {
namespace {

// The home rooms belong to no chapter; they are shown as the chapters' scenes are.
constexpr ChapterScene kHomeRooms[] = {
    {SceneIds::kHomeRoom, "scenemain", "Scene_Main", "Procedure_Main", 3},
    {SceneIds::kHomeRoom2, "scenemain_c", "Scene_Main_C", "Procedure_Main_C", 3},
};

// Scenes share one class and differ only in the registered name, the entity id and the entity
// name, which are copied into strings here.
void AddSceneProcedure(framework::ProcedureManager& procedures, const ChapterScene& scene) {
    procedures.Add<SceneProcedure>(std::string(scene.procedure), scene.entityId, std::string(scene.entity));
}

}  // namespace

// The names are looked up as text, so renaming one here breaks whatever asks for it, such as
// GameApp::kEntranceProcedure. Six chapters would give 6 + 12 + 2 = 20 procedures.
void AddGameProcedures(framework::ProcedureManager& procedures) {
    procedures.Add<ProcedureLaunch>("ProcedureLaunch");
    procedures.Add<ProcedureLoad>("ProcedureLoad");
    procedures.Add<ProcedureLogo>("ProcedureLogo");
    procedures.Add<ProcedureStart>("ProcedureStart");
    procedures.Add<ProcedureChangeScene>("ProcedureChangeScene");
    procedures.Add<ProcedureRest>("ProcedureRest");
    for (const Chapter& chapter : Chapter::All()) {
        AddSceneProcedure(procedures, chapter.story);
        AddSceneProcedure(procedures, chapter.game);
    }
    for (const ChapterScene& room : kHomeRooms) AddSceneProcedure(procedures, room);
}

}  // namespace Game
