// The curtain: the last frame frozen, the curtain sliding in from the right in
// 0.6 s, then one of six pictures, or the twinkling snow and the narrator; and
// everything put back when the next scene closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/EntityManager.h"
#include "game/core/GameEntry.h"
#include "game/ui/LoaduiCon.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/UIFormFixture.h"

namespace ui_test {

// The logic of a probe scene entity.
class ProbeScene : public framework::EntityLogic {
public:
    STORY_COMPONENT(ProbeScene)
    ProbeScene() = default;
};
// The scene test below asks for this logic by the string "ProbeScene", not by its type, so the
// class has to be registered.
STORY_REGISTER_COMPONENT(ProbeScene);

}  // namespace ui_test

namespace {

using Game::GameEntry;
using Game::LoaduiCon;

class LoaduiConTest : public ui_test::UIFormFixture {
protected:
    void SetUp() override { BootGame(); }
    // Type 0 is the plain curtain and 1 the narrator's. It is set before the form opens because
    // the opening depends on it. A failed ASSERT here leaves only this helper; the calling test
    // carries on.
    void OpenCurtain(int type) {
        GameEntry::set_loaduiType(type);
        Game::UIController::init()->openui("Loadui", "loading", std::string("Loadui"));
        ASSERT_TRUE(StepUntil([this] { return Visible("Loadui"); }, 5));
    }
    // At 60 frames a second the 0.6 s slide takes 36 frames, and one more is stepped to be past
    // its end. This holds only at that frame length; the slide test below counts its own frames.
    void Arrive() { Step(int(std::ceil(LoaduiCon::kSlideSeconds * 60)) + 1); }
    // The instance pointer is dereferenced unchecked, so the curtain must have been opened first.
    LoaduiCon& curtain() { return *LoaduiCon::inst; }
    engine::GameObject* Obj(int index) { return FormObject("Loadui", index); }
    float CurtainX() { return Obj(LoaduiCon::kCurtain)->transform()->localPosition().x; }
    int PicturesShown() {
        int n = 0;
        // Each active picture adds 1 and each hidden one 0.
        for (int i = 0; i < LoaduiCon::kPictureCount; ++i) n += Obj(LoaduiCon::kFirstPicture + i)->activeSelf();
        return n;
    }
    bool Twinkling() { return Obj(LoaduiCon::kBlink1)->activeSelf() && Obj(LoaduiCon::kBlink2)->activeSelf(); }
    float Alpha(int index) { return Obj(index)->GetComponent<engine::Image>()->color().a; }
};

TEST_F(LoaduiConTest, ThePlainCurtainShowsExactlyOnePictureOnceItHasSlidIn) {
    std::set<int> seen;
    // If the six pictures are equally likely, 24 openings show three or fewer different ones with
    // a chance of at most 20 × (3/6)^24, about one in a million, so the check after the loop is
    // steady despite the randomness.
    for (int opening = 0; opening < 24; ++opening) {
        OpenCurtain(0);
        EXPECT_EQ(PicturesShown(), 0) << "nothing until the curtain is in";
        Arrive();
        EXPECT_EQ(PicturesShown(), 1);
        EXPECT_FALSE(Twinkling());
        EXPECT_FALSE(curtain().xueqiao_ani) << "the plain curtain never loads the narrator";
        seen.insert(curtain().shownPicture());
        Game::UIController::init()->closeui("Loadui", std::string("Loaduidata"));
        // Closing must hide the picture again, or the next opening would not start with none.
        EXPECT_EQ(PicturesShown(), 0);
    }
    EXPECT_GT(seen.size(), 3u) << "the picture is chosen at random";
}

TEST_F(LoaduiConTest, TheNarratorCurtainShowsTheNarratorAndTheSnowAndNeverAPicture) {
    MarkSounds();
    OpenCurtain(1);
    Arrive();
    EXPECT_EQ(PicturesShown(), 0);
    EXPECT_TRUE(Twinkling());
    for (int id : {1049, 1050, 1051}) EXPECT_EQ(PlaysOf("PlotSounds", id), 1) << id;
    EXPECT_EQ(PlaysOf("Sounds", 1038), 1);
    // The narrator may arrive some frames after the curtain is in, so the test waits for it before
    // taking the reference.
    ASSERT_TRUE(StepUntil([this] { return bool(curtain().xueqiao_ani); }, 5));
    engine::SkeletonGraphic& narrator = *curtain().xueqiao_ani;
    EXPECT_EQ(narrator.transform()->parent(), Form("Loadui")->gameObject()->transform());
    const engine::Vector3 at = narrator.transform()->localPosition();
    EXPECT_NEAR(at.x, -90.54f, 1e-3);
    EXPECT_NEAR(at.y, 63.69f, 1e-3);
    EXPECT_FLOAT_EQ(narrator.transform()->localScale().x, 0.6f);
    EXPECT_EQ(narrator.skeleton()->skin()->name(), "duifu");
    EXPECT_EQ(narrator.state()->GetCurrent(0)->animation()->name, "idle4");
    EXPECT_TRUE(narrator.state()->GetCurrent(0)->loop);

    Game::UIController::init()->closeui("Loadui", std::string("Loaduidata"));
    EXPECT_EQ(GameEntry::loaduiType(), 0) << "closing the curtain puts the type back";
    // Closing put the type back to 0, so the narrator has to be asked for again. The reference
    // taken above is still used after the close: the object is hidden and kept, not destroyed, and
    // the last check compares its address.
    OpenCurtain(1);
    EXPECT_FALSE(narrator.gameObject()->activeSelf()) << "hidden until the curtain is in";
    Arrive();
    EXPECT_TRUE(narrator.gameObject()->activeSelf());
    EXPECT_EQ(curtain().xueqiao_ani.get(), &narrator) << "loaded once, shown again";
}

TEST_F(LoaduiConTest, TheSnowTwinklesByFadingOneImageAndThenTheOther) {
    OpenCurtain(1);
    Arrive();
    // Each fade lasts 0.1 s; the first picture is back at once when the second starts.
    Step(3);
    EXPECT_LT(Alpha(LoaduiCon::kBlink1), 1.0f);
    EXPECT_EQ(Alpha(LoaduiCon::kBlink2), 1.0f);
    ASSERT_TRUE(StepUntil([this] { return Alpha(LoaduiCon::kBlink2) < 1.0f; }, 8));
    // The first image is already at full strength in the frame where the second begins to fade: it
    // jumps back rather than fading in.
    EXPECT_EQ(Alpha(LoaduiCon::kBlink1), 1.0f);
    ASSERT_TRUE(StepUntil([this] { return Alpha(LoaduiCon::kBlink1) < 1.0f; }, 8));
    EXPECT_EQ(Alpha(LoaduiCon::kBlink2), 1.0f) << "and round again";
}

TEST_F(LoaduiConTest, TheLastFrameIsFrozenBehindTheCurtain) {
    OpenCurtain(0);
    auto* snapshot = Obj(LoaduiCon::kSnapshot)->GetComponent<engine::Image>();
    ASSERT_TRUE(snapshot->sprite());
    // The snapshot has the size of the whole 1280 by 720 frame, not of a part of it.
    EXPECT_EQ(snapshot->sprite()->rect().width, 1280);
    EXPECT_EQ(snapshot->sprite()->rect().height, 720);
}

TEST_F(LoaduiConTest, TheHiddenCornerTogglesTheDebugWindowAndEachOpeningStartsTheCountAfresh) {
    OpenCurtain(0);
    // Nine taps are one short of the ten that toggle the window. If the count outlived the close,
    // the single tap after reopening would be the tenth and show the window. The later loop starts
    // at 2 because that tap already counts as the first.
    for (int tap = 1; tap <= 9; ++tap) Click(Obj(LoaduiCon::kDebugButton));
    Game::UIController::init()->closeui("Loadui", std::string("Loaduidata"));
    OpenCurtain(0);
    Click(Obj(LoaduiCon::kDebugButton));
    EXPECT_FALSE(fw().debugger().activeWindow()) << "the count began again with this opening";
    for (int tap = 2; tap <= 10; ++tap) Click(Obj(LoaduiCon::kDebugButton));
    EXPECT_TRUE(fw().debugger().activeWindow());
}

TEST_F(LoaduiConTest, TheOldSceneGoesAtOnceBehindTheSnapshotWhenScenesAreToBeCleared) {
    // A prefab with nothing but a name is enough, since only the entity's presence is checked.
    WriteProbe("Scene/probe.prefab", R"({"name": "probe"})");
    fw().entities().ShowEntity(7, "ProbeScene", "Assets/Game/Res/Scene/probe.prefab", "default");
    ASSERT_TRUE(StepUntil([this] { return fw().entities().HasEntity(7); }, 5));
    GameEntry::set_isDelScene(false);
    OpenCurtain(0);
    EXPECT_TRUE(fw().entities().HasEntity(7)) << "kept while scenes are not to be cleared";
    Game::UIController::init()->closeui("Loadui", std::string("Loaduidata"));
    GameEntry::set_isDelScene(true);
    // The old scene is already gone when OpenCurtain returns, without waiting for the slide, since
    // the snapshot stands in for it.
    OpenCurtain(0);
    EXPECT_FALSE(fw().entities().HasEntity(7));
}

class CurtainSlideTest : public LoaduiConTest, public ::testing::WithParamInterface<double> {};

TEST_P(CurtainSlideTest, TheCurtainSlidesFromTheRightEdgeToTheMiddleInSixTenthsOfASecond) {
    // Set after SetUp has booted the game, so only the curtain runs at the length under test.
    SetFrameSeconds(GetParam());
    OpenCurtain(0);
    EXPECT_FLOAT_EQ(CurtainX(), LoaduiCon::kCurtainStartX);
    // Frames needed to cover 0.6 s: 36 at 1/60 s, 6 at 0.1 s and 1 at 1 s. Taking off 0.001 keeps
    // a quotient such as 6.0000001 from being rounded up to 7.
    const int frames = int(std::ceil(LoaduiCon::kSlideSeconds / GetParam() - 1e-3));
    // In the frames before the last the curtain must be strictly between its two ends. With 1 s
    // frames there are none, and the single step below carries it all the way without overshooting
    // the middle.
    for (int k = 1; k < frames; ++k) {
        Step();
        EXPECT_GT(CurtainX(), 0.0f) << "frame " << k;
        EXPECT_LT(CurtainX(), LoaduiCon::kCurtainStartX) << "frame " << k;
    }
    Step();
    EXPECT_FLOAT_EQ(CurtainX(), 0.0f);
    EXPECT_EQ(PicturesShown(), 1);
    Game::UIController::init()->closeui("Loadui", std::string("Loaduidata"));
    // Closing moves the curtain back to the right edge, ready for the next opening.
    EXPECT_FLOAT_EQ(CurtainX(), LoaduiCon::kCurtainStartX);
}

// A normal frame, a slow one, and one longer than the whole slide.
INSTANTIATE_TEST_SUITE_P(FrameLengths, CurtainSlideTest, ::testing::Values(1.0 / 60, 0.1, 1.0));

}  // namespace
