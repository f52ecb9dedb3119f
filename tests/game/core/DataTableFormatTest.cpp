// The game's text tables as the load procedure reads them: the file format,
// bad rows passed over, tables without rows refused, and the rule that turns
// a table name into a row type.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/datatable/DataTableEvents.h"
#include "game/core/DRPlotSounds.h"
#include "game/core/DRScenes.h"
#include "game/core/DRSounds.h"
#include "game/core/DataTableExtension.h"
#include "tests/framework/FrameworkFixture.h"

using engine::LogLevel;
using Game::DataTableExtension;
using Game::DRScenes;

namespace {

// Writes small tab-separated tables as assets, loads them through DataTableExtension and checks
// what comes of them. The constructor subscribes to the loader's success and failure events and
// records each as a line of text. Load writes the file, starts the load and steps the engine,
// since the answer arrives as an event in a later frame; only then do the tests look at the
// recorded events, the log or the table itself. Row contents are mostly read as DRScenes, the type
// that table names starting with Scenes lead to.
class DataTableFormatTest : public framework_test::FrameworkFixture {
protected:
    DataTableFormatTest() {
        fw().events().Subscribe<framework::LoadDataTableSuccessEventArgs>(
            [this](const void*, const framework::LoadDataTableSuccessEventArgs& e) {
                events.push_back("ok " + e.dataTableName + " " + framework_test::TextOf(e.userData));
            });
        fw().events().Subscribe<framework::LoadDataTableFailureEventArgs>(
            [this](const void*, const framework::LoadDataTableFailureEventArgs& e) {
                events.push_back("failed " + e.dataTableName + ": " + e.errorMessage);
            });
    }

    // Loads `text` as the table `name` and runs the loader until it has answered.
    void Load(const std::string& name, const std::string& text) {
        WriteAsset("Game/Res/DataTables/" + name + ".txt", text);
        DataTableExtension::LoadDataTable(fw().dataTables(), name, std::string("by test"));
        engine().StepFrames(2);
    }
    // Gives the ids in the order the table returns its rows, and an empty list when no DRScenes
    // table has that name, so a failed load shows up as a mismatch and not as a crash.
    std::vector<int> Ids(const std::string& name) {
        std::vector<int> ids;
        if (auto* table = fw().dataTables().GetDataTable<DRScenes>(name))
            for (const DRScenes& row : table->GetAllDataRows()) ids.push_back(row.Id);
        return ids;
    }

