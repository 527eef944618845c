// The columns group of the report settings dialog, driven with real clicks
// and keys: what the controls show, what they write into which columns, and
// the tool bar's add, delete, clear, update and move operations.
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/StringGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/StringGrid.h"
#include "platform/graphics/Metafile.h"
#include "platform/printing/MetafilePrinter.h"
#include "windows/ColorBox.h"
#include "windows/ColumnsGroup.h"
#include "windows/SampleImage.h"

#include "ModalDialogs.h"
#include "WindowTestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Builds a font from a name and a height; tests give each column a distinct name, so an equal font
// points at one column.
TFont MakeFont(const QString& name, int height)
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    return font;
}

// A report of three columns whose settings all differ, so a test can tell
// which column the controls show and which columns a control wrote.
class ColumnsGroupTest : public ::testing::Test
{
public:
    // The three columns differ in field name, width, alignment, format and title. The group is
    // also offered a fourth field name, Dee, that no column uses, which gives the field name box
    // four items.
    ColumnsGroupTest()
    {
        AddColumn("A", 30, TAlignment::taLeftJustify, "0.0", {"Alpha"});
        AddColumn("B", 40, TAlignment::taRightJustify, "#", {});
        AddColumn("C", 50, TAlignment::taCenter, "", {"Gamma", "second line"});
        Group = std::make_unique<TColumnsGroup>(Report, QStringList{"A", "B", "C", "Dee"});
        Group->resize(598, 179);
        Group->show();
        Group->Fill();
    }

    // Appends a column; each string of title becomes one title line, so an empty list leaves the
    // column without title text.
    void AddColumn(const QString& fieldName, int width, TAlignment alignment, const QString& format,
                   const QStringList& title)
    {
        TColumn& column = Report.Columns().Add();
        for (const QString& line : title)
            column.Title().Text().Add(line);
        column.SetFieldName(fieldName);
        column.SetWidth(width);
        column.SetAlignment(alignment);
        column.SetFormat(format);
    }

    template <class W> W* Control(const char* name) const
    {
        return Child<W>(*Group, QString::fromLatin1(name));
    }
    QListWidget* List() const { return Control<QListWidget>("columnList"); }
    QLineEdit* WidthEdit() const { return Control<QLineEdit>("widthEdit"); }
    QComboBox* AlignmentBox() const { return Control<QComboBox>("alignmentBox"); }
    QComboBox* FieldNameBox() const { return Control<QComboBox>("fieldNameBox"); }

