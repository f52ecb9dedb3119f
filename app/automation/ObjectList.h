#pragma once
// The object list of a form or a scene: the position-indexed list of objects
// that the game's scripts address by number. It is the "gameobjs" field of a
// component on the form's or scene's root object, read through the
// component's reflected fields so that any component holding such a list
// serves.
#include <vector>

namespace engine {
class GameObject;
}

namespace automation {

class ObjectList {
public:
    static constexpr const char* kFieldName = "gameobjs";

    // The list of the first component of `root` that has one; empty when none
    // does. Destroyed entries read as null.
    static std::vector<engine::GameObject*> Of(const engine::GameObject& root);
};

}  // namespace automation
