// Report sources of the four kinds and the default columns a report takes
// from them, over real controls and a real SQLite database.
#include "support/TestDatabase.h"

#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/DBGridSource.h"
#include "component/Detail.h"
#include "component/ListViewSource.h"
#include "component/SDataSource.h"
#include "component/SourceFieldNames.h"
#include "component/StringGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/DBGrid.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/controls/ListView.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/controls/StringGrid.h"

#include <gtest/gtest.h>

namespace {

// Builds a font that differs from a default TFont only in name and height, so equality checks show
// which font a column received.
TFont MakeFont(const QString& name, int height)
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    return font;
}

// A report whose detail and title fonts differ from the default, so the
// tests can tell which font a column got.
class SourceTest : public ::testing::Test
{
protected:
    // Creates table t with one row of integer, text and real columns and binds the query without
    // opening it. Tests that need fields call query.Open() themselves, and NothingToBuildFrom
    // depends on the dataset staying closed.
    void SetUp() override
    {
        report.Detail().SetFont(MakeFont(u"宋体"_qs, -12));
        report.ColsTitle().SetFont(MakeFont(u"黑体"_qs, -15));
        db.Exec("CREATE TABLE t (A INTEGER, B TEXT, C REAL)");
        db.Insert("t", {{1, "x", 1.5}});
        connection.SetDatabaseName(db.Path());
        query.SetConnection(&connection);
        query.SetSQL("SELECT A, B, C FROM t");
        dataSource.SetDataSet(&query);
    }

    // Title lines of column i.
    QStringList TitleLines(int i) const { return report.Columns()[i].Title().Text().Lines(); }

    TVorletReport report;
    TTestDatabase db;
    TSqlConnection connection;
    TSqlQuery query;
    TDataSource dataSource;
};

