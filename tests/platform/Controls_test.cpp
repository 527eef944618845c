// The data grid, string grid and list view: their data without a window,
// and the widgets that show it (offscreen).
#include "support/TestDatabase.h"

#include "platform/controls/DBGrid.h"
#include "platform/data/DataSource.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Field.h"
#include "platform/controls/ListView.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/controls/StringGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Reads the display text of one cell through the view's model, the way the widget itself gets it.
QVariant Shown(QAbstractItemView* view, int row, int col)
{
    return view->model()->data(view->model()->index(row, col), Qt::DisplayRole);
}

// Reads a horizontal header caption through the view's model.
QVariant Header(QAbstractItemView* view, int section)
{
    return view->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole);
}

// Each test gets a three-row table t, read by a query through a data source into a grid; SetUp
// wires them in that order, from the database to the grid.
class DBGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Exec("CREATE TABLE t (id INTEGER, name TEXT, amount REAL)");
        db.Insert("t", {{1, "A", 1.5}, {2, "B", 2.5}, {3, "C", 3.5}});
        connection.SetDatabaseName(db.Path());
        query.SetConnection(&connection);
        query.SetSQL("SELECT id, name, amount FROM t ORDER BY id");
        source.SetDataSet(&query);
        grid.SetDataSource(&source);
    }

    // Members are destroyed in reverse order, so the grid goes before the data source, query,
    // connection and database it uses.
    TTestDatabase db;
    TSqlConnection connection;
    TSqlQuery query;
    TDataSource source;
    TDBGrid grid;
};

TEST_F(DBGridTest, WithoutColumnsOfItsOwnItShowsEveryField)
{
    // With the query closed there are no fields, and so no default columns either.
    EXPECT_EQ(grid.Columns().Count(), 0); // closed dataset: no fields
    query.Open();
    // Opening the query creates one default column per field, in the SELECT's order.
    EXPECT_EQ(grid.Columns().State(), TDBGridColumnsState::csDefault);
    ASSERT_EQ(grid.Columns().Count(), 3);
    struct TCase
    {
        QString FieldName;
        int Width;
        TAlignment Alignment;
    };
    // Widths: DisplayWidth × 6 + 4 (integer 10, text 20, real 15 characters).
    const TCase cases[] = {
        {"id", 64, TAlignment::taRightJustify},
        {"name", 124, TAlignment::taLeftJustify},
        {"amount", 94, TAlignment::taRightJustify},
    };
    for (int i = 0; i < 3; ++i) {
        const TDBGridColumn& column = grid.Columns()[i];
        EXPECT_EQ(column.FieldName(), cases[i].FieldName);
        EXPECT_EQ(column.Width(), cases[i].Width);
        EXPECT_EQ(column.Alignment(), cases[i].Alignment);
        // Without a caption of its own, each default column's title takes the field name and is
        // left-aligned, whatever the column's own alignment.
        EXPECT_EQ(column.Title().Caption(), cases[i].FieldName);
        EXPECT_EQ(column.Title().Alignment(), TAlignment::taLeftJustify);
    }
    query.Close();
    // Default columns exist only while the dataset is open; closing it clears them.
    EXPECT_EQ(grid.Columns().Count(), 0);
}

