// A sequence's name in the log is its coroutine's bare function name, whatever
// the compiler's signature wraps it in.
#include <gtest/gtest.h>

#include "engine/core/SequenceName.h"

namespace {

struct Signature {
    const char* given;
    const char* name;
};

class SequenceNames : public ::testing::TestWithParam<Signature> {};

TEST_P(SequenceNames, AreTheBareFunctionName) { EXPECT_EQ(engine::SequenceNameOf(GetParam().given), GetParam().name); }

INSTANTIATE_TEST_SUITE_P(
    Signatures, SequenceNames,
    ::testing::Values(Signature{"engine::Sequence Game::Scene_B::IE_Plot_11()", "IE_Plot_11"},
                      Signature{"engine::Sequence Game::Scene_B::IE_TouchAni_end(int, float, std::string, int)",
                                "IE_TouchAni_end"},
                      Signature{"static engine::Sequence Game::StoryComm::IE_Fade(engine::GameObject*)", "IE_Fade"},
                      Signature{"engine::Sequence Door::IE_Open() const", "IE_Open"},
                      Signature{"engine::Sequence IE_Free()", "IE_Free"},
                      Signature{"engine::Sequence {anonymous}::IE_Hidden()", "IE_Hidden"},
                      // Parameters and template arguments with brackets and qualified names of their own.
                      Signature{"engine::Sequence Game::Drawer::IE_Each(std::function<void(int)>, "
                                "std::vector<std::pair<int, int> >)",
                                "IE_Each"},
                      Signature{"engine::Sequence Box<T>::IE_Pack(T) [with T = std::map<int, int>]", "IE_Pack"},
                      Signature{"std::vector<engine::Sequence> ns::IE_Many(void (*)(int))", "IE_Many"},
                      Signature{"engine::Sequence Door::operator()()", "operator()"},
                      Signature{"Game::Scene_B::IE_Plot_2()::<lambda()>", "IE_Plot_2::<lambda>"},
                      Signature{"main()::<lambda(int)>", "main::<lambda>"},
                      // Compilers that give the bare name already.
                      Signature{"IE_Plot_11", "IE_Plot_11"},
                      Signature{"", ""}));

}  // namespace
