/*
 * Starts the logo's sound and a timed sequence, and hands control back to the procedure passed in
 * as user data.
 */
#include "game/ui/LogouiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/core/GameSound.h"
#include "game/core/ProcedureLogo.h"

namespace Game {

STORY_REGISTER_COMPONENT(LogouiCon);

void LogouiCon::UIOpen(const std::any& userData) {
    // The user data must hold exactly a ProcedureLogo*; for another type this pointer form of
    // any_cast gives null instead of throwing.
    const auto* procedure = std::any_cast<ProcedureLogo*>(&userData);
    _ProcedureLogo = procedure ? *procedure : nullptr;
    if (!_ProcedureLogo) engine::Log::Warning("Logoui was opened without the logo procedure; it will not move on.");
    GameSound::Play(kLogoSoundId);
    StartSequence(PlayZentapo());
}

engine::Sequence LogouiCon::PlayZentapo() {
    co_await engine::Wait(kShowSeconds);
    if (_ProcedureLogo) _ProcedureLogo->gotoStart();
}

}  // namespace Game
