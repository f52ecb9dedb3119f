/*
 * Checks how tab-separated text becomes typed rows, from the bottom up. The reader tests cover
 * cutting text into lines and fields, the DataTable tests parse a whole text in one call, and the
 * manager tests load an asset over engine frames. ParseText is all or nothing, while a load
 * through the manager drops bad rows and fails when none remain. Manager tests write an asset,
 * request the load, step the engine and read the outcome from strings that the fixture's event
 * handlers collect.
 */
#include <gtest/gtest.h>

#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/DataTableManager.h"
#include "tests/framework/LogCapture.h"
#include "tests/framework/SceneRow.h"
#include "tests/framework/FrameworkFixture.h"

using namespace framework;
using framework_test::LogCapture;
using framework_test::SceneRow;

namespace {

// A row type unlike SceneRow, used for small two-field tables and for asking a table for the wrong
// type. Id is field 1 because field 0 is the empty text before the leading tab, so "\t1002\ta"
// splits into "", "1002" and "a".
struct OtherRow {
    int Id = 0;
    bool ParseDataRow(DataRowFields& f) { return f.Require(2) && f.ReadInt(1, Id); }
};

using Rows = std::vector<std::vector<std::string>>;

// Keeps just the fields of each row, so that the comparison rests on cell text alone.
Rows FieldsOf(std::string_view text) {
    Rows rows;
    for (auto& row : TabSeparatedReader::ReadRows(text)) rows.push_back(row.fields);
    return rows;
}

TEST(TabSeparatedReader, LineEndsBlankLinesAndCommentsReadTheSameRows) {
    // The leading "" comes from the tab that opens each data line: "\t1\tProcedureStart\t0" has
    // three tabs and so four fields.
    const Rows expected = {{"", "1", "ProcedureStart", "0"}, {"", "4", "Procedure_Story_A", "1"}};
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"LF", "\t1\tProcedureStart\t0\n\t4\tProcedure_Story_A\t1"},
        {"LF at the end", "\t1\tProcedureStart\t0\n\t4\tProcedure_Story_A\t1\n"},
        {"CR LF, headers, blank lines",
         "#\tId\tProcedure\tIsStory\r\n#\tint\tstring\tint\r\n\r\n\t1\tProcedureStart\t0\r\n\r\n\r\n"
         "\t4\tProcedure_Story_A\t1\r\n"},
        {"CR alone", "# header\r\t1\tProcedureStart\t0\r\r\t4\tProcedure_Story_A\t1\r"},
        {"mixed", "#h\n\r\n\t1\tProcedureStart\t0\r\n\n\t4\tProcedure_Story_A\t1"},
        {"byte order mark before a header", "\xEF\xBB\xBF#\tId\n\t1\tProcedureStart\t0\n\t4\tProcedure_Story_A\t1"},
        {"quoted fields", "\t\"1\"\t\"ProcedureStart\"\t0\n\"\"\t4\t\"Procedure_Story_A\"\t\"1\""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(FieldsOf(text), expected);
    }
}

