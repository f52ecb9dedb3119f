/*
 * Checks two fades that change a skeleton's opacity frame by frame and switch its object off once
 * it has vanished. The first only fades out and then restores full opacity; the second fades in or
 * out over a given number of seconds and stays transparent after hiding. Looping over several
 * frame lengths shows that the timing holds for coarse frames too.
 */
#include <gtest/gtest.h>

#include "game/story/AniAlpha.h"
#include "game/story/AniAlphaShow.h"
#include "tests/game/story/StoryWorldScene.h"

namespace {

using story_test::StoryWorldScene;

TEST(AniAlpha, VanishesFromTheGivenOpacityAndComesBackOpaqueNextTime) {
    for (double frame : story_test::kFrameLengths) {
        StoryWorldScene scene(frame);
        engine::SkeletonAnimation* bao = scene.Character("bao");
        bao->set_color({0.5f, 0.6f, 0.7f, 1});
        auto* fade = bao->gameObject()->AddComponent<Game::AniAlpha>();
        scene.engine().Step();
        fade->SetAlpha(0.2f);
        float lowest = 1;
        // Stays negative if the object is never hidden, which the check for a positive time after
        // the loop catches.
        double hiddenAt = -1;
        const double start = engine::Time::time();
        while (engine::Time::time() - start < 1.5) {
            scene.engine().Step();
            if (!bao->gameObject()->activeSelf()) {
                hiddenAt = engine::Time::time() - start;
                break;
            }
            EXPECT_LE(bao->color().a, 0.2f) << frame;
            EXPECT_FLOAT_EQ(bao->color().r, 0.5f) << "the tint is kept while fading";
            lowest = std::min(lowest, bao->color().a);
        }
        EXPECT_GT(hiddenAt, 0) << frame;
        // An opacity of 0.2 may take 0.2 s to vanish, plus one frame because hiding happens on a
        // frame boundary: with 0.1 s frames, 0.3 s at most.
        EXPECT_LE(hiddenAt, 0.2 + frame + 1e-6) << frame;
        EXPECT_FLOAT_EQ(bao->color().a, 1) << "full opacity for the next appearance";
        EXPECT_FALSE(fade->state);
    }
}

TEST(AniAlpha, AnAlphaAboveOneHidesAtOnceWithoutAFade) {
    StoryWorldScene scene;
    engine::SkeletonAnimation* bao = scene.Character("bao");
    auto* fade = bao->gameObject()->AddComponent<Game::AniAlpha>();
    scene.engine().Step();
    fade->SetAlpha(2);
    scene.engine().Step();
    EXPECT_FALSE(bao->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bao->color().a, 1);
}

TEST(AniAlpha, EndsAtOnceWhenTheSkeletonIsGone) {
    StoryWorldScene scene;
    engine::SkeletonAnimation* bao = scene.Character("bao");
    auto* fade = bao->gameObject()->AddComponent<Game::AniAlpha>();
    scene.engine().Step();
    fade->SetAlpha(0.2f);
    // Only the skeleton component is destroyed; its object and the fade live on, and the fade must
    // still finish and hide the object. Two frames leave room for the removal and for the fade to
    // notice it.
    scene.world().Destroy(bao);
    scene.engine().Step();
    scene.engine().Step();
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FALSE(fade->state);
}

TEST(AniAlphaShow, FadesInToFullyOpaqueAndOutToHiddenAtEveryFrameLength) {
    for (double frame : story_test::kFrameLengths) {
        StoryWorldScene scene(frame);
        engine::SkeletonAnimation* yang = scene.Character("yang");
        // The object starts inactive, so asking for the fade must itself switch it on, already
        // transparent, or it would flash at full opacity.
        yang->gameObject()->SetActive(false);
        auto* fade = yang->gameObject()->AddComponent<Game::AniAlphaShow>();
        fade->SetAlpha_show(2);
        EXPECT_TRUE(yang->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(yang->color().a, 0) << "transparent at once";
        scene.StepFor(1);
        // Halfway through the 2 s fade the opacity must lie strictly between the ends. The wide
        // band does not pin the curve, and frames of a second or more are too coarse to check.
        if (frame < 1) {
            EXPECT_GT(yang->color().a, 0.05f) << frame;
            EXPECT_LT(yang->color().a, 0.95f) << frame;
        }
        scene.StepFor(1);
        // One extra frame allows for a fade that completes just after its nominal time through
        // rounding.
        scene.engine().Step();
        EXPECT_FALSE(fade->state) << frame;
        EXPECT_FLOAT_EQ(yang->color().a, 1) << frame;
        EXPECT_FLOAT_EQ(yang->transform()->localScale().z, 1);

        fade->SetAlpha_hide(1);
        scene.StepFor(1);
        scene.engine().Step();
        EXPECT_FALSE(yang->gameObject()->activeSelf()) << frame;
        EXPECT_FALSE(fade->state);
        EXPECT_FLOAT_EQ(yang->color().a, 0);
    }
}

}  // namespace
