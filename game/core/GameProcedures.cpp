#include "game/core/GameProcedures.h"

#include <array>

#include "framework/procedure/ProcedureManager.h"
#include "game/core/ProcedureChangeScene.h"
#include "game/core/ProcedureLaunch.h"
#include "game/core/ProcedureLoad.h"
#include "game/core/ProcedureLogo.h"
#include "game/core/ProcedureRest.h"
#include "game/core/ProcedureStart.h"
#include "game/core/SceneProcedure.h"

namespace Game {
namespace {

struct SceneProcedureEntry {
    std::string_view name;
    int entityId;
    std::string_view assetName;
};

// Entity ids are shared between scenes: every change hides all entities first.
constexpr std::array<SceneProcedureEntry, 12> kSceneProcedures{{
    {"Procedure_Story_A", 3, "scene_a"},
    {"Procedure_Story_Agame", 3, "scene_agame"},
    {"Procedure_Story_B", 3, "scene_b"},
    {"Procedure_Story_Bgame", 4, "scene_bgame"},
    {"Procedure_Story_C", 5, "scene_c"},
    {"Procedure_Story_Cgame", 6, "scene_cgame"},
    {"Procedure_Story_D", 6, "scene_d"},
    {"Procedure_Story_Dgame", 6, "scene_dgame"},
    {"Procedure_Story_E", 6, "scene_e"},
    {"Procedure_Story_Egame", 6, "scene_egame"},
    {"Procedure_Story_F", 6, "scene_f"},
    {"Procedure_Story_Fgame", 6, "scene_fgame"},
}};

}  // namespace

void AddGameProcedures(framework::ProcedureManager& procedures) {
    procedures.Add<ProcedureLaunch>("ProcedureLaunch");
    procedures.Add<ProcedureLoad>("ProcedureLoad");
    procedures.Add<ProcedureLogo>("ProcedureLogo");
    procedures.Add<ProcedureStart>("ProcedureStart");
    procedures.Add<ProcedureChangeScene>("ProcedureChangeScene");
    procedures.Add<ProcedureRest>("ProcedureRest");
    for (const SceneProcedureEntry& e : kSceneProcedures) {
        procedures.Add<SceneProcedure>(std::string(e.name), e.entityId, std::string(e.assetName));
    }
}

}  // namespace Game
