// The 21 drawing pictures: each loads, holds what the drawing screen takes
// from it, lays its dots as the tracing engine needs them, and can be traced
// to the end by a finger that follows its dots.
#include <gtest/gtest.h>

#include "tests/framework/LogCapture.h"
#include "tests/game/games/DrawingStage.h"

namespace drawing_test {
namespace {

// The dots of every outline of a picture shown on the stage, in order.
std::vector<std::vector<DrawPoint*>> Outlines(GameObject& picture) {
    // The third child of a picture is its point list; a child of that list is one outline, and the
    // outline's children are its dots in tracing order. A dot without a DrawPoint goes in as null,
    // so the indices still match the hierarchy.
    std::vector<std::vector<DrawPoint*>> out;
    Transform* list = picture.transform()->GetChild(2);
    for (int f = 0; f < list->childCount(); ++f) {
        out.emplace_back();
        Transform* outline = list->GetChild(f);
        for (int j = 0; j < outline->childCount(); ++j)
            out.back().push_back(outline->GetChild(j)->gameObject()->GetComponent<DrawPoint>());
    }
    return out;
}

// An Image without a sprite does not count, so a picture that failed to attach is told apart from
// one that is there.
bool HasPicture(const Transform* t) {
    const auto* image = t->gameObject()->GetComponent<Image>();
    return image && image->sprite();
}

TEST(DrawTemplates, EveryPictureHoldsAColourPictureAnOutlinePictureAndAPointList) {
    DrawingStage stage;
    for (const std::string& name : TemplateNames()) {
        std::string error;
        GameObject* original = stage.ReadTemplate(name, error);
        ASSERT_NE(original, nullptr) << name << ": " << error;
        EXPECT_EQ(original->name(), name);
        Transform* t = original->transform();
        // Stops the test here on a wrong count, because the GetChild calls below rely on children
        // 0, 1 and 2.
        ASSERT_EQ(t->childCount(), 3) << name;
        EXPECT_TRUE(HasPicture(t->GetChild(0))) << name << ": the finished picture";
        EXPECT_TRUE(HasPicture(t->GetChild(1))) << name << ": the outline picture";
        ASSERT_GE(t->GetChild(1)->childCount(), 1) << name << ": the outline picture's child 0, hidden on load";
        EXPECT_GE(t->GetChild(2)->childCount(), 1) << name << ": outlines";
    }
}

// The rules the tracing engine relies on, for one outline.
void CheckOutline(const std::vector<DrawPoint*>& dots, float captureRadius, const std::string& where) {
    // An ASSERT in this helper leaves only the helper, so the caller still goes on to the next
    // outline.
    const int n = int(dots.size());
    ASSERT_GT(n, 0) << where << ": an outline without dots";
    std::vector<int> anchors;
    for (int j = 0; j < n; ++j) {
        ASSERT_NE(dots[size_t(j)], nullptr) << where << " dot " << j << " has no DrawPoint";
        const int type = dots[size_t(j)]->Type();
        EXPECT_TRUE(type >= 0 && type <= 2) << where << " dot " << j;
        EXPECT_TRUE(HasPicture(dots[size_t(j)]->transform())) << where << " dot " << j << " has no picture";
        if (type == 0) anchors.push_back(j);
        const Vector3 here = dots[size_t(j)]->transform()->position();
        // The index wraps, since an outline is a closed loop: with 12 dots, dot 11 is measured
        // against dot 0. Depth is left out of the distance.
        const Vector3 next = dots[size_t((j + 1) % n)]->transform()->position();
        EXPECT_LT(Vector2::Distance(here.xy(), next.xy()), captureRadius)
            << where << ": dots " << j << " and " << (j + 1) % n << " lie further apart than the capture radius";
    }
    ASSERT_FALSE(anchors.empty()) << where;
    EXPECT_EQ(anchors.front(), 0) << where << ": dot 0 must be an anchor";
    for (size_t k = 1; k < anchors.size(); ++k) {
        // The span counts steps, not dots between: anchors 4 and 8 are 4 apart with path dots 5, 6
        // and 7 between them. A span of 2 is therefore the least that leaves one path dot.
        const int span = anchors[k] - anchors[k - 1];
        EXPECT_LE(span, NewDrawingComponent::kStretchSpan) << where << ": anchors " << anchors[k - 1] << " and " << anchors[k];
        EXPECT_GE(span, 2) << where << ": no path dot between anchors " << anchors[k - 1] << " and " << anchors[k];
    }
    const int last = anchors.back();
    // The closing stretch runs from the last anchor round to dot 0. With 12 dots and the last
    // anchor at 8 it is 4 steps long and holds path dots 9, 10 and 11.
    EXPECT_LE(n - last, NewDrawingComponent::kStretchSpan) << where << ": the last anchor is too far from the end";
    EXPECT_GE(n - last, 2) << where << ": no path dot in the closing stretch";
    // A stroke over the closing stretch holds dot 0 and the last anchor; only
    // further apart than the span are they taken as the closing stretch.
    EXPECT_GT(last, NewDrawingComponent::kStretchSpan) << where << ": the closing stretch cannot be told from the first";
}

TEST(DrawTemplates, EveryOutlineLaysItsDotsAsTheTracingEngineNeeds) {
    DrawingStage stage;
    for (const std::string& name : TemplateNames()) {
        GameObject* picture = stage.ShowPicture(name);
        ASSERT_NE(picture, nullptr) << name;
        const auto outlines = Outlines(*picture);
        for (size_t k = 0; k < outlines.size(); ++k)
            CheckOutline(outlines[k], stage.drawing->Dis, name + " outline " + std::to_string(k));
        // The picture is removed at once, so the next one is shown without this one still in the
        // world.
        stage.world().DestroyImmediate(picture);
    }
}

TEST(DrawTemplates, DotsAreSizedAsTheDrawingScreenSizesThem) {
    DrawingStage stage;
    for (const std::string& name : TemplateNames()) {
        GameObject* picture = stage.ShowPicture(name);
        ASSERT_NE(picture, nullptr) << name;
        for (const auto& dots : Outlines(*picture))
            for (size_t j = 0; j < dots.size(); ++j) {
                // An anchor is 30 wherever it stands. A path dot goes by its index in the whole
                // outline, anchors counted: dot 3 gets 11 and dot 4 gets 7.2.
                const float expected = dots[j]->Type() == 0 ? 30 : j % 2 == 1 ? 11 : 7.2f;
                const Vector2 size = static_cast<RectTransform*>(dots[j]->transform())->sizeDelta;
                EXPECT_NEAR(size.x, expected, 1e-3f) << name << " dot " << j;
                EXPECT_NEAR(size.y, expected, 1e-3f) << name << " dot " << j;
            }
        stage.world().DestroyImmediate(picture);
    }
}

TEST(DrawTemplates, AFingerFollowingTheDotsTracesEveryPictureToTheEnd) {
    // The same trace is run with short, long and very long frames, so finishing must not depend on
    // the frame rate.
    for (const double frame : {1.0 / 60, 0.1, 1.0}) {
        for (const std::string& name : TemplateNames()) {
            // A new stage for each picture and frame length keeps pieces and progress from one run
            // out of the next.
            DrawingStage stage(frame);
            ASSERT_NE(stage.ShowPicture(name), nullptr) << name;
            int finished = 0;
            stage.drawing->set_Event_Finsh([&finished] { ++finished; });
            ASSERT_TRUE(stage.StartAndWait()) << name;
            int dots = 0;
            const int outlines = int(stage.drawing->PointList.size());
            for (int k = 0; k < outlines; ++k) {
                // The next outline may take some frames to open, so the finger waits until the
                // component has moved on to outline k and its parent object is active.
                ASSERT_TRUE(stage.StepUntil([&] {
                    return stage.drawing->Father_index == k && stage.drawing->_FatherList[size_t(k)]->activeSelf();
                })) << name << " outline " << k;
                stage.TraceOutline();
                dots += stage.DotCount(k);
                for (int j = 0; j < stage.DotCount(k); ++j)
                    EXPECT_TRUE(stage.Dot(k, j).hasLine) << name << " outline " << k << " dot " << j;
            }
            // Checked after the last outline: a count of 0 means the end was not reached, 2 that
            // it was announced twice.
            EXPECT_EQ(finished, 1) << name << ", frames of " << frame << " s";
            // A closed loop has as many joins as dots, the last one leading back to dot 0, and the
            // list keeps the pieces of earlier outlines. Outlines of 12 and 20 dots would give 32
            // pieces.
            EXPECT_EQ(int(stage.drawing->lineList.size()), dots) << name << ": one piece from every dot";
        }
    }
}

}  // namespace
}  // namespace drawing_test
