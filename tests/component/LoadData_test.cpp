// Loading a report's rows from its source: the row-store lines of detail,
// group header and group-total lines, expressions over real sources, and
// what a failing load leaves behind.
#include "support/TestDatabase.h"

#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/ExpressionError.h"
#include "component/ListViewSource.h"
#include "component/RowStore.h"
#include "component/SDataSource.h"
#include "component/StringGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/DBGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/StringGrid.h"
#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"

#include <gtest/gtest.h>

namespace {

// Chooses how AddColumn sets a column's two master flags: None clears Master, Master sets Master
// alone, and MasterSingleRow sets both Master and SingleRow.
enum class TGroup
{
    None,
    Master,         // value in the group's first detail line
    MasterSingleRow // value in a group header line of its own
};

// Appends a column to the report and sets its field name, master flags and group expression, which
// is empty by default. The column is returned so a test can change it further.
TColumn& AddColumn(TVorletReport& report, const QString& fieldName, TGroup group = TGroup::None,
                   const QString& expression = {})
{
    TColumn& column = report.Columns().Add();
    column.SetFieldName(fieldName);
    column.MasterOption().SetMaster(group != TGroup::None);
    // SingleRow is set only together with Master, so these tests never build a single-row column
    // that is not a master.
    column.MasterOption().SetSingleRow(group == TGroup::MasterSingleRow);
    column.MasterOption().SetExpression(expression);
    return column;
}

// Collects the row store's lines in order. In the expected lists each cell is preceded by a
// separator, so "┆X┆1" is a row of two cells, X and 1.
QStringList Lines(const TVorletReport& report)
{
    QStringList lines;
    for (int i = 0; i < report.RowStore().Count(); ++i)
        lines.append(report.RowStore().Line(i));
    return lines;
}

// Row 0 of the grid holds the names.
void Fill(TStringGrid& grid, const std::vector<std::vector<QString>>& rows)
{
    grid.SetRowCount(static_cast<int>(rows.size()));
    // The column count comes from the first row, so every row is expected to be as wide as the
    // names row. An empty list gives a grid of no rows and no columns.
    grid.SetColCount(rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCells(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
}

// Reports over a string grid: the quickest real source.
class GridLoad : public ::testing::Test
{
protected:
    // Connects grid, source and report before any test fills the grid, so each LoadData reads
    // whatever the grid holds at that moment.
    void SetUp() override
    {
        source.SetStringGrid(&grid);
        report.SetReportSource(&source);
    }

    TStringGrid grid;
    TStringGridSource source;
    TVorletReport report;
};

TEST_F(GridLoad, SingleRowMasterGetsGroupHeaderLines)
{
    Fill(grid, {{"Name", "Amount"}, {"X", "1"}, {"X", "2"}, {"Y", "3"}});
    AddColumn(report, "Name", TGroup::MasterSingleRow);
    AddColumn(report, "Amount");
    report.LoadData();
    // With MasterSingleRow, each new Name value gets a line holding only that value and an empty
    // Amount. The detail lines leave the Name cell empty: X heads 1 and 2, and Y heads 3.
    EXPECT_EQ(Lines(report), QStringList({u"┆X┆"_qs, u"┆┆1"_qs, u"┆┆2"_qs, u"┆Y┆"_qs, u"┆┆3"_qs}));
}

TEST_F(GridLoad, MasterShowsItsValueInTheGroupsFirstLine)
{
    Fill(grid, {{"Name", "Amount"}, {"X", "1"}, {"X", "2"}, {"Y", "3"}});
    AddColumn(report, "Name", TGroup::Master);
    AddColumn(report, "Amount");
    report.LoadData();
    // Without SingleRow the group value sits in the group's first detail line and is blank in the
    // later lines of the same group.
    EXPECT_EQ(Lines(report), QStringList({u"┆X┆1"_qs, u"┆┆2"_qs, u"┆Y┆3"_qs}));
    // Loading again gives the same lines: the group state starts afresh.
    report.LoadData();
    EXPECT_EQ(Lines(report), QStringList({u"┆X┆1"_qs, u"┆┆2"_qs, u"┆Y┆3"_qs}));
}

// "No group yet" is a state of its own: a first row whose cell holds any
// text, even one that looks like a marker, starts a group.
TEST(GroupStart, AnyTextInTheFirstRowStartsAGroup)
{
    struct TCase
    {
        const char* Name;
        TGroup Group;
        QString Expression;
        QStringList Lines;
    };
    // The first data row's NAME cell holds a separator between two other characters. If the group
    // state compared against an empty "previous value", such a cell could be taken for no change;
    // the expected lines show it starts a group in every mode.
    const TCase cases[] = {
        {"value in the first line", TGroup::Master, {}, {u"┆◆|◆┆1"_qs, u"┆Y┆2"_qs}},
        {"header line",
         TGroup::MasterSingleRow,
         {},
         {u"┆◆|◆┆"_qs, u"┆┆1"_qs, u"┆Y┆"_qs, u"┆┆2"_qs}},
        // Two groups, two totals: 1 and 2, not one total of 3.
        {"totals",
         TGroup::Master,
         u"SUM([AMOUNT])"_qs,
         {u"┆┆1"_qs, u"┆1┆"_qs, u"┆┆2"_qs, u"┆2┆"_qs}},
    };
    // A separator in a cell is stored as "|".
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case builds its own grid, source and report so no group state carries over from the
        // case before.
        TStringGrid grid;
        TStringGridSource source;
        TVorletReport report;
        source.SetStringGrid(&grid);
        report.SetReportSource(&source);
        Fill(grid, {{"NAME", "AMOUNT"}, {"\u25C6\u2506\u25C6", "1"}, {"Y", "2"}});
        AddColumn(report, "NAME", c.Group, c.Expression);
        AddColumn(report, "AMOUNT");
        report.LoadData();
        EXPECT_EQ(Lines(report), c.Lines);
    }
}

TEST_F(GridLoad, ColumnMaps)
{
    // Grid columns a, b, a: the last a wins; "zz" matches nothing and reads
    // grid column 0; an empty field name gives an empty cell.
    Fill(grid, {{"a", "b", "a"}, {"1", "2", "3"}});
    AddColumn(report, "a");
    AddColumn(report, "b");
    AddColumn(report, "zz");
    AddColumn(report, "");
    AddColumn(report, "A"); // names compare with case
    report.LoadData();
    // Trace: a reads the last a column, 3; b reads 2; zz falls back to column 0, 1; the empty name
    // gives an empty cell; and A, not matching a, also falls back to column 0, 1.
    EXPECT_EQ(Lines(report), QStringList({u"┆3┆2┆1┆┆1"_qs}));
}

TEST_F(GridLoad, OnlyTheNameRowGivesNoLines)
{
    Fill(grid, {{"a", "b"}});
    AddColumn(report, "a");
    report.LoadData();
    // A grid with only the names row has no data rows, so the store stays empty and no line is
    // added.
    EXPECT_TRUE(report.RowStore().IsEmpty());
}

TEST_F(GridLoad, SeparatorsAndLineBreaksInCellsShiftNothing)
{
    Fill(grid, {{"a", "b"}, {u"a┆b"_qs, "line1\r\nline2"}, {"c", "d"}});
    AddColumn(report, "a");
    AddColumn(report, "b");
    report.LoadData();
    const TRowStore& rows = report.RowStore();
    ASSERT_EQ(rows.Count(), 2);
    ASSERT_EQ(rows.CellCount(0), 2);
    // The stored cells keep the raw text, separator and CR LF included; only the line form
    // rewrites them.
    EXPECT_EQ(rows.Cell(0, 0).toString(), u"a┆b"_qs);
    EXPECT_EQ(rows.Cell(0, 1).toString(), u"line1\r\nline2"_qs);
    EXPECT_EQ(rows.Cell(1, 0).toString(), u"c"_qs);
    // As a line the row keeps two cells by the row store's one rule.
    EXPECT_EQ(rows.Line(0), u"┆a|b┆line1 line2"_qs);
    // Splitting the line form gives back two cells, so the rewritten separator cannot add a cell.
    EXPECT_EQ(TRowStore::SplitLine(rows.Line(0)).size(), 2u);
}

TEST_F(GridLoad, ExpressionsOverProducts)
{
    struct TCase
    {
        const char* Name;
        QString Expression;
        std::vector<std::vector<QString>> Rows; // A, B, C
        QString Total;
    };
    // Traces: 2×3+4×5=26, so the product is taken per row before summing. 10−2×3=4 shows
    // multiplication binds tighter. For the mean, (1+2)/2=1.5. For "product then sums",
    // 2×3+4+4=14.
    const TCase cases[] = {
        {"SUM([A]*[B])", "SUM([A]*[B])", {{"2", "3", "0"}, {"4", "5", "0"}}, "26"},
        {"SUM([A]-[B]*[C])", "SUM([A]-[B]*[C])", {{"10", "2", "3"}}, "4"},
        {"functions combined", "SUM([A])-SUM([B])*SUM([C])", {{"10", "2", "3"}}, "4"},
        {"mean", "SUM([A])/COUNT([A])", {{"1", "0", "0"}, {"2", "0", "0"}}, "1.5"},
        {"product then sums", "SUM([A])*SUM([B])+SUM([C])+SUM([C])", {{"2", "3", "4"}}, "14"},
        // Results are written by FloatToStr: 15 significant digits.
        {"general format", "SUM([A])/SUM([B])", {{"1", "3", "0"}}, "0.333333333333333"},
        {"no rounding noise", "SUM([A])", {{"0.1", "0", "0"}, {"0.2", "0", "0"}}, "0.3"},
    };
    for (const TCase& c : cases) {
        // A fresh report per case, but the fixture's grid and source are reused; Fill resizes the
        // grid each time.
        TVorletReport r;
        r.SetReportSource(&source);
        AddColumn(r, "G", TGroup::Master, c.Expression);
        AddColumn(r, "A");
        AddColumn(r, "B");
        AddColumn(r, "C");
        // Every data row has G equal to "g", so all rows form one group and exactly one total line
        // ends the store.
        std::vector<std::vector<QString>> rows = {{"G", "A", "B", "C"}};
        for (const auto& row : c.Rows)
            rows.push_back({"g", row[0], row[1], row[2]});
        Fill(grid, rows);
        r.LoadData();
        ASSERT_GE(r.RowStore().Count(), 1) << c.Name;
        // The last line is the group's total line.
        const int last = r.RowStore().Count() - 1;
        // Cell 0 of the last line is column G, where the group's total is written.
        EXPECT_EQ(r.RowStore().Cell(last, 0).toString(), c.Total) << c.Name;
    }
}

TEST_F(GridLoad, TotalThatIsNoNumberLeavesItsCellEmpty)
{
    Fill(grid, {{"G", "A", "B"}, {"g", "1", "0"}, {"h", "1", "2"}});
    AddColumn(report, "G", TGroup::Master, "SUM([A]/[B])");
    AddColumn(report, "A");
    AddColumn(report, "B");
    report.LoadData();
    // Group g divides by zero; group h is 1/2.
    EXPECT_EQ(Lines(report), QStringList({u"┆┆1┆0"_qs, u"┆┆┆"_qs, u"┆┆1┆2"_qs, u"┆0.5┆┆"_qs}));
}

TEST_F(GridLoad, MasterReferenceCountsOnlyWhereItsGroupStarts)
{
    // Names grouped within the coarser kind: COUNT([NAME]) counts the
    // distinct names of each kind.
    Fill(grid, {{"KIND", "NAME", "N"},
                {"K1", "A", "1"},
                {"K1", "A", "2"},
                {"K1", "B", "3"},
                {"K2", "C", "4"}});
    AddColumn(report, "KIND", TGroup::Master, "COUNT([NAME])");
    AddColumn(report, "NAME", TGroup::Master);
    AddColumn(report, "N");
    report.LoadData();
    // Trace: kind K1 has names A, A, B. NAME starts a group at rows 1 and 3 only, so COUNT gives
    // 2; K2 has only C, giving 1. NAME has no expression, so it adds no total lines of its own.
    EXPECT_EQ(Lines(report), QStringList({u"┆┆A┆1"_qs, u"┆┆┆2"_qs, u"┆┆B┆3"_qs, u"┆2┆┆"_qs,
                                          u"┆┆C┆4"_qs, u"┆1┆┆"_qs}));
}

TEST_F(GridLoad, FailingLoadKeepsThePreviousRows)
{
    Fill(grid, {{"G", "A"}, {"g", "1"}, {"g", "2"}});
    AddColumn(report, "G", TGroup::Master, "SUM([A])");
    AddColumn(report, "A");
    report.LoadData();
    const QStringList before = {u"┆┆1"_qs, u"┆┆2"_qs, u"┆3┆"_qs};
    ASSERT_EQ(Lines(report), before);

    // The second data row's A becomes "2x", which the SUM expression must read as a number.
    grid.SetCells(1, 2, "2x");
    try {
        report.LoadData();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'2x' is not a valid floating point value");
    }
    EXPECT_EQ(Lines(report), before);

    // An unknown function is refused as an expression error, again with the stored rows untouched.
    report.Columns()[0].MasterOption().SetExpression("SUM([A])+FOO([A])");
    EXPECT_THROW(report.LoadData(), EExpressionError);
    EXPECT_EQ(Lines(report), before);
}

TEST_F(GridLoad, StateAfterLoading)
{
    Fill(grid, {{"G", "A", "H"}, {"g", "1", "x"}, {"h", "", "y"}});
    AddColumn(report, "G", TGroup::Master, "SUM([A])");
    AddColumn(report, "A");
    AddColumn(report, "H", TGroup::Master, "COUNT([H])");
    report.LoadData();
    // Only master columns are listed, by column index: G is 0 and H is 2, while A, at index 1, is
    // left out.
    EXPECT_EQ(report.MasterColumns(), (std::vector<int>{0, 2}));
    // The last row's cells, with its empty referenced cell made 0.
    EXPECT_EQ(report.CurrentCells(), (std::vector<QString>{"h", "0", "y"}));
    EXPECT_EQ(report.Columns()[0].LastValue(), "h");
    // Group h's only A is empty and is read as 0, so its total is 0.
    EXPECT_EQ(report.Columns()[0].GroupTotal(), 0.0);
}

TEST(ReportWithoutSource, KeepsItsRows)
{
    TVorletReport report;
    AddColumn(report, "a");
    const std::vector<QString> row = {"kept"};
    report.RowStore().AddRow(row);
    // With no source set, LoadData leaves the row added by hand in place.
    report.LoadData();
    EXPECT_EQ(Lines(report), QStringList({u"┆kept"_qs}));
}

TEST(ListViewLoad, CaptionsAndSubItems)
{
    TListView list;
    list.Columns().Add().SetCaption("Name");
    list.Columns().Add().SetCaption("Qty");
    list.Columns().Add().SetCaption("Note");
    TListItem& apple = list.Items().Add();
    apple.SetCaption("apple");
    apple.SubItems().Add("3");
    apple.SubItems().Add("red");
    TListItem& pear = list.Items().Add();
    pear.SetCaption("pear");
    pear.SubItems().Add("5");
    pear.SubItems().Add("");
    TListViewSource source;
    source.SetListView(&list);
    TVorletReport report;
    report.SetReportSource(&source);
    AddColumn(report, "Note");
    AddColumn(report, "Name");
    // The Note column reads red, Name reads apple, missing falls back to the caption, the empty
    // name gives an empty cell, and Qty reads 3.
    AddColumn(report, "missing"); // reads list column 0, the caption
    AddColumn(report, "");
    AddColumn(report, "Qty");
    report.LoadData();
    EXPECT_EQ(Lines(report), QStringList({u"┆red┆apple┆apple┆┆3"_qs, u"┆┆pear┆pear┆┆5"_qs}));

    // An item with fewer sub-items than a column needs ends the load.
    list.Items().Add().SetCaption("plum");
    // plum has no sub-items, so reading Note or Qty fails with a list error.
    EXPECT_THROW(report.LoadData(), EListError);
    // The failed load leaves the two rows from the previous load.
    EXPECT_EQ(report.RowStore().Count(), 2);
}

// Reports over a dataset, directly or through a data grid.
class DataSetLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table's columns carry Chinese names; the query selects 名称 twice, the second time as
        // 合计, so the dataset has four fields.
        db.Exec(u"CREATE TABLE t (id INTEGER, 名称 TEXT, 资产 REAL)"_qs);
        db.Insert("t", {{1, "E1", 100.0}, {2, "E1", 50.0}, {3, "E2", 30.0}});
        connection.SetDatabaseName(db.Path());
        query.SetConnection(&connection);
        query.SetSQL(u"SELECT 名称, 资产, 名称 AS 合计, id FROM t ORDER BY id"_qs);
        dataSource.SetDataSet(&query);
        source.SetDataSource(&dataSource);
        report.SetReportSource(&source);
        // The grid watches the same data source as the report, so the tests can see what a load
        // does to a visible control.
        grid.SetDataSource(&dataSource);
        // Records every data event the data source raises, in order, for the event check below.
        dataSource.AddDataEventHandler([this](TDataEvent e) { events.push_back(e); });
    }

