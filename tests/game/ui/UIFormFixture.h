#pragma once
// The game booted headless on its own tables, dictionaries and screens (with
// a folder of small probe screens after them), run to the start screen, and
// helpers to reach the forms the UI controller opened.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/ui/UIForm.h"
#include "game/core/SoundPlayLog.h"
#include "tests/framework/TempFolder.h"
#include "tests/game/core/GameAppFixture.h"

namespace ui_test {

class UIFormFixture : public game_test::GameAppFixture {
protected:
    // A fresh launch in `lang` ("en-US", "zh-CN") on the same settings as any
    // before it, run to the logo.
    void BootToLogo(const std::string& lang = "en-US");
    // The same, the logo's time cut short, run to the start screen.
    void BootGame(const std::string& lang = "en-US");
    // Writes `text` at "Assets/Game/Res/<relative>" of the probe folder.
    void WriteProbe(const std::string& relative, const std::string& text);

    // The form opened by `name` ("Startui"), or null.
    framework::UIForm* Form(const std::string& name);
    bool Visible(const std::string& name);
    // Entry `index` of the form's object list.
    engine::GameObject* FormObject(const std::string& name, int index);
    // Opens through the UI controller and runs until the form is there; false if it never comes.
    bool OpenAndWait(const std::string& name, const std::string& group, const std::any& userData = {});
    // Taps an object's button as the event system does on a click.
    static void Click(engine::GameObject* obj);

    // Sounds asked for by id since the mark.
    void MarkSounds() { soundMark_ = Game::SoundPlayLog::count(); }
    int PlaysOf(const std::string& table, int id) const;

private:
    framework_test::TempFolder probes_;
    size_t soundMark_ = 0;
};

}  // namespace ui_test
