#include "game/ui/StoryuiCon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Texture.h"

namespace Game {

STORY_REGISTER_COMPONENT(StoryuiCon);

void StoryuiCon::UIOpen(const std::any&) { init = this; }
void StoryuiCon::UIClose(bool, const std::any&) {}
void StoryuiCon::show_right_but(bool, bool) {}
void StoryuiCon::showlastandnextbut(bool state, bool showani) {}
void StoryuiCon::showlastandnextbut(bool state) { showlastandnextbut(state, false); }
void StoryuiCon::Set_butAni(bool) {}
void StoryuiCon::showorhidenAgame_but(bool) {}
void StoryuiCon::showorHideBut(bool) {}
void StoryuiCon::Show_fgamenums(int, bool) {}
void StoryuiCon::Show_DrawlineTips(bool, float, float) {}
void StoryuiCon::show_agame_obj(std::shared_ptr<engine::Texture>) {}

}  // namespace Game
