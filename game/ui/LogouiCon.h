#pragma once
// The studio's logo screen: its sound plays, the logo animates by itself for
// 16.5 seconds, then the logo procedure moves on to the start screen (which
// closes this screen when it opens).
#include "engine/core/Sequence.h"
#include "game/ui/UIConBase.h"

namespace Game {

class ProcedureLogo;

class LogouiCon : public UIConBase {
public:
    STORY_COMPONENT(LogouiCon)
    LogouiCon() = default;

    static constexpr float kShowSeconds = 16.5f;
    static constexpr int kLogoSoundId = 1181;

    // The form's user data: the procedure that opened it.
    ProcedureLogo* _ProcedureLogo = nullptr;

    void UIOpen(const std::any& userData) override;

private:
    engine::Sequence PlayZentapo();
};

}  // namespace Game