    // Columns 名称 (master, single row), 资产, 合计 (grouped by 名称, the
    // given expression).
    void GroupReport(const QString& expression)
    {
        AddColumn(report, u"名称"_qs, TGroup::MasterSingleRow);
        AddColumn(report, u"资产"_qs);
        AddColumn(report, u"名称"_qs, TGroup::MasterSingleRow, expression);
    }

    TTestDatabase db;
    TSqlConnection connection;
    TSqlQuery query;
    TDataSource dataSource;
    TDBGrid grid;
    TSDataSource source;
    TVorletReport report;
    std::vector<TDataEvent> events;
};

TEST_F(DataSetLoad, GroupHeadersDetailsAndTotals)
{
    query.Open();
    GroupReport(u"sum([资产])"_qs);
    report.LoadData();
    // Trace: E1 opens with a header line, then 100 and 50 in the second column, then its total 150
    // in the third. E2 follows with 30 and total 30. The lower-case sum is accepted.
    EXPECT_EQ(Lines(report), QStringList({u"┆E1┆┆"_qs, u"┆┆100┆"_qs, u"┆┆50┆"_qs, u"┆┆┆150"_qs,
                                          u"┆E2┆┆"_qs, u"┆┆30┆"_qs, u"┆┆┆30"_qs}));
}