TEST_F(SourceTest, DataGridColumns)
{
    TDBGrid grid;
    grid.SetDataSource(&dataSource);
    query.Open();
    // Fields exist only after Open, so the display label can be set only now; column b has no
    // caption of its own and takes this label as its title.
    query.FieldByName("B").SetDisplayLabel("Beta");
    TDBGridColumn& a = grid.Columns().Add();
    a.SetFieldName("A");
    a.SetWidth(64);
    a.Title().SetCaption("Alpha");
    a.Title().SetAlignment(TAlignment::taCenter);
    TDBGridColumn& b = grid.Columns().Add();
    b.SetFieldName("B");
    b.SetWidth(120);
    TDBGridSource source;
    source.SetDBGrid(&grid);
    report.SetReportSource(&source);

    // Fills the empty report.Columns() from the current source; the expectations below show what
    // each grid column passes on and what keeps a new column's values.
    report.BuildDefaultColumns();

    ASSERT_EQ(report.Columns().Count(), 2);
    const TColumn& ca = report.Columns()[0];
    const TColumn& cb = report.Columns()[1];
    EXPECT_EQ(ca.Width(), 64);
    EXPECT_EQ(cb.Width(), 120);
    EXPECT_EQ(ca.FieldName(), "A");
    EXPECT_EQ(cb.FieldName(), "B");
    EXPECT_EQ(TitleLines(0), QStringList{"Alpha"});
    EXPECT_EQ(TitleLines(1), QStringList{"Beta"}); // the grid's caption: the field's label
    // Alignments from the grid column (an integer field: right) and its title.
    EXPECT_EQ(ca.Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(ca.Title().Alignment(), TAlignment::taCenter);
    EXPECT_EQ(cb.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(cb.Title().Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(ca.Title().Font(), report.ColsTitle().Font());
    EXPECT_EQ(ca.Font(), report.Detail().Font());
    // Everything else keeps the values of a new column.
    EXPECT_EQ(ca.Color(), clWhite);
    EXPECT_TRUE(ca.Format().isEmpty());
    EXPECT_FALSE(ca.MasterOption().Master());
    EXPECT_FALSE(ca.Autoreturn().Enabled());
}

// Row 0 of the string grid supplies both field names and titles, and ColWidths supplies the widths
// 30, 40 and 50. Body and title are both centred.
TEST_F(SourceTest, StringGridColumns)
{
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    const QString names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        grid.SetCells(i, 0, names[i]);
        grid.SetColWidths(i, 30 + 10 * i);
    }
    TStringGridSource source;
    source.SetStringGrid(&grid);
    report.SetReportSource(&source);

    report.BuildDefaultColumns();

    ASSERT_EQ(report.Columns().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TColumn& c = report.Columns()[i];
        EXPECT_EQ(c.FieldName(), names[i]);
        EXPECT_EQ(TitleLines(i), QStringList{names[i]});
        EXPECT_EQ(c.Width(), 30 + 10 * i);
        EXPECT_EQ(c.Alignment(), TAlignment::taCenter);
        EXPECT_EQ(c.Title().Alignment(), TAlignment::taCenter);
        EXPECT_EQ(c.Title().Font(), report.ColsTitle().Font());
    }
}

TEST_F(SourceTest, TitleTextWithALineBreakGivesTwoTitleLines)
{
    TStringGrid grid;
    grid.SetColCount(1);
    grid.SetRowCount(1);
    grid.SetCells(0, 0, u"维修企\r\n业名称"_qs);
    TStringGridSource source;
    source.SetStringGrid(&grid);
    report.SetReportSource(&source);
    report.BuildDefaultColumns();
    ASSERT_EQ(report.Columns().Count(), 1);
    // A CR LF inside the header cell splits the title into two lines.
    EXPECT_EQ(TitleLines(0), QStringList({u"维修企"_qs, u"业名称"_qs}));
}

TEST_F(SourceTest, ListViewColumnsTakeTheListViewsFont)
{
    TListView list;
    const TFont listFont = MakeFont(u"隶书"_qs, -21);
    list.SetFont(listFont);
    TListColumn& name = list.Columns().Add();
    name.SetCaption("Name");
    name.SetWidth(90);
    TListColumn& qty = list.Columns().Add();
    qty.SetCaption("Qty");
    qty.SetAlignment(TAlignment::taRightJustify);
    TListViewSource source;
    source.SetListView(&list);
    report.SetReportSource(&source);

    report.BuildDefaultColumns();

    ASSERT_EQ(report.Columns().Count(), 2);
    EXPECT_EQ(report.Columns()[0].FieldName(), "Name");
    EXPECT_EQ(TitleLines(1), QStringList{"Qty"});
    EXPECT_EQ(report.Columns()[0].Width(), 90);
    // The Qty column never sets a width, and the test expects the 50 it holds without one.
    EXPECT_EQ(report.Columns()[1].Width(), 50);
    EXPECT_EQ(report.Columns()[0].Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(report.Columns()[1].Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(report.Columns()[1].Title().Alignment(), TAlignment::taRightJustify);
    // Titles from a list view take the list view's font instead of the report's ColsTitle font,
    // while the body font still comes from Detail.
    EXPECT_EQ(report.Columns()[0].Title().Font(), listFont);
    EXPECT_NE(report.Columns()[0].Title().Font(), report.ColsTitle().Font());
    EXPECT_EQ(report.Columns()[0].Font(), report.Detail().Font());
}

TEST_F(SourceTest, DatasetColumnsAreAsWideAsTheFieldsDisplayWidths)
{
    query.Open();
    query.Fields(0).SetDisplayWidth(10);
    query.Fields(1).SetDisplayWidth(20);
    query.Fields(1).SetDisplayLabel(u"名称"_qs);
    TSDataSource source;
    source.SetDataSource(&dataSource);
    report.SetReportSource(&source);

    report.BuildDefaultColumns();

    ASSERT_EQ(report.Columns().Count(), 3);
    // Characters: 10 and 20 share the page one to two.
    EXPECT_EQ(report.Columns()[0].Width(), 10);
    EXPECT_EQ(report.Columns()[1].Width(), 20);
    EXPECT_EQ(report.Columns()[2].Width(), 15); // a real's default display width
    EXPECT_EQ(report.Columns()[1].FieldName(), "B");
    EXPECT_EQ(TitleLines(1), QStringList{u"名称"_qs});
    // For a dataset, the title alignment follows the field type too, so the integer field A is
    // right-justified in both the body and the title.
    EXPECT_EQ(report.Columns()[0].Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(report.Columns()[0].Title().Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(report.Columns()[1].Alignment(), TAlignment::taLeftJustify);
}

TEST_F(SourceTest, NothingToBuildFrom)
{
    TStringGrid grid;
    TStringGridSource withGrid;
    withGrid.SetStringGrid(&grid);
    TDBGridSource noGrid;
    TSDataSource closedDataset;
    closedDataset.SetDataSource(&dataSource); // query not open: no fields
    struct TCase
    {
        const char* Name;
        TReportSource* Source;
        int ColumnsBefore;
        int ColumnsAfter;
    };
    // Each case builds a fresh report. The last case shows that a report which already has a
    // column is left exactly as it was, even though its source could supply columns.
    const TCase cases[] = {
        {"no source", nullptr, 0, 0},
        {"source without its control", &noGrid, 0, 0},
        {"dataset that is closed", &closedDataset, 0, 0},
        {"report that has a column already", &withGrid, 1, 1},
    };
    for (const TCase& c : cases) {
        TVorletReport r;
        for (int i = 0; i < c.ColumnsBefore; ++i)
            r.Columns().Add().SetFieldName("mine");
        r.SetReportSource(c.Source);
        r.BuildDefaultColumns();
        ASSERT_EQ(r.Columns().Count(), c.ColumnsAfter) << c.Name;
        if (c.ColumnsAfter > 0) {
            // The column that survives must be the one added beforehand, not a built one.
            EXPECT_EQ(r.Columns()[0].FieldName(), "mine") << c.Name;
        }
    }
}

TEST_F(SourceTest, FieldNamesOffered)
{
    TDBGrid dbGrid;
    dbGrid.SetDataSource(&dataSource);
    // The query is opened so the grid has fields to show; with no columns of its own, the grid's
    // names are all three field names.
    query.Open(); // the grid shows every field while it has no columns of its own
    TDBGridSource dbGridSource;
    dbGridSource.SetDBGrid(&dbGrid);

    TStringGrid stringGrid;
    stringGrid.SetColCount(2);
    stringGrid.SetCells(0, 0, "p");
    stringGrid.SetCells(1, 0, "q");
    TStringGridSource stringGridSource;
    stringGridSource.SetStringGrid(&stringGrid);

    TListView list;
    list.Columns().Add().SetCaption("L1");
    list.Columns().Add().SetCaption("L2");
    TListViewSource listSource;
    listSource.SetListView(&list);

    TSDataSource dataSetSource;
    dataSetSource.SetDataSource(&dataSource);

    EXPECT_EQ(SourceFieldNames(&dbGridSource), QStringList({"A", "B", "C"}));
    EXPECT_EQ(SourceFieldNames(&stringGridSource), QStringList({"p", "q"}));
    EXPECT_EQ(SourceFieldNames(&listSource), QStringList({"L1", "L2"}));
    EXPECT_EQ(SourceFieldNames(&dataSetSource), QStringList({"A", "B", "C"}));
    // Without a source, or with a source bound to no control, the list of names is empty.
    EXPECT_TRUE(SourceFieldNames(nullptr).isEmpty());
    const TDBGridSource unbound;
    EXPECT_TRUE(SourceFieldNames(&unbound).isEmpty());
}

TEST(ReportSourceReferences, ClearedWhenTheControlIsDestroyed)
{
    TDBGridSource dbGridSource;
    TStringGridSource stringGridSource;
    TListViewSource listSource;
    TSDataSource dataSetSource;
    auto* dbGrid = new TDBGrid;
    auto* stringGrid = new TStringGrid;
    auto* list = new TListView;
    auto* dataSource = new TDataSource;
    dbGridSource.SetDBGrid(dbGrid);
    stringGridSource.SetStringGrid(stringGrid);
    listSource.SetListView(list);
    dataSetSource.SetDataSource(dataSource);
    // Deleting each control or data source must clear the pointer its source holds, so no source
    // keeps a dangling reference.
    delete dbGrid;
    delete stringGrid;
    delete list;
    delete dataSource;
    EXPECT_EQ(dbGridSource.DBGrid(), nullptr);
    EXPECT_EQ(stringGridSource.StringGrid(), nullptr);
    EXPECT_EQ(listSource.ListView(), nullptr);
    EXPECT_EQ(dataSetSource.DataSource(), nullptr);
}

TEST(ReportSourceReferences, ControlOwnedBySiblingAndSourceDestroyedFirst)
{
    // A window owns grid, source and report; the source goes first and the
    // grid no longer tells it anything.
    TComponent window;
    auto* grid = new TStringGrid(&window);
    auto* source = new TStringGridSource(&window);
    auto* report = new TVorletReport(&window);
    source->SetStringGrid(grid);
    report->SetReportSource(source);
    // Destroying the source clears the report's reference to it.
    delete source;
    EXPECT_EQ(report->ReportSource(), nullptr);
    // The grid is destroyed after its source is already gone, so this delete must not reach back
    // to the freed source; the report is left to the window.
    delete grid;
}

} // namespace