TEST(TabSeparatedReader, OnlyLeadingAndTrailingQuotesAreStripped) {
    // Quotes go from both ends however many there are, so three in front and two behind still
    // leave twice. A quote inside the text stays, and so does one behind a space, since the space
    // is then the outermost character.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"Procedure_Story_A\"", "Procedure_Story_A"},
        {"\"\"\"twice\"\"", "twice"},
        {"\"", ""},
        {"\"\"", ""},
        {"in\"side", "in\"side"},
        {" \"spaced\" ", " \"spaced\" "},
        {"\"left", "left"},
        {"a b", "a b"},
    };
    for (const auto& [field, expected] : cases) EXPECT_EQ(TabSeparatedReader::StripQuotes(field), expected) << field;
    // Empty fields count: three tabs make four fields, the last one empty because the text ends in
    // a tab.
    EXPECT_EQ(TabSeparatedReader::SplitFields("a\t\tb\t"), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(DataTable, RowsAreKeptByIdInFileOrderAndExtraFieldsAreIgnored) {
    DataTable<SceneRow> table("Scenes");
    std::string error;
    // Id 4 stands before id 1 to tell file order from id order. The first row has six fields where
    // SceneRow needs four, and the surplus two must not make it fail.
    ASSERT_TRUE(table.ParseText("#\tId\n\t4\tProcedure_Story_A\t1\textra\tmore\n\t1\tProcedureStart\t0\n", error))
        << error;
    EXPECT_EQ(table.Count(), 2);
    ASSERT_NE(table.GetDataRow(4), nullptr);
    EXPECT_EQ(table.GetDataRow(4)->Procedure, "Procedure_Story_A");
    EXPECT_EQ(table.GetDataRow(4)->IsStory, 1);
    EXPECT_EQ(table.GetDataRow(2), nullptr);
    EXPECT_FALSE(table.HasDataRow(2));
    ASSERT_EQ(table.GetAllDataRows().size(), 2u);
    EXPECT_EQ(table.GetAllDataRows()[0].Id, 4);
    EXPECT_EQ(table.GetAllDataRows()[1].Id, 1);
}

// Any bad row fails the whole text, and a table keeps the rows it had.
TEST(DataTable, ABadRowFailsTheWholeTable) {
    // The last member is a part of the expected error, not the whole of it. "\t2\tB" counts as 3
    // fields because of the empty one in front, and 2147483648 is one more than a 32-bit int can
    // hold.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"duplicate id", "\t1\tA\t0\n\t1\tB\t0", "Already exist '1' in data table 'Scenes'."},
        {"short row", "\t1\tA\t0\n\t2\tB", "line 2: 3 fields where the row needs 4"},
        {"id not a number", "\tone\tA\t0", "line 1: field 1 'one' is not a 32-bit integer"},
        {"int with trailing text", "\t1\tA\t1x", "field 3 '1x' is not a 32-bit integer"},
        {"empty int", "\t1\tA\t", "field 3 '' is not a 32-bit integer"},
        {"int too large", "\t1\tA\t2147483648", "field 3 '2147483648' is not a 32-bit integer"},
        {"int with two signs", "\t1\tA\t+-1", "is not a 32-bit integer"},
        {"int with a space", "\t1\tA\t 1", "is not a 32-bit integer"},
    };
    for (const auto& [what, text, message] : cases) {
        SCOPED_TRACE(what);
        DataTable<SceneRow> table("Scenes");
        std::string error;
        // Row 9 goes in first so that the failing parse has something to lose. Finding it alone
        // afterwards shows that good rows ahead of the bad one, such as id 1 in the duplicate
        // case, were not kept either.
        ASSERT_TRUE(table.ParseText("\t9\tKept\t0", error));
        EXPECT_FALSE(table.ParseText(text, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(table.Count(), 1);
        EXPECT_TRUE(table.HasDataRow(9));
    }
    DataTable<SceneRow> signs("Scenes");
    std::string error;
    // The smallest 32-bit value must pass, as must a single plus sign; two signs are refused
    // above.
    ASSERT_TRUE(signs.ParseText("\t-2147483648\tA\t+7", error)) << error;
    EXPECT_EQ(signs.GetDataRow(-2147483648)->IsStory, 7);
}

// Turns load events into strings of table name and user data. The any_cast by value throws when
// the user data is not a std::string, so each load in these tests passes an explicit std::string
// and not a literal.
class DataTableManagerTest : public framework_test::FrameworkFixture {
protected:
    DataTableManagerTest() {
        fw().events().Subscribe<LoadDataTableSuccessEventArgs>([this](const void*, const LoadDataTableSuccessEventArgs& e) {
            successes.push_back(e.dataTableName + " " + std::any_cast<std::string>(e.userData));
        });
        fw().events().Subscribe<LoadDataTableFailureEventArgs>([this](const void*, const LoadDataTableFailureEventArgs& e) {
            failures.push_back(e.dataTableName + " " + std::any_cast<std::string>(e.userData) + ": " + e.errorMessage);
        });
    }
    // Uses the resources and events of the base fixture, which is built before this member and
    // destroyed after it.
    DataTableManager tables{fw().resources(), fw().events()};
    std::vector<std::string> successes, failures;
};

TEST_F(DataTableManagerTest, ALoadedTableArrivesOnALaterFrameWithItsNameAndUserData) {
    WriteAsset("Game/Res/DataTables/Scenes.txt", "#\tId\tProcedure\tIsStory\n\t1\tProcedureStart\t0\n\t4\tA\t1\n");
    tables.LoadDataTable<SceneRow>("Scenes", "Assets/Game/Res/DataTables/Scenes.txt", 100, std::string("load"));
    // Nothing has stepped the engine yet, so the request is pending and the table can't be looked
    // up.
    EXPECT_TRUE(tables.IsLoadingDataTable("Scenes"));
    EXPECT_EQ(tables.GetDataTable<SceneRow>("Scenes"), nullptr);
    engine().StepFrames(2);
    EXPECT_EQ(successes, std::vector<std::string>{"Scenes load"});
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(tables.IsLoadingDataTable("Scenes"));
    auto* scenes = tables.GetDataTable<SceneRow>("Scenes");
    ASSERT_NE(scenes, nullptr);
    // Without a name the lookup goes by row type, and must give the same object as the lookup by
    // name.
    EXPECT_EQ(tables.GetDataTable<SceneRow>(), scenes);
    EXPECT_EQ(scenes->Count(), 2);
    EXPECT_EQ(scenes->GetDataRow(4)->Procedure, "A");
    LogCapture log;
    // The name exists but the row type differs: the result is null with a warning, not a table
    // read as the wrong type.
    EXPECT_EQ(tables.GetDataTable<OtherRow>("Scenes"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "holds rows of another type"));
}

TEST_F(DataTableManagerTest, FailuresArriveAsEventsAndKeepNoTable) {
    // The sole data row has "none" where an integer belongs. It is dropped, no rows are left, and
    // so the load fails with the message about rows and not with the field error.
    WriteAsset("Game/Res/DataTables/Sounds.txt", "#\tId\n\tnone\ta\n");
    tables.LoadDataTable<OtherRow>("Sounds", "Assets/Game/Res/DataTables/Sounds.txt", 100, std::string("no rows"));
    tables.LoadDataTable<OtherRow>("Plot", "Assets/Game/Res/DataTables/Missing.txt", 100, std::string("missing"));
    engine().StepFrames(2);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "Sounds no rows: Data table 'Sounds' has no rows.");
    // rfind with position 0 tests for a prefix. The reason behind it comes from the resource side
    // and is left open.
    EXPECT_EQ(failures[1].rfind("Plot missing: ", 0), 0u) << failures[1];
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(tables.Count(), 0);
    EXPECT_FALSE(tables.IsLoadingDataTable("Plot"));
}

// One damaged line costs its row, not the table; the log names the file and the line.
TEST_F(DataTableManagerTest, ABadRowIsSkippedWithItsFileAndLine) {
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"duplicate id", "\t1\tA\t0\n\t4\tB\t1\n\t1\tC\t0", "line 3: Already exist '1' in data table 'Scenes_1'."},
        {"short row", "\t1\tA\t0\n\t2\tB\n\t4\tB\t1", "line 2: 3 fields where the row needs 4"},
        {"id not a number", "#\tId\n\t1\tA\t0\n\tone\tX\t0\n\t4\tB\t1", "line 3: field 1 'one' is not a 32-bit integer"},
        {"random bytes", "\t1\tA\t0\n\x93\xff\x01\t\x7f\n\t4\tB\t1", "line 2: "},
    };
    int n = 0;
    for (const auto& [what, text, message] : cases) {
        SCOPED_TRACE(what);
        // A name can't be loaded twice, so every case gets its own. The duplicate case must stay
        // first, because its expected message contains Scenes_1.
        const std::string name = "Scenes_" + std::to_string(++n);
        const std::string asset = "Assets/Game/Res/DataTables/" + name + ".txt";
        WriteAsset("Game/Res/DataTables/" + name + ".txt", text);
        LogCapture log;
        // Cleared for each case, whereas failures gathers over the whole loop and is checked once
        // at the end.
        successes.clear();
        tables.LoadDataTable<SceneRow>(name, asset, 0, std::string("load"));
        engine().StepFrames(2);
        EXPECT_EQ(successes, std::vector<std::string>{name + " load"});
        auto* scenes = tables.GetDataTable<SceneRow>(name);
        ASSERT_NE(scenes, nullptr);
        EXPECT_EQ(scenes->Count(), 2);
        // In the duplicate case this shows that the earlier row wins: id 1 keeps "A" and the later
        // "C" is dropped.
        EXPECT_EQ(scenes->GetDataRow(1)->Procedure, "A");
        EXPECT_EQ(scenes->GetDataRow(4)->Procedure, "B");
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Data table '" + name + "' in '" + asset + "' skips a row: " +
                                                           message));
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(DataTableManagerTest, AnEmptyOrTakenNameFailsAtOnce) {
    WriteAsset("Game/Res/DataTables/Sounds.txt", "\t1002\ta\n");
    tables.LoadDataTable<OtherRow>("Sounds", "Assets/Game/Res/DataTables/Sounds.txt", 0, std::string("first"));
    tables.LoadDataTable<OtherRow>("Sounds", "Assets/Game/Res/DataTables/Sounds.txt", 0, std::string("loading"));
    tables.LoadDataTable<OtherRow>("", "Assets/Game/Res/DataTables/Sounds.txt", 0, std::string("empty"));
    // Both refusals are here before any frame has run, in the order of the calls. The first
    // request is not disturbed by them and still succeeds below.
    EXPECT_EQ(failures, (std::vector<std::string>{"Sounds loading: Data table 'Sounds' is already loading.",
                                                  " empty: Data table name is invalid."}));
    engine().StepFrames(2);
    // Once loaded, the name stays taken until DestroyDataTable releases it, and the refusal again
    // comes without a frame step.
    tables.LoadDataTable<OtherRow>("Sounds", "Assets/Game/Res/DataTables/Sounds.txt", 0, std::string("again"));
    EXPECT_EQ(failures.back(), "Sounds again: Data table 'Sounds' is already loaded.");
    EXPECT_EQ(successes, std::vector<std::string>{"Sounds first"});
    EXPECT_TRUE(tables.DestroyDataTable("Sounds"));
    EXPECT_FALSE(tables.HasDataTable("Sounds"));
}

}  // namespace