TEST_F(DataSetLoad, CountAndAverage)
{
    query.Open();
    struct TCase
    {
        QString Expression;
        QString First;
        QString Second;
    };
    const TCase cases[] = {
        {u"COUNT([资产])"_qs, "2", "1"},
        {u"AVG([资产])"_qs, "75", "30"},
    };
    for (const TCase& c : cases) {
        // Clearing the columns lets each case rebuild the same layout with its own expression.
        report.Columns().Clear();
        GroupReport(c.Expression);
        report.LoadData();
        ASSERT_EQ(report.RowStore().Count(), 7);
        EXPECT_EQ(report.RowStore().Cell(3, 2).toString(), c.First);
        EXPECT_EQ(report.RowStore().Cell(6, 2).toString(), c.Second);
    }
}

TEST_F(DataSetLoad, NoRowsGiveOneTotalLinePerExpressionColumn)
{
    // Four fields for four columns, because this source refuses more columns than fields; no row
    // passes the filter.
    query.SetSQL(u"SELECT 名称, 资产, 名称, 名称 FROM t WHERE id > 9"_qs);
    query.Open();
    AddColumn(report, u"名称"_qs, TGroup::Master, u"SUM([资产])"_qs);
    AddColumn(report, u"资产"_qs);
    AddColumn(report, "C", TGroup::MasterSingleRow, u"COUNT([资产])"_qs);
    AddColumn(report, "D", TGroup::Master, u"AVG([资产])"_qs);
    report.LoadData();
    // SUM and COUNT of nothing are 0; the average of nothing is no number.
    EXPECT_EQ(Lines(report), QStringList({u"┆0┆┆┆"_qs, u"┆┆┆0┆"_qs, u"┆┆┆┆"_qs}));
}

