// The automation log keeps what a script reads back bounded, in lines and in
// bytes, and says how much it let go.
#include "app/automation/LogCollector.h"

#include <gtest/gtest.h>

namespace scenario_test {
namespace {

using automation::LogCollector;

// The console is silenced for the length of a test, since the floods below would otherwise be
// printed, and turned on again for whatever test runs next.
class LogCollectorTest : public ::testing::Test {
protected:
    LogCollectorTest() { engine::Log::SetConsole(false); }
    ~LogCollectorTest() override { engine::Log::SetConsole(true); }
};

size_t TotalBytes(const std::vector<engine::LogLine>& lines) {
    size_t bytes = 0;
    for (const auto& line : lines) bytes += line.text.size();
    return bytes;
}

TEST_F(LogCollectorTest, AFloodOfHugeLinesStaysWithinTheByteLimitAndCountsWhatWasDropped) {
    LogCollector log;
    const int written = 600;
    // The number leads each line so that it survives the cut and shows which lines were kept. The
    // flood comes to 600 x 102,400 = 61,440,000 bytes.
    for (int i = 0; i < written; ++i) engine::Log::Warning(std::to_string(i) + " " + std::string(100 * 1024, 'x'));
    // Read before Take, which sets the count back to zero, as the end of this test checks.
    const size_t dropped = log.dropped();
    const auto kept = log.Take();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.size() + dropped, static_cast<size_t>(written));
    EXPECT_LE(TotalBytes(kept), LogCollector::kMaxBytes);
    EXPECT_EQ(kept.back().text.substr(0, 4), "599 ") << "the newest lines are the ones kept";
    for (const auto& line : kept) {
        // The 64 bytes leave room for the note about the cut, which is added to the text that was
        // kept.
        EXPECT_LT(line.text.size(), LogCollector::kMaxLineBytes + 64);
        EXPECT_NE(line.text.find("bytes cut]"), std::string::npos);
    }
    EXPECT_EQ(log.dropped(), 0u);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(LogCollectorTest, ManySmallLinesKeepTheNewestUpToTheLineLimit) {
    LogCollector log;
    const size_t written = LogCollector::kMaxLines + 25;
    for (size_t i = 0; i < written; ++i) engine::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(log.dropped(), 25u);
    const auto kept = log.Take();
    ASSERT_EQ(kept.size(), LogCollector::kMaxLines);
    EXPECT_EQ(kept.front().text, "line 25");
    EXPECT_EQ(kept.back().text, "line " + std::to_string(written - 1));
}

TEST_F(LogCollectorTest, ALongLineIsCutBetweenCharacters) {
    LogCollector log;
    // The single leading byte puts the three-byte characters at offsets 1, 4, 7 and so on, so a
    // cut that ignored them could split one.
    std::string text = "x";
    while (text.size() < 2 * LogCollector::kMaxLineBytes) text += "图";
    engine::Log::Error(text);
    const auto kept = log.Take();
    ASSERT_EQ(kept.size(), 1u);
    const std::string& cut = kept[0].text;
    const size_t note = cut.find(" [... ");
    ASSERT_NE(note, std::string::npos);
    // The note begins where the kept text ends. Less the leading x, that length must divide by
    // three: five whole characters end at 16, and 16 - 1 = 15.
    EXPECT_EQ((note - 1) % 3, 0u) << "only whole three-byte characters are kept";
    EXPECT_EQ(cut.substr(0, note), text.substr(0, note));
}

}  // namespace
}  // namespace scenario_test
