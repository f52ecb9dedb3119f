#pragma once
// One dot of a picture's outline, as the tracing engine sees it: whether it is
// a big anchor dot (where a stroke may begin and a stretch ends) or a small
// path dot, where it sits in its outline, and what has been drawn through it.
#include "engine/core/Component.h"

namespace Game {

enum class PointType { Big = 0, Small = 1, MinSmall = 2 };

class DrawPoint : public engine::Component {
public:
    STORY_COMPONENT(DrawPoint)
    DrawPoint() = default;

    // Set in the picture template; Small and MinSmall differ only in size.
    PointType m_type = PointType::Big;
    int Father_Listindex = 0;  // the outline's child index under the point list
    int Listindex = 0;         // this dot's child index within its outline
    bool hasLine = false;      // lies on a stretch the finger has walked
    int hasdraw = 0;           // times a stretch starting at or passing this dot was drawn
    bool haslinstart = false;  // a permanent line starts here
    bool haslinend = false;    // a permanent line ends here

    // 0 anchor, 1 or 2 path dot, -1 for any other stored value.
    int Type() const;
    bool isAnchor() const { return Type() == 0; }
    bool isPathDot() const { return Type() > 0; }
    // Lines go both in and out: no stroke may collect it any more.
    bool usedUp() const { return haslinstart && haslinend; }

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Game
