#pragma once
// The one way the game opens and closes its screens, by name. A form is made
// through the framework the first time it opens; after that the same instance
// is shown and hidden by running its open and close steps directly, so a
// closed screen keeps its state and its place in its group.
//
//   UIController::init()->openui("Startui", "default", std::any(procedure));
//   UIController::init()->closeui("Loadui", std::string("Loaduidata"));
#include <any>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/OpenUIData.h"

namespace framework {
class UIForm;
}

namespace Game {

class AniCon;

class UIController : public engine::Component {
public:
    STORY_COMPONENT(UIController)
    UIController() = default;

    static constexpr std::string_view CodeCon = "Con";
    static constexpr std::string_view kDefaultGroup = "default";

    // The instance on the UI service's object (added there the first time);
    // null, with an error line, before the start scene exists.
    static UIController* init();

    // Every form ever opened, by serial id; entries are never removed.
    std::map<int, OpenUIData> winList;
    // The home character, registered by the home scene for the main menu.
    engine::WeakRef<AniCon> baozi;

    void openui(std::string_view resname, std::string_view groupname, const std::any& userdata = {});
    // Hides the form if it is there and showing; its close step gets `userdata`.
    void closeui(std::string_view resname, const std::any& userdata = {});
    // Whether the form has been made and is showing now.
    bool IsShowing(std::string_view resname) const;
    // Hides every showing form of group "default" (the curtain and the rest screen stay).
    void closeAllui_default();
    // Records a newly opened form with its controller; a known serial id is left as it is.
    void AddList(framework::UIForm* form);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::WeakRef<UIController> _inst;
};

}  // namespace Game
