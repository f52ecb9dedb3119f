#pragma once
// What a fired event carries. An event is named by the class of its arguments,
// so the framework's events and the game's own never share an id by accident.
#include <typeindex>
#include <typeinfo>

namespace framework {

class GameEventArgs {
public:
    virtual ~GameEventArgs() = default;
};

using EventId = std::type_index;

template <class T>
EventId EventIdOf() {
    return std::type_index(typeid(T));
}

inline EventId EventIdOf(const GameEventArgs& e) { return std::type_index(typeid(e)); }

}  // namespace framework