    // Answers in order of arrival, such as "ok Scenes by test". The tail of a success line is the
    // user data handed to LoadDataTable, which shows that it travels through to the event.
    std::vector<std::string> events;
};

// The leading tab leaves the first column empty, the one where header lines carry their #. With it
// a row has nine fields: the empty one, the id 1, and seven more up to the asset name.
constexpr const char* kRowOne = "\t1\t0\tStart\tProcedureStart\t0\t0\t0\tstart";
constexpr const char* kRowFour = "\t4\t1\tStory\tProcedure_Story_A\t1\t0\t1\tscene_a";

TEST_F(DataTableFormatTest, HeadersBlankLinesAndCrLfReadAsThePlainFile) {
    Load("Scenes_plain", std::string(kRowOne) + "\n" + kRowFour + "\n");
    // The same two rows, now with two # header lines, blank lines and CRLF endings, none of which
    // may add a row or change a value.
    Load("Scenes_dressed", std::string("#\tId\tLoadtype\r\n#\tint\tstring\r\n\r\n") + kRowOne + "\r\n\r\n" +
                               kRowFour + "\r\n");
    EXPECT_EQ(Ids("Scenes_plain"), (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids("Scenes_dressed"), Ids("Scenes_plain"));
    const DRScenes* row = fw().dataTables().GetDataTable<DRScenes>("Scenes_dressed")->GetDataRow(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Procedure, "Procedure_Story_A");
    // AssetName is the last field of the line, so a carriage return left over from the CRLF ending
    // would show up here.
    EXPECT_EQ(row->AssetName, "scene_a");
    EXPECT_EQ(row->IsStory, 1);
    EXPECT_EQ(row->StoryNums, 1);
}

TEST_F(DataTableFormatTest, QuotesAreStrippedAndTrailingFieldsIgnored) {
    // Eleven fields where the row needs nine: the two at the end are dropped. The id is quoted as
    // well and must still read as the number 5.
    Load("Scenes", "\t\"5\"\t1\t\"Game\"\t\"Procedure_Story_Agame\"\t1\t1\t1\t\"scene_agame\"\textra\tmore\n");
    ASSERT_EQ(events, (std::vector<std::string>{"ok Scenes by test"}));
    const DRScenes* row = fw().dataTables().GetDataTable<DRScenes>("Scenes")->GetDataRow(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SeceneCon, "Game");
    EXPECT_EQ(row->Procedure, "Procedure_Story_Agame");
    EXPECT_EQ(row->IsStoryGame, 1);
    EXPECT_EQ(row->AssetName, "scene_agame");
}

// A bad row is logged and passed over; a table left without rows fails.
TEST_F(DataTableFormatTest, ABadRowIsSkippedAndATableWithoutGoodRowsFails) {
    struct Case {
        const char* what;
        std::string text;
        const char* warning;
        int rows;  // 0: the table fails
    };
    // Line numbers in the warnings count from 1. In the first case ids 1, 4 and 1 arrive, the
    // third line is refused and two rows remain; in the last the only row is bad, so the whole
    // table fails.
    const std::vector<Case> cases{
        {"duplicate id", std::string(kRowOne) + "\n" + kRowFour + "\n" + kRowOne + "\n",
         "line 3: Already exist '1' in data table 'Scenes_bad1'.", 2},
        {"too few fields", std::string(kRowOne) + "\n\t4\t1\tStory\tProcedure_Story_A\n",
         "line 2: 5 fields where the row needs 9", 1},
        {"an int that is no number", "\t4\t1\tStory\tProcedure_Story_A\tyes\t0\t1\tscene_a\n", "'yes' is not", 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own for each case keeps a table loaded earlier from standing in for this
        // one; the first warning quotes the name Scenes_bad1, so that case has to stay first.
        const std::string name = "Scenes_bad" + std::to_string(++n);
        events.clear();
        Load(name, c.text);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
        if (c.rows == 0) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(events[0].rfind("failed " + name, 0), 0u) << events[0];
            EXPECT_NE(events[0].find("has no rows"), std::string::npos) << events[0];
            EXPECT_FALSE(fw().dataTables().HasDataTable(name));
        } else {
            EXPECT_EQ(events[0].rfind("ok " + name, 0), 0u) << events[0];
            EXPECT_EQ(fw().dataTables().GetDataTable<DRScenes>(name)->Count(), c.rows);
        }
    }
}

TEST_F(DataTableFormatTest, SoundRowsKeepTheirNameAsWritten) {
    // The name contains a space and must come through whole, since tabs alone separate the fields.
    WriteAsset("Game/Res/DataTables/PlotSounds.txt", "#\tId\tAssetName\tDesc\n\t1049\tnarrator one\tcurtain\n");
    DataTableExtension::LoadDataTable(fw().dataTables(), "PlotSounds", {});
    engine().StepFrames(2);
    auto* table = fw().dataTables().GetDataTable<Game::DRPlotSounds>("PlotSounds");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetDataRow(1049), nullptr);
    EXPECT_EQ(table->GetDataRow(1049)->AssetName, "narrator one");
    // Lookup goes by row type as well as name: asking for the same name with another row type
    // finds nothing.
    EXPECT_EQ(fw().dataTables().GetDataTable<Game::DRSounds>("PlotSounds"), nullptr);
}

TEST_F(DataTableFormatTest, TableNamesChooseTheRowTypeOrAreRefused) {
    // The part before the underscore, prefixed with DR, names the row type: Sounds_chapterC gives
    // DRSounds. An empty name or a second underscore gives an empty string, meaning the name is
    // refused.
    EXPECT_EQ(DataTableExtension::RowTypeName("Scenes"), "DRScenes");
    EXPECT_EQ(DataTableExtension::RowTypeName("Sounds_chapterC"), "DRSounds");
    EXPECT_EQ(DataTableExtension::RowTypeName(""), "");
    EXPECT_EQ(DataTableExtension::RowTypeName("Sounds_a_b"), "");

    Load("Scenes_variant", std::string(kRowFour) + "\n");
    EXPECT_EQ(Ids("Scenes_variant"), (std::vector<int>{4}));

    events.clear();
    // The names fail at two different points: the empty one and Scenes_a_b break the naming rule,
    // while Music obeys it and gives DRMusic, for which there is no row type. Each point has its
    // own warning below.
    for (const char* refused : {"", "Scenes_a_b", "Music"}) {
        DataTableExtension::LoadDataTable(fw().dataTables(), refused, {});
    }
    engine().StepFrames(2);
    EXPECT_TRUE(events.empty()) << "a refused table is never loaded, so no event follows";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Data table name is invalid."));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Can not get data row type with class name 'Game.DRMusic'."));
}

}  // namespace
