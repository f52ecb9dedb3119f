#pragma once
// What the UI controller remembers of a form it has opened: the form's serial
// id and the screen controller that drives it.
#include "engine/core/Object.h"

namespace Game {

class UIConBase;

struct OpenUIData {
    int _id = 0;
    engine::WeakRef<UIConBase> _type;
};

}  // namespace Game