TEST_F(DataSetLoad, EmptyReferencedCellShowsZero)
{
    db.Exec(u"UPDATE t SET 资产 = NULL WHERE id = 2"_qs);
    query.Open();
    GroupReport(u"SUM([资产])"_qs);
    report.LoadData();
    EXPECT_EQ(report.RowStore().Cell(2, 1).toString(), "0");
    EXPECT_EQ(report.RowStore().Cell(3, 2).toString(), "100");
}

TEST_F(DataSetLoad, ClosedDatasetGivesNoRows)
{
    AddColumn(report, "a");
    const std::vector<QString> row = {"old"};
    report.RowStore().AddRow(row);
    // The query was never opened, so the hand-added row is removed and none is read.
    report.LoadData();
    EXPECT_TRUE(report.RowStore().IsEmpty());
}

TEST_F(DataSetLoad, ReturnsToItsRecordAndTheGridFollowsOnlyAfterwards)
{
    query.Open();
    query.Next(); // at E1, 50
    GroupReport(u"SUM([资产])"_qs);
    events.clear();
    report.LoadData();
    // The load walks every record but returns the query to the record it stood on, E1 50, and
    // re-enables its controls.
    EXPECT_EQ(query.RecordIndex(), 1);
    EXPECT_EQ(query.Fields(1).AsString(), "50");
    EXPECT_FALSE(query.ControlsDisabled());
    // The grid heard nothing while the rows were read, then once to show
    // the dataset afresh.
    EXPECT_EQ(events, std::vector<TDataEvent>({TDataEvent::deDataSetChange}));
    EXPECT_EQ(grid.CurrentRecord(), 1);
}

