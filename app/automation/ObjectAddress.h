#pragma once
// What the NAME argument of the automation protocol names, in one of four forms:
//  - a name, "Startbut": the first object of that name, depth first;
//  - a path, "Startui(Clone)/panel/Startbut": the first object whose path
//    from its root ends with these names;
//  - "FORM#N", "Startui#16": entry N of that form's object list;
//  - "scene#N": entry N of the shown scene entity's object list,
// so that scripts reach objects the way the game's own code does.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace framework {
class Framework;
}

namespace automation {

class ObjectAddress {
public:
    enum class Want {
        Active,  // only objects active in the hierarchy
        Any,     // the first active match, else the first match at all
    };

    // Null, with `error` set, when the address names no object (or none active).
    static engine::GameObject* Resolve(framework::Framework& fw, engine::World& world, std::string_view address,
                                       Want want, std::string& error);
    // The names from the object's root down to it, joined by "/".
    static std::string PathOf(const engine::GameObject& object);
    // Every live object at or under `root` (every object when null), depth
    // first, the inactive ones skipped with their children unless asked for.
    static void ForEach(engine::World& world, engine::GameObject* root, bool includeInactive,
                        const std::function<void(engine::GameObject&)>& visit);
};

}  // namespace automation