    // Clicks the centre of the entry's rectangle on the viewport, where an item view takes its
    // mouse events. With Qt::ControlModifier the click toggles the entry in the extended selection
    // and makes it current without clearing the others.
    void ClickEntry(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QListWidget* list = List();
        const QRect rect = list->visualItemRect(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    void ClickTool(const char* name) const
    {
        QTest::mouseClick(Control<QToolButton>(name), Qt::LeftButton);
    }
    // For an editable box, whose list opens from its arrow only: opens the
    // list with a click on the arrow, clicks the item and, when the list
    // ignored that release for coming too soon after it opened, confirms the
    // clicked item with Return.
    static void ChooseFromEditableBox(QComboBox* box, int index)
    {
        // Six pixels inside the right edge at half height lands on the arrow, the only place that
        // opens the list of an editable box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(view->isVisible());
        const QRect rect = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        if (view->isVisible())
            QTest::keyClick(view, Qt::Key_Return);
        // Either way the list must end closed, or the choice did not go through.
        ASSERT_FALSE(view->isVisible());
    }
    // The size every chooser pick sets, checked later through Font().Size().
    static constexpr int ChosenPointSize = 20;
    // Double-clicks a font sample and answers the font chooser: OK after
    // picking a ChosenPointSize font, or Cancel after the same pick.
    static void ChooseFontOn(TSampleImage* sample, QDialogButtonBox::StandardButton answer)
    {
        // Installed before the double click that opens the chooser. It keeps the chooser's current
        // font and changes only the point size, so with Cancel the same pick is made and then
        // thrown away.
        const auto chooser = OnModal<QFontDialog>([answer](QFontDialog& dialog) {
            QFont font = dialog.currentFont();
            font.setPointSize(ChosenPointSize);
            dialog.setCurrentFont(font);
            ClickStandardButton(dialog, answer);
        });
        QTest::mouseDClick(sample, Qt::LeftButton);
    }
    // Entry texts from top to bottom; compared with ColumnFieldNames to show that the list and the
    // report keep one order.
    QStringList EntryTexts() const
    {
        QStringList texts;
        for (int i = 0; i < List()->count(); ++i)
            texts << List()->item(i)->text();
        return texts;
    }
    QStringList ColumnFieldNames() const
    {
        QStringList names;
        for (const TColumn& column : Report.Columns())
            names << column.FieldName();
        return names;
    }
    // Rows of the selected entries in ascending order, whatever order they were clicked in.
    QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (int i = 0; i < List()->count(); ++i)
            if (List()->item(i)->isSelected())
                rows << i;
        return rows;
    }

    // Declared before Group, so the group, built on this report, is destroyed first.
    TVorletReport Report;
    std::unique_ptr<TColumnsGroup> Group;
};

TEST_F(ColumnsGroupTest, ListsOneEntryPerColumnWithItsFieldName)
{
    EXPECT_EQ(EntryTexts(), (QStringList{"A", "B", "C"}));
    // Extended selection lets Control and Shift clicks pick several entries, which the writing
    // tests rely on.
    EXPECT_EQ(List()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(ColumnsGroupTest, ControlsStartWithTheirInitialTextsUntilAColumnIsPicked)
{
    // The controls start from their own values, not from column 0's: width 64 while column 0 has
    // 30.
    EXPECT_EQ(AlignmentBox()->currentText(), "居左");
    EXPECT_EQ(Control<QComboBox>("titleAlignmentBox")->currentText(), "居左");
    EXPECT_EQ(WidthEdit()->text(), "64");
    EXPECT_EQ(FieldNameBox()->currentText(), "");
    // The four names passed to the group, Dee included.
    EXPECT_EQ(FieldNameBox()->count(), 4);
}

TEST_F(ColumnsGroupTest, AClickShowsTheColumnInEveryControl)
{
    // Column B gets settings that differ from the other columns and from the defaults, so each
    // control's value can come only from B.
    TColumn& b = Report.Columns()[1];
    b.Autoreturn().SetPagination(true);
    b.MasterOption().SetMaster(true);
    b.MasterOption().SetExpression("SUM(C)");
    b.Title().SetAlignment(TAlignment::taRightJustify);
    b.SetColor(clRed);
    b.Title().SetColor(clYellow);
    // Clearing first makes the title exactly the two added lines.
    b.Title().Text().Clear();
    b.Title().Text().Add("Beta");
    b.Title().Text().Add("two");

    ClickEntry(1);
    EXPECT_EQ(AlignmentBox()->currentText(), "居右");
    EXPECT_EQ(Control<TColorBox>("colorBox")->Selected(), clRed);
    EXPECT_EQ(FieldNameBox()->currentText(), "B");
    EXPECT_EQ(Control<QLineEdit>("formatEdit")->text(), "#");
    EXPECT_EQ(WidthEdit()->text(), "40");
    EXPECT_FALSE(Control<QCheckBox>("wrapBox")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("paginationBox")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("masterBox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("singleRowBox")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("expressionEdit")->text(), "SUM(C)");
    EXPECT_EQ(Control<QComboBox>("titleAlignmentBox")->currentText(), "居右");
    EXPECT_EQ(Control<TColorBox>("titleColorBox")->Selected(), clYellow);
    EXPECT_EQ(Control<QPlainTextEdit>("titleMemo")->toPlainText(), "Beta\ntwo");

    // Back to the first: everything follows, the memo included.
    ClickEntry(0);
    EXPECT_EQ(AlignmentBox()->currentText(), "居左");
    EXPECT_EQ(WidthEdit()->text(), "30");
    EXPECT_FALSE(Control<QCheckBox>("paginationBox")->isChecked());
    EXPECT_EQ(Control<QPlainTextEdit>("titleMemo")->toPlainText(), "Alpha");
}

TEST_F(ColumnsGroupTest, MovingThroughTheListWithKeysShowsEachColumn)
{
    ClickEntry(0);
    // Each Down moves the current entry alone, and the width follows: B's 40, then C's 50.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(WidthEdit()->text(), "40");
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(WidthEdit()->text(), "50");
    // Extending the selection keeps what the controls show.
    QTest::keyClick(List(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (QList<int>{1, 2}));
    EXPECT_EQ(WidthEdit()->text(), "50");
}

TEST_F(ColumnsGroupTest, TheFieldNameBoxShowsTheMatchingItemWhateverTheLetterCase)
{
    struct Case
    {
        const char* name;
        QString fieldName;
        QString shown; // the item shown, or empty for none
    } cases[] = {
        {"same case", "Dee", "Dee"},
        {"other case", "dEE", "Dee"},
        {"no such item", "Zed", ""},
        {"no field name", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only column 2's field name changes, and Fill relists. Clicking entry 0 before entry 2
        // makes the click on 2 change the current entry, so the controls load column 2.
        Report.Columns()[2].SetFieldName(c.fieldName);
        Group->Fill();
        ClickEntry(0);
        ClickEntry(2);
        // Matching ignores letter case: dEE shows the item Dee, while a name with no item, or no
        // name at all, leaves the box text empty.
        EXPECT_EQ(FieldNameBox()->currentText(), c.shown);
    }
}

// Each writing control, used with entries 0 and 2 selected (0 clicked first,
// so the controls show column 0): both selected columns take the value,
// column 1 keeps its own, and the controls still show column 0.
TEST_F(ColumnsGroupTest, EveryControlWritesEverySelectedColumnAndNoOther)
{
    struct Case
    {
        const char* name;
        std::function<void(ColumnsGroupTest&)> use;
        std::function<bool(const TColumn&)> written;
    } cases[] = {
        {"alignment 居中", [](ColumnsGroupTest& t) { ChooseComboEntry(t.AlignmentBox(), 2); },
         [](const TColumn& c) { return c.Alignment() == TAlignment::taCenter; }},
        {"title alignment 居右",
         [](ColumnsGroupTest& t) {
             // Entry 1 of the title alignment box gives taRightJustify, which no column starts
             // with.
             ChooseComboEntry(t.Control<QComboBox>("titleAlignmentBox"), 1);
         },
         [](const TColumn& c) { return c.Title().Alignment() == TAlignment::taRightJustify; }},
        // The width field shows column 0's 30; an arrow key's release writes it.
        {"width key", [](ColumnsGroupTest& t) { QTest::keyClick(t.WidthEdit(), Qt::Key_Right); },
         [](const TColumn& c) { return c.Width() == 30; }},
        {"width typed", [](ColumnsGroupTest& t) { QTest::keyClicks(t.WidthEdit(), "5"); },
         [](const TColumn& c) { return c.Width() == 305; }},
        {"format typed",
         [](ColumnsGroupTest& t) { QTest::keyClicks(t.Control<QLineEdit>("formatEdit"), "0"); },
         [](const TColumn& c) { return c.Format() == "0.00"; }},
        {"formula typed",
         [](ColumnsGroupTest& t) {
             // The expression field shows column 0's empty expression, so the typed text becomes
             // the whole formula.
             QTest::keyClicks(t.Control<QLineEdit>("expressionEdit"), "SUM(B)");
         },
         [](const TColumn& c) { return c.MasterOption().Expression() == "SUM(B)"; }},
        {"title memo typed",
         [](ColumnsGroupTest& t) {
             QPlainTextEdit* memo = t.Control<QPlainTextEdit>("titleMemo");
             // The cursor goes after "Alpha", so the Return and the x add a second line. Both
             // selected columns take the memo's two lines, and column 2 loses Gamma.
             memo->moveCursor(QTextCursor::End);
             QTest::keyClick(memo, Qt::Key_Return);
             QTest::keyClicks(memo, "x");
         },
         [](const TColumn& c) {
             return c.Title().Text().Lines() == QStringList{"Alpha", "x"};
         }},
        {"word wrap",
         [](ColumnsGroupTest& t) {
             // Every column starts with this box off, so one click turns it on; the same holds for
             // the next three boxes.
             QTest::mouseClick(t.Control<QCheckBox>("wrapBox"), Qt::LeftButton);
         },
         [](const TColumn& c) { return c.Autoreturn().Enabled(); }},
        {"page break in a record",
         [](ColumnsGroupTest& t) {
             QTest::mouseClick(t.Control<QCheckBox>("paginationBox"), Qt::LeftButton);
         },
         [](const TColumn& c) { return c.Autoreturn().Pagination(); }},
        {"master field",
         [](ColumnsGroupTest& t) {
             QTest::mouseClick(t.Control<QCheckBox>("masterBox"), Qt::LeftButton);
         },
         [](const TColumn& c) { return c.MasterOption().Master(); }},
        {"own row",
         [](ColumnsGroupTest& t) {
             QTest::mouseClick(t.Control<QCheckBox>("singleRowBox"), Qt::LeftButton);
         },
         [](const TColumn& c) { return c.MasterOption().SingleRow(); }},
        // Entry 2 of the picker is a named colour other than the white of
        // every column here.
        {"colour",
         [](ColumnsGroupTest& t) { ChooseComboEntry(t.Control<TColorBox>("colorBox"), 2); },
         [](const TColumn& c) { return c.Color() == PickerColors().at(1); }},
        {"title colour",
         [](ColumnsGroupTest& t) { ChooseComboEntry(t.Control<TColorBox>("titleColorBox"), 2); },
         [](const TColumn& c) { return c.Title().Color() == PickerColors().at(1); }},
        {"cell font chosen",
         [](ColumnsGroupTest& t) {
             // Fonts change through a chooser opened by a double click on the sample; ChooseFontOn
             // answers it.
             ChooseFontOn(t.Control<TSampleImage>("cellFontSample"), QDialogButtonBox::Ok);
         },
         [](const TColumn& c) { return c.Font().Size() == ChosenPointSize; }},
        {"title font chosen",
         [](ColumnsGroupTest& t) {
             ChooseFontOn(t.Control<TSampleImage>("titleFontSample"), QDialogButtonBox::Ok);
         },
         [](const TColumn& c) { return c.Title().Font().Size() == ChosenPointSize; }},
    };
    // Every case starts again from three columns, all left-justified so that a centred alignment
    // marks a write, and from a fresh selection of entries 0 and 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report.Columns().Clear();
        AddColumn("A", 30, TAlignment::taLeftJustify, "0.0", {"Alpha"});
        AddColumn("B", 40, TAlignment::taLeftJustify, "#", {});
        AddColumn("C", 50, TAlignment::taLeftJustify, "", {"Gamma"});
        Group->Fill();
        // Entry 0 is clicked alone first so the controls show column 0; the Control click then
        // adds 2 without reloading them.
        ClickEntry(0);
        ClickEntry(2, Qt::ControlModifier);
        ASSERT_EQ(SelectedRows(), (QList<int>{0, 2}));

        c.use(*this);
        // Column 1, left out of the selection, must keep its own value in every case.
        EXPECT_TRUE(c.written(Report.Columns()[0]));
        EXPECT_FALSE(c.written(Report.Columns()[1]));
        EXPECT_TRUE(c.written(Report.Columns()[2]));
        // The controls were not refreshed from column 2.
        EXPECT_EQ(FieldNameBox()->currentText(), "A");
        // The width cases write 30 or 305; column 1 must keep its 40.
        EXPECT_EQ(Report.Columns()[1].Width(), 40);
    }
}

// The samples show the column's fonts; a chooser confirmed on a sample gives
// its font to the selected columns only, a cancelled one changes no column
// even when the sample shows a column that is not selected.
TEST_F(ColumnsGroupTest, FontSamplesShowTheColumnAndACancelChangesNoColumn)
{
    // Each column gets fonts named by its index, Cell0 to Cell2 and Title0 to Title2, with heights
    // -11 to -13, so every font is distinct.
    for (int i = 0; i < 3; ++i) {
        Report.Columns()[i].SetFont(MakeFont("Cell" + QString::number(i), -11 - i));
        Report.Columns()[i].Title().SetFont(MakeFont("Title" + QString::number(i), -11 - i));
    }
    auto* cellSample = Control<TSampleImage>("cellFontSample");
    auto* titleSample = Control<TSampleImage>("titleFontSample");
    // Click 1, then Control-click 0 to add 0, then Control-click 1 to take 1 out while leaving it
    // current. The samples follow the current entry, column 1, though only column 0 is selected.
    ClickEntry(1);
    ClickEntry(0, Qt::ControlModifier);
    ClickEntry(1, Qt::ControlModifier); // current 1, only 0 selected: shows 1
    ASSERT_EQ(SelectedRows(), QList<int>{0});
    EXPECT_EQ(cellSample->Font(), Report.Columns()[1].Font());
    EXPECT_EQ(titleSample->Font(), Report.Columns()[1].Title().Font());

    // Cancelled choosers on both samples leave every column's cell and title fonts as set above.
    ChooseFontOn(cellSample, QDialogButtonBox::Cancel);
    ChooseFontOn(titleSample, QDialogButtonBox::Cancel);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Report.Columns()[i].Font().Name(), "Cell" + QString::number(i));
        EXPECT_EQ(Report.Columns()[i].Title().Font().Name(), "Title" + QString::number(i));
    }

    // A confirmed pick writes the sample's new font into column 0 only, the selected one. Column
    // 1, whose font the sample showed, keeps Cell1.
    ChooseFontOn(cellSample, QDialogButtonBox::Ok);
    EXPECT_EQ(cellSample->Font().Size(), ChosenPointSize);
    EXPECT_EQ(Report.Columns()[0].Font(), cellSample->Font());
    EXPECT_EQ(Report.Columns()[1].Font().Name(), "Cell1");
    EXPECT_EQ(Report.Columns()[2].Font().Name(), "Cell2");
}

TEST_F(ColumnsGroupTest, TheTitleSampleShowsTheTitleTextAsTyped)
{
    auto* titleSample = Control<TSampleImage>("titleFontSample");
    // Counts the x positions that hold any pixel off the background, a measure of how wide the
    // drawn title is.
    const auto inkColumns = [titleSample] {
        const QImage& picture = titleSample->Picture();
        int columns = 0;
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (picture.pixelColor(x, y) != ToQColor(TSampleImage::BackgroundColor)) {
                    ++columns;
                    break;
                }
        return columns;
    };
    ClickEntry(1); // a title of one letter
    const int oneLetter = inkColumns();
    EXPECT_GT(oneLetter, 0);
    QPlainTextEdit* memo = Control<QPlainTextEdit>("titleMemo");
    memo->moveCursor(QTextCursor::End);
    // Four letters typed after the one shown make the single title line BBBBB and widen the ink.
    QTest::keyClicks(memo, "BBBB");
    EXPECT_EQ(Report.Columns()[1].Title().Text().Lines(), QStringList{"BBBBB"});
    EXPECT_GT(inkColumns(), oneLetter);
    // Emptied, the memo leaves no title text and a blank sample.
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_TRUE(Report.Columns()[1].Title().Text().IsEmpty());
    EXPECT_EQ(inkColumns(), 0);
}

TEST_F(ColumnsGroupTest, WithNothingSelectedNothingIsWritten)
{
    // The Control click on the current entry deselects it, leaving nothing selected.
    ClickEntry(1);
    ClickEntry(1, Qt::ControlModifier); // deselects; entry 1 stays the current one
    ASSERT_TRUE(SelectedRows().isEmpty());
    // Three controls are used; column 1, still current, keeps its right alignment, its width of 40
    // and its master flag off.
    ChooseComboEntry(AlignmentBox(), 0);
    QTest::keyClicks(WidthEdit(), "9");
    QTest::mouseClick(Control<QCheckBox>("masterBox"), Qt::LeftButton);
    EXPECT_EQ(Report.Columns()[1].Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(Report.Columns()[1].Width(), 40);
    EXPECT_FALSE(Report.Columns()[1].MasterOption().Master());
}

TEST_F(ColumnsGroupTest, ChoosingAFieldNameSetsTheFieldTheEntryAndAnEmptyTitle)
{
    Report.Columns()[1].Title().Text().Clear();
    // Entries 0 and 1 are selected, so choosing Dee renames both columns and both entries, and
    // column 2 stays C.
    ClickEntry(0);
    ClickEntry(1, Qt::ControlModifier);
    // Item 3 is Dee, the fourth name passed to the group.
    ChooseFromEditableBox(FieldNameBox(), 3);
    EXPECT_EQ(ColumnFieldNames(), (QStringList{"Dee", "Dee", "C"}));
    EXPECT_EQ(EntryTexts(), (QStringList{"Dee", "Dee", "C"}));
    // Column 0 had a title and keeps it; column 1 had none and takes the name.
    EXPECT_EQ(Report.Columns()[0].Title().Text().Lines(), QStringList{"Alpha"});
    EXPECT_EQ(Report.Columns()[1].Title().Text().Lines(), QStringList{"Dee"});
    // Shown at the next refresh.
    ClickEntry(1);
    EXPECT_EQ(Control<QPlainTextEdit>("titleMemo")->toPlainText(), "Dee");
}

TEST_F(ColumnsGroupTest, TypingAFieldNameWritesNothing)
{
    ClickEntry(2);
    // Text typed into the box's line edit is not written, even when confirmed with Return: column
    // 2 keeps C and the box gains no item.
    QComboBox* box = FieldNameBox();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "Dee");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Report.Columns()[2].FieldName(), "C");
    EXPECT_EQ(List()->item(2)->text(), "C");
    EXPECT_EQ(box->count(), 4);
}

TEST_F(ColumnsGroupTest, AddAppendsASelectedEmptyEntryWithTheReportFonts)
{
    // Distinct report fonts for the detail cells and the column titles, which the added column
    // must copy.
    Report.Detail().SetFont(MakeFont("Detail", -13));
    Report.ColsTitle().SetFont(MakeFont("Titles", -15));
    ClickEntry(0);
    // With entry 0 selected, Add appends a column and selects its entry beside 0 without reloading
    // the controls.
    ClickTool("addButton");
    ASSERT_EQ(Report.Columns().Count(), 4);
    EXPECT_EQ(EntryTexts(), (QStringList{"A", "B", "C", ""}));
    EXPECT_EQ(SelectedRows(), (QList<int>{0, 3}));
    const TColumn& added = Report.Columns()[3];
    EXPECT_EQ(added.Font(), Report.Detail().Font());
    EXPECT_EQ(added.Title().Font(), Report.ColsTitle().Font());
    // Two entries are selected: the controls still show column 0.
    EXPECT_EQ(WidthEdit()->text(), "30");

    // Alone and current, the new column shows its defaults.
    ClickEntry(3);
    // A new column's defaults are width 64, centred cell and title, and no field name, format or
    // title. The centred alignment differs from the 居左 the controls start with.
    EXPECT_EQ(WidthEdit()->text(), "64");
    EXPECT_EQ(AlignmentBox()->currentText(), "居中");
    EXPECT_EQ(Control<QComboBox>("titleAlignmentBox")->currentText(), "居中");
    EXPECT_EQ(FieldNameBox()->currentText(), "");
    EXPECT_EQ(Control<QLineEdit>("formatEdit")->text(), "");
    EXPECT_EQ(Control<QPlainTextEdit>("titleMemo")->toPlainText(), "");
}

TEST_F(ColumnsGroupTest, AddToAnEmptyListShowsTheNewColumnAtOnce)
{
    // Clear empties both the report and the list. Add then selects the new entry and makes it
    // current, and the width shows its 64 instead of the 30 shown before.
    ClickEntry(0); // shows width 30
    ClickTool("clearButton");
    ClickTool("addButton");
    ASSERT_EQ(Report.Columns().Count(), 1);
    EXPECT_EQ(SelectedRows(), QList<int>{0});
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(WidthEdit()->text(), "64");
    // And writes reach it.
    QTest::keyClicks(WidthEdit(), "0");
    // Typing 0 after 64 writes 640 into the new column.
    EXPECT_EQ(Report.Columns()[0].Width(), 640);
}

TEST_F(ColumnsGroupTest, MovesExchangeNeighboursAndTheEntryFollowsItsColumn)
{
    struct Case
    {
        const char* name;
        int entry;
        const char* button;
        QStringList order;
        int current;
    } cases[] = {
        {"up on the first changes nothing", 0, "upButton", {"A", "B", "C"}, 0},
        {"down on the last changes nothing", 2, "downButton", {"A", "B", "C"}, 2},
        {"up from the middle", 1, "upButton", {"B", "A", "C"}, 0},
        {"down from the middle", 1, "downButton", {"A", "C", "B"}, 2},
        {"down from the first", 0, "downButton", {"B", "A", "C"}, 1},
        {"up from the last", 2, "upButton", {"A", "C", "B"}, 1},
    };
    // Each case rebuilds A, B and C and relists, so moves made in earlier cases do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report.Columns().Clear();
        AddColumn("A", 30, TAlignment::taLeftJustify, "", {});
        AddColumn("B", 40, TAlignment::taLeftJustify, "", {});
        AddColumn("C", 50, TAlignment::taLeftJustify, "", {});
        Group->Fill();
        // Clicking one entry makes it current and the only selection. A move swaps its column with
        // the neighbour in both the report and the list, and the current entry and the selection
        // follow the moved column.
        ClickEntry(c.entry);
        ClickTool(c.button);
        EXPECT_EQ(ColumnFieldNames(), c.order);
        EXPECT_EQ(EntryTexts(), c.order);
        EXPECT_EQ(List()->currentRow(), c.current);
        EXPECT_EQ(SelectedRows(), QList<int>{c.current});
    }
}

TEST_F(ColumnsGroupTest, RepeatedMovesCarryTheColumnFurther)
{
    // C moves up twice to the top, past B and then past A.
    ClickEntry(2);
    ClickTool("upButton");
    ClickTool("upButton");
    EXPECT_EQ(ColumnFieldNames(), (QStringList{"C", "A", "B"}));
    // A write after the moves reaches the column that moved.
    QTest::keyClicks(WidthEdit(), "1");
    EXPECT_EQ(Report.Columns()[0].Width(), 501);
}

TEST_F(ColumnsGroupTest, DeleteRemovesOnlyTheCurrentEntrysColumn)
{
    // The four clicks leave entry 1 current but unselected, with entries 0 and 2 selected.
    ClickEntry(0);
    ClickEntry(2, Qt::ControlModifier);
    ClickEntry(1, Qt::ControlModifier); // current, selection now 0, 1, 2
    ClickEntry(1, Qt::ControlModifier); // still current, no longer selected
    ASSERT_EQ(List()->currentRow(), 1);
    // Delete removes the current entry's column, B, though it is not selected. Entries 0 and 2
    // become 0 and 1 and stay selected.
    ClickTool("deleteButton");
    EXPECT_EQ(ColumnFieldNames(), (QStringList{"A", "C"}));
    EXPECT_EQ(EntryTexts(), (QStringList{"A", "C"}));
    EXPECT_EQ(SelectedRows(), (QList<int>{0, 1}));
    // The controls keep showing column 0, the last one shown.
    EXPECT_EQ(WidthEdit()->text(), "30");
}

TEST_F(ColumnsGroupTest, DeleteWithAnEmptyListDoesNothing)
{
    // Clear empties the list; delete, up and down then find no entry and change nothing.
    ClickTool("clearButton");
    ClickTool("deleteButton");
    ClickTool("upButton");
    ClickTool("downButton");
    EXPECT_EQ(Report.Columns().Count(), 0);
    EXPECT_EQ(List()->count(), 0);
}

// With entries 0 and 1 selected, a width text that is not an integer is
// reported on every key release and changes no column's width.
TEST_F(ColumnsGroupTest, AnInvalidWidthIsReportedAndChangesNoWidth)
{
    struct Case
    {
        const char* name;
        std::function<void(QLineEdit*)> fail;
        QString message;
    } cases[] = {
        {"emptied by Backspace",
         [](QLineEdit* width) { QTest::keyClick(width, Qt::Key_Backspace); },
         "'' is not a valid integer value"},
        // Pasted from the field's menu, past the key filter; the next key
        // released in the field finds it.
        {"pasted text",
         [](QLineEdit* width) {
             QGuiApplication::clipboard()->setText("12a");
             width->selectAll();
             width->paste();
             QTest::keyClick(width, Qt::Key_End);
         },
         "'12a' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selects entries 0 and 1, with the controls showing column 0's 30.
        ClickEntry(0);
        ClickEntry(1, Qt::ControlModifier);
        QLineEdit* width = WidthEdit();
        // Moves the cursor to the end without selecting, so the Backspace removes the final 0.
        width->end(false);
        QTest::keyClick(width, Qt::Key_Backspace); // "3": both columns take 3
        ASSERT_EQ(Report.Columns()[1].Width(), 3);

        auto message = std::make_shared<QString>();
        {
            const auto box = ExpectMessageBox(message);
            c.fail(width);
        }
        EXPECT_EQ(*message, c.message);
        // Neither selected column takes the bad text: both keep 3, and column 2, not selected,
        // keeps 50.
        EXPECT_EQ(Report.Columns()[0].Width(), 3);
        EXPECT_EQ(Report.Columns()[1].Width(), 3);
        EXPECT_EQ(Report.Columns()[2].Width(), 50);

        // The next valid text is written again; the key filter drops letters.
        width->selectAll();
        // The filter drops "a" and "-", leaving 7, which both selected columns take.
        QTest::keyClicks(width, "7a-");
        EXPECT_EQ(width->text(), "7");
        EXPECT_EQ(Report.Columns()[0].Width(), 7);
        EXPECT_EQ(Report.Columns()[1].Width(), 7);
        // Column 0 goes back to 30, so the next case's Backspace again turns 30 into 3.
        Report.Columns()[0].SetWidth(30);
    }
}

// A report over a string grid whose row 0 names the columns x, y and z,
// previewed on a recording printer.
class ColumnsGroupSourceTest : public ColumnsGroupTest
{
protected:
    // The grid has two rows: row 0 holds the names x, y and z, and row 1 the values 1, 2 and 3.
    ColumnsGroupSourceTest()
    {
        Grid.SetColCount(3);
        Grid.SetRowCount(2);
        const QStringList names = {"x", "y", "z"};
        for (int col = 0; col < 3; ++col) {
            Grid.SetCells(col, 0, names[col]);
            Grid.SetCells(col, 1, QString::number(col + 1));
        }
        Source.SetStringGrid(&Grid);
        // The report reads the grid through the source.
        Report.SetReportSource(&Source);
    }
    // Grid and Source are members of this class and are destroyed before the base's Report.
    // Detaching first keeps the report from pointing at a destroyed source.
    ~ColumnsGroupSourceTest() override { Report.SetReportSource(nullptr); }
    // Renders the report into Context, whose printer records each page's drawing.
    void Preview() { Report.Preview(nullptr, Context); }
    // Previews anew on every call, then looks through every page's text records for an exact
    // match.
    bool PreviewShows(const QString& text)
    {
        Preview();
        for (const TMetafile& page : Report.RenderState().Pages)
            for (const TMetafile::TRecord& r : page.Records())
                if ((r.Op == TMetafile::TOp::TextOut || r.Op == TMetafile::TOp::TextRect) &&
                    r.Text == text)
                    return true;
        return false;
    }

    TStringGrid Grid;
    TStringGridSource Source;
    // Declared before Context, so it already exists when Context takes its address.
    TMetafilePrinter Printer{96};
    TRenderContext Context{&Printer, 96, nullptr};
};

TEST_F(ColumnsGroupSourceTest, ClearThenUpdateRebuildsTheColumnsFromTheSource)
{
    // Width 999 marks column 0, so the rebuilt column shows whether it came from the grid.
    Report.Columns()[0].SetWidth(999);
    ClickTool("clearButton");
    EXPECT_EQ(Report.Columns().Count(), 0);
    EXPECT_EQ(List()->count(), 0);
    // With no columns, update builds one per grid column, named from row 0, with the grid's column
    // width and an empty format.
    ClickTool("updateButton");
    EXPECT_EQ(ColumnFieldNames(), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(EntryTexts(), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(Report.Columns()[0].Width(), Grid.ColWidths(0));
    EXPECT_EQ(Report.Columns()[0].Format(), "");
}

TEST_F(ColumnsGroupSourceTest, UpdateAloneOnlyListsTheColumnsAgain)
{
    // Columns already there are kept; update only lists them again.
    ClickTool("updateButton");
    EXPECT_EQ(ColumnFieldNames(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(EntryTexts(), (QStringList{"A", "B", "C"}));
}

TEST_F(ColumnsGroupSourceTest, APreviewAfterClearBuildsColumnsThatUpdateThenLists)
{
    ClickTool("clearButton");
    // The preview itself builds the three columns in the report, but the list stays empty until
    // update lists them.
    Preview();
    EXPECT_EQ(Report.Columns().Count(), 3);
    EXPECT_EQ(List()->count(), 0);
    ClickTool("updateButton");
    EXPECT_EQ(EntryTexts(), (QStringList{"x", "y", "z"}));
}

TEST_F(ColumnsGroupSourceTest, ChangesShowInTheNextPreview)
{
    ClickTool("clearButton");
    ClickTool("updateButton");
    // Column y's value 2 appears after clear and update.
    ASSERT_TRUE(PreviewShows("2"));
    ClickEntry(1);
    // Entry 1 is column y; the typed format makes the next preview draw its 2 as 2.00 and no
    // longer as a plain 2.
    QTest::keyClicks(Control<QLineEdit>("formatEdit"), "0.00");
    EXPECT_TRUE(PreviewShows("2.00"));
    EXPECT_FALSE(PreviewShows("2"));
}

} // namespace
