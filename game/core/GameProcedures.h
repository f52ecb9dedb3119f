#pragma once
// The game's twenty procedures, registered under their names, which are the
// names the Scenes table's Procedure column uses.
namespace framework {
class ProcedureManager;
}

namespace Game {

void AddGameProcedures(framework::ProcedureManager& procedures);

}  // namespace Game