TEST_F(DataSetLoad, FailingLoadReturnsToItsRecordAndKeepsTheRows)
{
    // Stores text in the REAL column of the E2 row, so reading it as a number fails.
    db.Exec(u"UPDATE t SET 资产 = 'n/a' WHERE id = 3"_qs);
    query.Open();
    query.Next();
    AddColumn(report, u"名称"_qs, TGroup::MasterSingleRow);
    AddColumn(report, u"资产"_qs);
    // Five lines: E1's header and two details, then E2's header and its detail.
    report.LoadData(); // no expression reads the values: loads
    const QStringList before = Lines(report);
    ASSERT_EQ(before.size(), 5);

    // Now a SUM reads 资产, so the E2 value must convert and the load fails.
    AddColumn(report, u"名称"_qs, TGroup::Master, u"SUM([资产])"_qs);
    try {
        report.LoadData();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'n/a' is not a valid floating point value");
    }
    EXPECT_EQ(Lines(report), before);
    EXPECT_EQ(query.RecordIndex(), 1);
    EXPECT_FALSE(query.ControlsDisabled());
    EXPECT_EQ(grid.CurrentRecord(), 1);
}

TEST_F(DataSetLoad, MoreColumnsThanFieldsIsAnError)
{
    query.Open();
    query.Next();
    for (int i = 0; i < 5; ++i) // the query has four fields
        AddColumn(report, QString::number(i));
    try {
        report.LoadData();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The column count is checked against the field count before any row is read; the query
        // stays at record 1 and its controls are enabled.
        EXPECT_EQ(e.Message(), "The report has 5 columns but the dataset has only 4 fields");
    }
    EXPECT_TRUE(report.RowStore().IsEmpty());
    EXPECT_EQ(query.RecordIndex(), 1);
    EXPECT_FALSE(query.ControlsDisabled());
}

