/*
 * Gives a dot's stored kind as a checked number and lists its fields for reflection.
 */
#include "game/games/DrawPoint.h"

#include "engine/core/ComponentRegistry.h"

namespace Game {

STORY_REGISTER_COMPONENT(DrawPoint);

int DrawPoint::Type() const {
    // A stored 3 gives -1, which makes both isAnchor and isPathDot false.
    const int stored = static_cast<int>(m_type);
    return stored >= 0 && stored <= 2 ? stored : -1;
}

void DrawPoint::Reflect(engine::FieldVisitor& v) {
    v.Field("m_type", m_type);
    v.Field("Father_Listindex", Father_Listindex);
    v.Field("Listindex", Listindex);
    v.Field("hasLine", hasLine);
    v.Field("hasdraw", hasdraw);
    v.Field("haslinstart", haslinstart);
    v.Field("haslinend", haslinend);
}

}  // namespace Game