TEST_F(DBGridTest, ColumnsOfItsOwn)
{
    query.Open();
    TDBGridColumn& a = grid.Columns().Add(); // replaces the default columns
    a.SetFieldName("name");
    a.SetWidth(64);
    a.Title().SetCaption("Alpha");
    a.Title().SetAlignment(TAlignment::taCenter);
    TDBGridColumn& b = grid.Columns().Add();
    b.SetFieldName("amount");
    b.SetWidth(120);
    // Adding a column switches the state to customized, after which the columns come only from the
    // program.
    EXPECT_EQ(grid.Columns().State(), TDBGridColumnsState::csCustomized);
    ASSERT_EQ(grid.Columns().Count(), 2);
    EXPECT_EQ(a.Title().Caption(), "Alpha");
    EXPECT_EQ(a.Title().Alignment(), TAlignment::taCenter);
    // Without a caption of its own the title shows the field's display name.
    query.FieldByName("amount").SetDisplayLabel(u"金额"_qs);
    EXPECT_FALSE(b.Title().HasCaption());
    EXPECT_EQ(b.Title().Caption(), u"金额"_qs);
    // Alignment follows the field until it is set: amount is real, so it is right-justified, and
    // it becomes taCenter once set.
    EXPECT_EQ(b.Alignment(), TAlignment::taRightJustify);
    b.SetAlignment(TAlignment::taCenter);
    EXPECT_EQ(b.Alignment(), TAlignment::taCenter);
    // Reopening keeps the program's columns.
    query.Close();
    query.Open();
    EXPECT_EQ(grid.Columns().Count(), 2);
    // Without an open dataset a column has no field to take settings from.
    query.Close();
    TDBGridColumn& c = grid.Columns().Add();
    c.SetFieldName("id");
    EXPECT_EQ(c.Width(), 64);
    // With no field to read, the column falls back to a width of 64, left-justified text and its
    // field name as the caption.
    EXPECT_EQ(c.Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(c.Title().Caption(), "id");
}

TEST_F(DBGridTest, FollowsTheCurrentRecordUnlessControlsAreDisabled)
{
    // The widget is a QTableView; the test needs its current index to check that the view follows
    // the dataset.
    auto* view = qobject_cast<QTableView*>(grid.Widget());
    ASSERT_NE(view, nullptr);
    query.Open();
    EXPECT_EQ(grid.CurrentRecord(), 0);
    query.Next();
    EXPECT_EQ(grid.CurrentRecord(), 1);
    EXPECT_EQ(view->currentIndex().row(), 1);

    // While controls are disabled, the dataset moves to record 2 but the grid and view stay on 1;
    // re-enabling brings them up to 2 in one step.
    query.DisableControls();
    query.Next();
    EXPECT_EQ(grid.CurrentRecord(), 1);
    EXPECT_EQ(view->currentIndex().row(), 1);
    query.EnableControls();
    EXPECT_EQ(grid.CurrentRecord(), 2);
    EXPECT_EQ(view->currentIndex().row(), 2);
}

TEST_F(DBGridTest, WidgetShowsTheRecords)
{
    query.Open();
    TDBGridColumn& name = grid.Columns().Add();
    name.SetFieldName("name");
    name.Title().SetCaption("Name");
    name.SetWidth(77);
    grid.Columns().Add().SetFieldName("amount");
    auto* view = qobject_cast<QTableView*>(grid.Widget());
    ASSERT_NE(view, nullptr);
    // Records are read as the view asks for them.
    while (view->model()->canFetchMore(QModelIndex()))
        view->model()->fetchMore(QModelIndex());
    ASSERT_EQ(view->model()->rowCount(), 3);
    ASSERT_EQ(view->model()->columnCount(), 2);
    // The model's columns follow the grid's two columns, not the query's three fields.
    EXPECT_EQ(Shown(view, 2, 0).toString(), "C");
    EXPECT_EQ(Shown(view, 1, 1).toString(), "2.5");
    EXPECT_EQ(Header(view, 0).toString(), "Name");
    // The amount column has no caption, so its header shows the field name.
    EXPECT_EQ(Header(view, 1).toString(), "amount");
    EXPECT_EQ(view->columnWidth(0), 77);
    // Choosing a row moves the dataset there.
    view->setCurrentIndex(view->model()->index(2, 0));
    EXPECT_EQ(query.RecordIndex(), 2);
    EXPECT_EQ(query.FieldByName("name").AsString(), "C");
}

TEST_F(DBGridTest, LosesADestroyedDataSource)
{
    // The grid holds a pointer to this source, which is deleted while the query is open.
    auto* owned = new TDataSource;
    owned->SetDataSet(&query);
    grid.SetDataSource(owned);
    query.Open();
    delete owned;
    // Deletion must clear the grid's pointer and leave it with no current record (-1) and no
    // columns.
    EXPECT_EQ(grid.DataSource(), nullptr);
    EXPECT_EQ(grid.CurrentRecord(), -1);
    EXPECT_EQ(grid.Columns().Count(), 0);
}

TEST_F(DBGridTest, WidgetTakenByAWindowMayGoFirst)
{
    QWidget* first = grid.Widget();
    // The grid must not keep a dangling pointer to the deleted widget; the next Widget call builds
    // a new one.
    delete first; // as a window deleting its child would
    QWidget* second = grid.Widget();
    ASSERT_NE(second, nullptr);
    query.Open(); // reaches the new widget only
    EXPECT_EQ(qobject_cast<QTableView*>(second)->model()->columnCount(), 3);
}

// Cells, SetCells and ColWidths take the column first and the row second; a new grid is 5 by 5,
// with columns 64 wide.
TEST(StringGrid, CellsAndWidths)
{
    TStringGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.ColWidths(4), 64);
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetCells(0, 0, "x");
    grid.SetCells(2, 1, u"值"_qs);
    grid.SetColWidths(1, 100);
    EXPECT_EQ(grid.Cells(0, 0), "x");
    EXPECT_EQ(grid.Cells(2, 1), u"值"_qs);
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.ColWidths(1), 100);
    // Growing keeps the cells; new cells are empty, new columns 64 wide.
    grid.SetColCount(4);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cells(2, 1), u"值"_qs);
    EXPECT_EQ(grid.Cells(3, 2), "");
    EXPECT_EQ(grid.ColWidths(3), 64);
    // Shrinking drops what falls outside.
    grid.SetColCount(2);
    EXPECT_EQ(grid.ColCount(), 2);
    // After shrinking to 2 columns with 3 rows kept, column 2, row 3 and any negative index all
    // fall outside the grid.
    for (auto [col, row] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        try {
            grid.Cells(col, row);
            ADD_FAILURE() << col << "," << row;
        } catch (const EListError& e) {
            // Each out-of-range read raises EListError with this exact message.
            EXPECT_EQ(e.Message(), "Grid index out of range");
        }
    }
    // Writing a cell or reading a width out of range fails in the same way.
    EXPECT_THROW(grid.SetCells(2, 0, "y"), EListError);
    EXPECT_THROW(grid.ColWidths(2), EListError);
}

