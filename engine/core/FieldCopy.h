#pragma once
// Copies the reflected fields of one component onto another of the same type:
// one visitor reads the original's fields in the order its Reflect lists them,
// another hands them to the copy's Reflect in the same order, so a field is
// copied exactly when a prefab can name it. Object references are copied as
// they are; Instantiate points those into the copied tree at the copies.

namespace engine {

class Component;

// `copy` should be freshly made: its Reflect then lists what the original's
// does. A field out of step is logged, and the copy keeps its own from there.
void CopyReflectedFields(Component& original, Component& copy);

}  // namespace engine
