// The readers of outside data meet damaged files: every one must either
// refuse the text or read it correctly, never crash or read it half.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "framework/datatable/DataTable.h"
#include "framework/settings/SettingsFile.h"
#include "tests/framework/SceneRow.h"

using namespace framework;
using framework_test::SceneRow;

namespace {

// The map holds an int, a float, a bool, a string and a name outside ASCII, so damage can land in
// differently typed entries.
TEST(ParserRobustness, EverySingleByteChangeToASettingsFileIsCaughtOrHarmless) {
    const SettingsMap values = {{"gamenums", 12}, {"ParentSets_playtimes", 30.5f}, {"agree", true},
                                {"ajdustdata", std::string("abc123,def456")}, {"名字", std::string("小熊")}};
    const std::string file = SettingsFile::Encode(values);
    int caught = 0;
    auto check = [&](const std::string& damaged, const std::string& what) {
        SettingsDecodeResult read = SettingsFile::Decode(damaged);
        // A decode that succeeds still passes if it gives the original values, because the random
        // byte may equal the one it replaces.
        if (!read.ok) ++caught;
        else EXPECT_EQ(read.values, values) << what << " was read wrong";
    };
    // The fixed seed repeats the same damage on every run, so a reported failure can be
    // reproduced.
    engine::Random::Seed(7);
    for (size_t at = 0; at < file.size(); ++at) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            std::string damaged = file;
            damaged[at] = static_cast<char>(engine::Random::Range(0, 256));
            check(damaged, "byte " + std::to_string(at) + " changed to " + std::to_string(int(damaged[at])));
        }
    }
    // Cuts run from the empty text to one byte short; the whole file is left out because it must
    // decode.
    for (size_t length = 0; length < file.size(); ++length) check(file.substr(0, length), "cut at " + std::to_string(length));
    // Cuts can add at most one refusal per byte of the file, so passing this also needs some
    // changed bytes to be caught.
    EXPECT_GT(caught, int(file.size()));
}

TEST(ParserRobustness, RandomTableTextsLoadWholeOrNotAtAll) {
    // Repeated characters are drawn more often: tabs are 3 of the 24, so many texts split into
    // several fields.
    const std::string alphabet = "\t\t\t\"\"#\r\n\n-+0123456789ab ";
    engine::Random::Seed(11);
    int loaded = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::string text;
        int length = engine::Random::Range(0, 80);
        for (int i = 0; i < length; ++i) text += alphabet[engine::Random::Range(0, int(alphabet.size()))];
        DataTable<SceneRow> table("Fuzz");
        std::string error;
        if (!table.ParseText(text, error)) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(table.Count(), 0);
            continue;
        }
        ++loaded;
        std::set<int> ids;
        // insert().second is false for an id already seen, so two rows sharing an id fail here.
        for (const SceneRow& row : table.GetAllDataRows()) EXPECT_TRUE(ids.insert(row.Id).second);
        // Reading the text again without the table shows whether a row was dropped silently.
        EXPECT_EQ(int(TabSeparatedReader::ReadRows(text).size()), table.Count());
    }
    // Without this the test would also pass if every text were refused.
    EXPECT_GT(loaded, 0);
}

}  // namespace
