/*
 * Steps the real game to a known screen, then finds its forms by name so that tests can inspect
 * and press them. BootGame builds on BootToLogo, and one of the two has to run before forms are
 * opened or looked up. Form is the shared lookup: Visible, FormObject and OpenAndWait all go
 * through it and take null to mean the form is not there.
 */
#include "tests/game/ui/UIFormFixture.h"

#include <filesystem>

#include "engine/ui/Button.h"
#include "framework/resource/ResourceLoader.h"
#include "game/core/AssetUtility.h"
#include "game/core/ProcedureLogo.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameObjList.h"

namespace ui_test {

void UIFormFixture::BootToLogo(const std::string& lang) {
    Game::GameApp::Options options;
    options.lang = lang;
    Boot(options);
    // The roots are replaced before the first StepUntil, so what loads during those steps comes
    // from these three folders.
    framework::AssetRoots& roots = fw().resources().roots();
    roots.Clear();
    roots.Add(STORY_SOURCE_ASSETS);
    roots.Add(STORY_GENERATED_ASSETS);
    roots.Add(probes_.path());
    ASSERT_TRUE(StepUntil([this] { return procedure() == "ProcedureLogo"; })) << procedure();
}

void UIFormFixture::BootGame(const std::string& lang) {
    BootToLogo(lang);
    // Needs the logo procedure to be running, which BootToLogo has waited for.
    fw().procedures().Get<Game::ProcedureLogo>()->gotoStart();
    ASSERT_TRUE(StepUntil([this] { return Visible("Startui"); }));
}

void UIFormFixture::WriteProbe(const std::string& relative, const std::string& text) {
    const auto file = probes_.path() / "Game/Res" / relative;
    std::filesystem::create_directories(file.parent_path());
    framework_test::WriteFile(file, text);
}

framework::UIForm* UIFormFixture::Form(const std::string& name) {
    return fw().ui().GetUIForm(Game::AssetUtility::GetUIFormAsset(name));
}

bool UIFormFixture::Visible(const std::string& name) {
    // False both for a form never made and for one made but hidden.
    framework::UIForm* form = Form(name);
    return form && form->visible();
}

engine::GameObject* UIFormFixture::FormObject(const std::string& name, int index) {
    framework::UIForm* form = Form(name);
    // Null when the form is missing, when its logic is not an object list, or when the index is
    // outside the list.
    auto* list = form ? dynamic_cast<Game::UIGameObjList*>(form->logic()) : nullptr;
    return list ? list->Get_GameObj(index) : nullptr;
}

bool UIFormFixture::OpenAndWait(const std::string& name, const std::string& group, const std::any& userData) {
    Game::UIController::init()->openui(name, group, userData);
    // Waits for the form to exist, not to be visible, so one made earlier satisfies it.
    return StepUntil([this, &name] { return Form(name) != nullptr; }, 10);
}

void UIFormFixture::Click(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    auto* button = obj->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << obj->name() << " has no button";
    // Fires the handler directly with no hit test, so a button covered by another screen still
    // responds.
    button->onClick.Invoke();
}

int UIFormFixture::PlaysOf(const std::string& table, int id) const {
    int n = 0;
    // Table and id must both match, since ids are counted per table.
    for (const Game::SoundPlay& play : Game::SoundPlayLog::Since(soundMark_)) n += play.table == table && play.id == id;
    return n;
}

}  // namespace ui_test