TEST(StringGrid, WidgetShowsTheCells)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    auto* view = qobject_cast<QTableView*>(grid.Widget());
    ASSERT_NE(view, nullptr);
    // The cell, column count and width change after the widget exists, so the view must pick these
    // changes up.
    grid.SetCells(1, 1, "b");
    grid.SetColCount(3);
    grid.SetColWidths(2, 90);
    QApplication::processEvents(); // the view takes changes in on the next turn
    EXPECT_EQ(view->model()->columnCount(), 3);
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(Shown(view, 1, 1).toString(), "b");
    EXPECT_EQ(view->columnWidth(2), 90);
}

TEST(ListView, ColumnsItemsAndWidget)
{
    TListView list;
    TFont font;
    font.SetName(u"宋体"_qs);
    font.SetHeight(-13);
    list.SetFont(font);
    TListColumn& c0 = list.Columns().Add();
    c0.SetCaption("Name");
    // A new list column is 50 wide and left-justified.
    EXPECT_EQ(c0.Width(), 50);
    EXPECT_EQ(c0.Alignment(), TAlignment::taLeftJustify);
    TListColumn& c1 = list.Columns().Add();
    c1.SetCaption("Qty");
    c1.SetWidth(80);
    c1.SetAlignment(TAlignment::taRightJustify);
    TListItem& item = list.Items().Add();
    item.SetCaption("apple");
    item.SubItems().Add("3");
    list.Items().Add().SetCaption("pear"); // no sub-items
    EXPECT_EQ(list.Items().Count(), 2);
    EXPECT_EQ(list.Items()[0].SubItems()[0], "3");
    EXPECT_EQ(list.Items()[1].Index(), 1);
    EXPECT_EQ(list.Font().Name(), u"宋体"_qs);
    // Index 2 is one past the two items, so indexing it raises EListError.
    EXPECT_THROW(list.Items()[2], EListError);

    auto* view = qobject_cast<QTreeView*>(list.Widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(Header(view, 1).toString(), "Qty");
    EXPECT_EQ(Shown(view, 0, 1).toString(), "3");
    EXPECT_EQ(Shown(view, 1, 1).toString(), ""); // missing sub-item shows empty
    EXPECT_EQ(view->columnWidth(1), 80);
    // The font height of -13 reaches the widget as a 13-pixel font.
    EXPECT_EQ(view->font().pixelSize(), 13);

    // Deleting item 0 moves pear to row 0 once events have been processed.
    list.Items().Delete(0);
    QApplication::processEvents();
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(Shown(view, 0, 0).toString(), "pear");
}

} // namespace