TEST_F(DataSetLoad, DataGridSourceReadsFieldsByName)
{
    TDBGridSource gridSource;
    gridSource.SetDBGrid(&grid);
    report.SetReportSource(&gridSource);
    query.Open();
    AddColumn(report, "id");
    // The empty field name gives an empty middle cell instead of a lookup.
    AddColumn(report, "");
    AddColumn(report, u"资产"_qs);
    report.LoadData();
    // The grid source finds id and 资产 by name, not by position.
    EXPECT_EQ(Lines(report), QStringList({u"┆1┆┆100"_qs, u"┆2┆┆50"_qs, u"┆3┆┆30"_qs}));

    // A name the dataset lacks ends the load with a database error; the three earlier lines remain
    // and the controls are turned back on.
    AddColumn(report, "nosuchfield");
    try {
        report.LoadData();
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'nosuchfield' not found");
    }
    EXPECT_EQ(report.RowStore().Count(), 3);
    EXPECT_FALSE(query.ControlsDisabled());
}

TEST_F(DataSetLoad, SourceWhoseControlIsGoneGivesNoRows)
{
    // A grid allocated by hand so it can be deleted while the source still refers to it.
    auto* gridOwned = new TDBGrid;
    gridOwned->SetDataSource(&dataSource);
    TDBGridSource gridSource;
    gridSource.SetDBGrid(gridOwned);
    report.SetReportSource(&gridSource);
    query.Open();
    AddColumn(report, "id");
    AddColumn(report, u"名称"_qs, TGroup::Master, "COUNT([ID])");
    report.LoadData();
    // Three detail lines and the totals of E1 and E2.
    EXPECT_EQ(report.RowStore().Count(), 5);
    delete gridOwned;
    // After the grid is gone, the source has no control to read, so this load ends with an empty
    // store instead of failing.
    report.LoadData();
    // No group-total lines either: nothing was read.
    EXPECT_TRUE(report.RowStore().IsEmpty());
}

} // namespace
