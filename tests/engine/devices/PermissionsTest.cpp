/*
 * Asks for permissions on a headless engine and checks when and how the answers arrive. An answer
 * is chosen per permission before the request, and the callback then runs during a later engine
 * step. A held request stays open over any number of frames until it is answered explicitly.
 */
#include "engine/devices/Permissions.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class PermissionsTest : public ::testing::Test {
protected:
    PermissionsTest() : engine_(std::make_unique<HeadlessBackend>()) { perms_ = engine_.AddSystem<Permissions>(); }

    std::optional<bool> Ask(const char* name) {
        // The callback runs after this function has returned, so the answer lives on the heap,
        // shared between the callback and answers_.
        auto answer = std::make_shared<std::optional<bool>>();
        perms_->Request(name, [answer](bool granted) { *answer = granted; });
        answers_.push_back(answer);
        // A copy taken at once: it is empty unless the callback ran inside Request. Later answers
        // are read from answers_, in the order of the Ask calls.
        return *answer;
    }

    Engine engine_;
    Permissions* perms_ = nullptr;
    std::vector<std::shared_ptr<std::optional<bool>>> answers_;
};

}  // namespace

TEST_F(PermissionsTest, AnswersComeOnALaterFrameAsChosen) {
    perms_->SetAnswer(Permissions::kMicrophone, Permissions::Answer::Deny);
    EXPECT_FALSE(Ask(Permissions::kCamera).has_value()) << "never answered inside the request";
    Ask(Permissions::kMicrophone);
    engine_.Step();
    EXPECT_EQ(*answers_[0], true) << "granted unless told otherwise";
    EXPECT_EQ(*answers_[1], false);
    EXPECT_TRUE(perms_->IsGranted(Permissions::kCamera));
    EXPECT_FALSE(perms_->IsGranted(Permissions::kMicrophone));
    EXPECT_EQ(perms_->requests(), (std::vector<std::string>{Permissions::kCamera, Permissions::kMicrophone}));
}

TEST_F(PermissionsTest, HeldRequestWaitsUntilAnswered) {
    perms_->SetAnswer(Permissions::kCamera, Permissions::Answer::Hold);
    Ask(Permissions::kCamera);
    engine_.StepFrames(10);
    EXPECT_FALSE(answers_[0]->has_value());
    perms_->AnswerHeld(Permissions::kCamera, true);
    engine_.Step();
    EXPECT_EQ(*answers_[0], true);
}

TEST_F(PermissionsTest, ACallbackThatAsksAgainIsAnsweredNextFrame) {
    int answers = 0;
    // The inner request is made while the first answer is being handed out. Were it served in the
    // same pass, the count would already be 2 after one step.
    perms_->Request(Permissions::kCamera, [&](bool) {
        ++answers;
        perms_->Request(Permissions::kCamera, [&](bool) { ++answers; });
    });
    engine_.Step();
    EXPECT_EQ(answers, 1);
    engine_.Step();
    EXPECT_EQ(answers, 2);
}
