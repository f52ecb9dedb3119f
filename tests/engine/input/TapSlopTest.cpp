// A child's wobbling finger: a press and release within the tap slop is a tap
// on whatever took the press, even when drag events fired on the way; a drag
// beyond the slop stays a drag and is no tap, even when it comes back.
#include <algorithm>

#include "engine/ui/Button.h"
#include "tests/engine/input/PointerScene.h"

namespace inputtest {
namespace {

// Drags anything dropped on it, like a scrolling board under its buttons.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    STORY_COMPONENT(DragProbe)
    DragProbe() = default;
    void OnBeginDrag(PointerEventData&) override { ++begun; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { ++ended; }
    int begun = 0;
    int ended = 0;
};

class TapSlop : public PointerScene {
protected:
    ~TapSlop() override {
        Screen::SetSize(1280, 720);
        Screen::SetDpi(0);
    }
    // The screen's centre, where the test objects lie.
    static Vector2 Centre() { return {Screen::width() / 2.0f, Screen::height() / 2.0f}; }
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

struct Drift {
    int height;  // screen lines, 16:9
    float by;    // pixels between press and release
    bool tap;
};

// 4, 8, 15 and 25 pixels at 720 lines, and the same share of a 1080-line screen.
const Drift kDrifts[] = {
    {720, 4, true},   {720, 8, true},     {720, 15, true},    {720, 25, false},
    {1080, 6, true},  {1080, 12, true},   {1080, 22.5f, true}, {1080, 37.5f, false},
};

TEST_F(TapSlop, AWobblingTapOnAnObjectThatListensForDragsIsStillATap) {
    LogAll(WorldBox("prop", {0, 0, 0}, {5, 5}));
    for (const Drift& d : kDrifts) {
        Screen::SetSize(d.height * 16 / 9, d.height);
        log.clear();
        const Vector2 press = Centre();
        DragAlong({press, press + Vector2{d.by * 0.6f, d.by * 0.8f}});
        EXPECT_EQ(Count("prop click"), d.tap ? 1 : 0) << d.by << " px at " << d.height;
        EXPECT_EQ(Count("prop drop"), d.tap ? 0 : 1) << "a tap is no drop; " << d.by << " px at " << d.height;
        EXPECT_EQ(Count("prop end drag"), Count("prop begin drag")) << "a begun drag always ends";
    }
}

TEST_F(TapSlop, AButtonOnADraggingBoardKeepsAWobblingTapAndLetsGoOfARealDrag) {
    GameObject* board = UIRect("board", {640, 360}, {600, 400});
    auto* drags = board->AddComponent<DragProbe>();
    GameObject* go = UIRect("button", {0, 0}, {200, 120}, board->transform());
    int clicks = 0;
    go->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    engine.Step();
    for (const Drift& d : kDrifts) {
        Screen::SetSize(d.height * 16 / 9, d.height);
        canvas->FitToView();
        clicks = 0;
        const Vector2 press = Centre();
        DragAlong({press, press + Vector2{d.by, 0}});
        EXPECT_EQ(clicks, d.tap ? 1 : 0) << d.by << " px at " << d.height;
    }
    EXPECT_GT(drags->begun, 0) << "the board dragged on the way";
    EXPECT_EQ(drags->ended, drags->begun);
}

TEST_F(TapSlop, ADragThatLeftTheSlopIsNoTapEvenWhenItComesBack) {
    LogAll(WorldBox("arrow", {0, 0, 0}, {5, 5}));
    DragAlong({{640, 360}, {700, 360}, {645, 360}});
    EXPECT_EQ(Count("arrow click"), 0);
    EXPECT_EQ(Count("arrow begin drag"), 1);
    EXPECT_EQ(Count("arrow end drag"), 1);
}

TEST_F(TapSlop, AKnownDensityGivesTheSlopInMillimetres) {
    LogAll(WorldBox("prop", {0, 0, 0}, {5, 5}));
    Screen::SetDpi(254);  // ten pixels to the millimetre: a 30-pixel slop
    EXPECT_FLOAT_EQ(EventSystem::TapSlopPixels(), 30);
    struct Case {
        float by;
        bool tap;
    };
    for (const Case c : {Case{25, true}, Case{29, true}, Case{35, false}}) {
        log.clear();
        DragAlong({{640, 360}, {640 + c.by, 360}});
        EXPECT_EQ(Count("prop click"), c.tap ? 1 : 0) << c.by << " px at 254 dpi";
    }
}

}  // namespace
}  // namespace inputtest
