#pragma once
// The base of a screen with one live controller that reaches its form's
// objects by their place in the form's object list. The first opening makes
// the controller the screen's instance and takes the list; every later
// opening finds both there. Each screen names its instance as the game has
// always called it (StoryuiCon::init, DrawuiCon::Inst, ...), as a reference
// to Instance.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UIConBase.h"
#include "game/ui/UIGameObjList.h"

namespace Game {

template <class Con>
class ScreenCon : public UIConBase {
public:
    // The live controller: null before the first opening and once its form is gone.
    static inline engine::WeakRef<Con> Instance;
    // The form's object list, taken at the first opening.
    static inline engine::WeakRef<UIGameObjList> UIobj;

protected:
    ScreenCon() = default;

    // True only at the first opening, which makes this controller the instance and takes the form's list.
    bool TakeInstanceOnce() {
        if (Instance) return false;
        Instance = static_cast<Con*>(this);
        UIobj = FormObjectList();
        return true;
    }
    // Entry `index` of the form's object list; null when the list has no such entry.
    static engine::GameObject* ObjAt(int index) { return UIobj ? UIobj->Get_GameObj(index) : nullptr; }
};

}  // namespace Game
