// The report settings dialog on a live report: what it shows on opening and
// what each control writes, used with real clicks and keys.
#include "ModalDialogs.h"
#include "WindowTestSupport.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Columns.h"
#include "component/DesignProvider.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/StringGridSource.h"
#include "component/VorletReport.h"
#include "platform/controls/StringGrid.h"
#include "platform/core/Exceptions.h"
#include "windows/BandDialog.h"
#include "windows/BandList.h"
#include "windows/DesignDialogs.h"
#include "windows/LineSettingsDialog.h"
#include "windows/PreviewWindow.h"
#include "windows/ReportSettingsDialog.h"
#include "windows/SampleImage.h"
#include "windows/VorletWindows.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Builds a font from a family name and a height only, leaving every other font property at the
// TFont defaults; the fixture passes a negative height, -20, as it stands.
TFont NamedFont(const QString& name, int height)
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    return font;
}

// Appends a band to the report's band collection and sets its text, type and alignment, then
// returns the new band so a caller can go on to set its space, as OpensShowingTheReport does.
TBand& AddBand(TVorletReport& report, const QString& text, TBandType type, TAlignment alignment)
{
    TBand& band = report.Bands().Add();
    band.SetText(text);
    band.SetBandType(type);
    band.SetAlignment(alignment);
    return band;
}

// Each test gets a fresh report: A4 paper, a left margin of 12.5 and two columns, "a" and "b",
// whose cell and title fonts are both Courier New at -20. The dialog is not opened here, so a test
// can change the report first and then check what the dialog shows on opening.
class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.Page().SetPageSize(TPageSize::A4);
        report.Page().SetLeftMargin(12.5);
        for (const char* name : {"a", "b"}) {
            TColumn& column = report.Columns().Add();
            column.SetFieldName(QString::fromLatin1(name));
            column.SetFont(NamedFont(QStringLiteral("Courier New"), -20));
            column.Title().SetFont(NamedFont(QStringLiteral("Courier New"), -20));
        }
    }

    TReportSettingsDialog& OpenDialog()
    {
        // The dialog is built from the report as it stands at this moment, with an empty
        // field-name list. The unique_ptr owns it, and a second call would replace the earlier
        // dialog.
        dialog = std::make_unique<TReportSettingsDialog>(report, QStringList{});
        dialog->show();
        return *dialog;
    }

    // Looks up a control of the open dialog by its object name, so it must be called after
    // OpenDialog.
    template <class T> T* Control(const QString& name) { return Child<T>(*dialog, name); }

    // Members are destroyed in reverse order, so the dialog, which is built from this report, goes
    // before the report does.
    TVorletReport report;
    std::unique_ptr<TReportSettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, WindowIsFixedWithItsGroupsStackedAndEveryControlInside)
{
    OpenDialog();
    EXPECT_EQ(dialog->windowTitle(), "报表设置");
    EXPECT_EQ(dialog->size(), QSize(598, 527));
    // A minimum size equal to the maximum size means the user cannot resize the window.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

    // Caption, top and height of each group: the columns group takes what the
    // others and the 33-pixel button bar leave.
    const std::tuple<QString, int, int> groups[] = {{"页面", 0, 40},      {"列标题", 40, 50},
                                                    {"多表头", 90, 73},   {"明细栏", 163, 45},
                                                    {"标题栏", 208, 105}, {"列表", 313, 179}};
    // Only direct children are taken, in the order the dialog created them, and that order must
    // match the groups table. Each expected top is the previous top plus its height, for example
    // 163 + 45 = 208.
    const QList<QGroupBox*> boxes = dialog->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto& [caption, top, height] = groups[i];
        EXPECT_EQ(boxes[i]->title(), caption);
        EXPECT_EQ(boxes[i]->geometry(), QRect(0, top, 598, height)) << caption.toStdString();
        for (QWidget* control : boxes[i]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A child that is its own window, such as a pop-up, has screen geometry rather than
            // geometry inside the box, so it is skipped.
            if (control->isWindow())
                continue;
            // The failure message names the class, the object name and the geometry, so a control
            // that spills out of its group can be found.
            EXPECT_TRUE(boxes[i]->rect().contains(control->geometry()))
                << caption.toStdString() << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString() << " at " << control->x() << ","
                << control->y() << " " << control->width() << "x" << control->height();
        }
    }
    EXPECT_FALSE(Control<QPushButton>("print")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("preview")->isEnabled());
}

TEST_F(SettingsDialogTest, OpensShowingTheReport)
{
    // Every setting is changed before OpenDialog, so the checks that follow test only the dialog's
    // first fill from the report.
    report.Page().SetOrientation(TPrinterOrientation::poLandscape);
    report.Page().SetBottomMargin(0);
    report.ColsTitle().SetEveryRow(true);
    report.ColsTitle().SetPrint(false);
    report.ColsTitle().Frame().SetShape(TShape::FBottomLine);
    report.ColsTitle().TitleArray().Add(QStringLiteral("|1|2|企业信息"));
    report.ColsTitle().TitleArray().Add(QStringLiteral("second"));
    report.Detail().SetArrange(TArrange::Vertical);
    report.Detail().SetRowspace(2.25);
    report.Detail().Frame().SetShape(TShape::FLeftLine);
    AddBand(report, "页脚", TBandType::PageFooter, TAlignment::taRightJustify).SetSpace(1.5);
    AddBand(report, "", TBandType::DetailHeader, TAlignment::taCenter).SetSpace(0);
    OpenDialog();

    // Numbers in their shortest form.
    const std::pair<QString, QString> fields[] = {
        {"pageWidth", "210"},       {"pageHeight", "297"}, {"leftMargin", "12.5"},
        {"rightMargin", "10"},      {"bottomMargin", "0"}, {"titleRowspace", "5"},
        {"detailRowspace", "2.25"}, {"detailTop", "0"}};
    // Values this test does not set, such as the right margin of 10 and the title row space of 5,
    // come from the report's defaults. Every value shows without trailing zeros, so 2.25 appears
    // as "2.25" and a zero margin appears as "0".
    for (const auto& [name, text] : fields)
        EXPECT_EQ(Control<QLineEdit>(name)->text(), text) << name.toStdString();
    EXPECT_EQ(Control<QComboBox>("pageSize")->currentText(), "A4");
    EXPECT_EQ(Control<QComboBox>("orientation")->currentText(), "横向");
    EXPECT_EQ(Control<QComboBox>("arrange")->currentText(), "纵向");
    EXPECT_FALSE(Control<QCheckBox>("titlePrint")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("titleEveryPage")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("titleEveryRow")->isChecked());
    EXPECT_EQ(Control<QPlainTextEdit>("titleArray")->toPlainText(), "|1|2|企业信息\nsecond");

    // Frame codes follow the frame type list, not the shape enumeration.
    EXPECT_EQ(Control<TSampleImage>("titleFrame")->Tag(), 5);
    EXPECT_EQ(Control<TSampleImage>("detailFrame")->Tag(), 2);
    // The title font sample shows the title area's font, not the font of any one column.
    EXPECT_EQ(Control<TSampleImage>("titleFont")->Font(), report.ColsTitle().Font());

    TBandList* bands = Control<TBandList>("bandList");
    ASSERT_EQ(bands->topLevelItemCount(), 2);
    // A row reads as title, band type name, alignment name and space. An empty title stays an
    // empty first cell.
    EXPECT_EQ(bands->Row(0), (TBandRow{"页脚", "页脚", "居右", "1.5"}));
    EXPECT_EQ(bands->Row(1), (TBandRow{"", "明细表头", "居中", "0"}));
}

TEST_F(SettingsDialogTest, TypedSizeCountsOnlyForACustomPage)
{
    OpenDialog();
    QLineEdit* width = Control<QLineEdit>("pageWidth");
    QLineEdit* height = Control<QLineEdit>("pageHeight");

    // A4: the paper owns the size; the field keeps what was typed.
    RetypeField(width, "100");
    EXPECT_EQ(report.Page().Width(), 210);
    EXPECT_EQ(width->text(), "100");

    // Choosing a paper refills both fields from the page.
    ChooseComboEntry(Control<QComboBox>("pageSize"), 0);
    EXPECT_EQ(report.Page().PageSize(), TPageSize::A3);
    EXPECT_EQ(width->text(), "297");
    EXPECT_EQ(height->text(), "420");

    // Custom keeps the size there is and shows it; typing then changes it.
    ChooseComboEntry(Control<QComboBox>("pageSize"), 6);
    EXPECT_EQ(report.Page().PageSize(), TPageSize::Custom);
    EXPECT_EQ(width->text(), "297");
    EXPECT_EQ(report.Page().Width(), 297);
    RetypeField(width, "150.5");
    RetypeField(height, "99");
    EXPECT_EQ(report.Page().Width(), 150.5);
    EXPECT_EQ(report.Page().Height(), 99);
}

TEST_F(SettingsDialogTest, DecimalFieldsWriteOnEveryKeyRelease)
{
    OpenDialog();
    QLineEdit* margin = Control<QLineEdit>("topMargin");
    struct TCase
    {
        const char* Name;
        QString Typed;
        QString Shown;
        double Written;
    };
    // The point may stand without digits on one side, or alone.
    const TCase cases[] = {
        {"leading point", ".5", ".5", 0.5},
        {"trailing point", "5.", "5.", 5},
        {"point alone", ".", ".", 0},
        {"a second point is dropped", "1.2.5", "1.25", 1.25},
    };
    for (const TCase& c : cases) {
        // The margin is reset to 99 before each case, so a write of 0, as for the point alone, is
        // seen as a change.
        report.Page().SetTopMargin(99);
        margin->clear();
        margin->setFocus();
        QTest::keyClicks(margin, c.Typed);
        EXPECT_EQ(margin->text(), c.Shown) << c.Name;
        // The value is read after the last key of each case. "1.2.5" shows "1.25" because the
        // second point never enters the field, so 1.25 is what gets written.
        EXPECT_EQ(report.Page().TopMargin(), c.Written) << c.Name;
    }

    // Each field writes its own setting.
    const std::pair<QString, std::function<double()>> writes[] = {
        {"leftMargin", [this] { return report.Page().LeftMargin(); }},
        {"rightMargin", [this] { return report.Page().RightMargin(); }},
        {"bottomMargin", [this] { return report.Page().BottomMargin(); }},
        {"titleRowspace", [this] { return report.ColsTitle().Rowspace(); }},
        {"detailRowspace", [this] { return report.Detail().Rowspace(); }},
        {"detailTop", [this] { return report.Detail().Top(); }}};
    // The same text, "7.5", goes into each field, and the value is then read back through that
    // field's own getter, so a field wired to the wrong setting fails here.
    for (const auto& [name, read] : writes) {
        RetypeField(Control<QLineEdit>(name), "7.5");
        EXPECT_EQ(read(), 7.5) << name.toStdString();
    }
}

TEST_F(SettingsDialogTest, EmptiedMarginIsReportedAndKeepsItsValue)
{
    report.Page().SetRightMargin(7);
    OpenDialog();
    QLineEdit* margin = Control<QLineEdit>("rightMargin");
    margin->setFocus();
    // The cursor goes to the end without selecting, so the single Backspace removes the only
    // character, the "7", and leaves the field empty.
    margin->end(false);
    // A shared pointer is used so the handler that ExpectMessageBox installs can fill the text
    // after this scope has set it up.
    auto message = std::make_shared<QString>();
    const auto messageBox = ExpectMessageBox(message);
    QTest::keyClick(margin, Qt::Key_Backspace);
    EXPECT_EQ(*message, "'' is not a valid floating point value");
    // The failed conversion writes nothing, so the margin keeps its 7 and the dialog stays open.
    EXPECT_EQ(report.Page().RightMargin(), 7);
    EXPECT_TRUE(dialog->isVisible());

    // The next key that leaves a number writes it.
    QTest::keyClick(margin, Qt::Key_3);
    EXPECT_EQ(report.Page().RightMargin(), 3);
}

TEST_F(SettingsDialogTest, ListsAndCheckBoxesWriteWhenUsed)
{
    OpenDialog();
    // Entry 1 of the orientation list is landscape. For the arrangement list, entry 1 is vertical
    // and entry 0 is horizontal.
    ChooseComboEntry(Control<QComboBox>("orientation"), 1);
    EXPECT_EQ(report.Page().Orientation(), TPrinterOrientation::poLandscape);
    ChooseComboEntry(Control<QComboBox>("arrange"), 1);
    EXPECT_EQ(report.Detail().Arrange(), TArrange::Vertical);
    ChooseComboEntry(Control<QComboBox>("arrange"), 0);
    EXPECT_EQ(report.Detail().Arrange(), TArrange::Horizontal);

    // Each click toggles a box from the report's default. The expectations therefore require Print
    // to start true, and EveryPage and EveryRow to start false.
    QTest::mouseClick(Control<QCheckBox>("titlePrint"), Qt::LeftButton);
    QTest::mouseClick(Control<QCheckBox>("titleEveryPage"), Qt::LeftButton);
    QTest::mouseClick(Control<QCheckBox>("titleEveryRow"), Qt::LeftButton);
    EXPECT_FALSE(report.ColsTitle().Print());
    EXPECT_TRUE(report.ColsTitle().EveryPage());
    EXPECT_TRUE(report.ColsTitle().EveryRow());
}

TEST_F(SettingsDialogTest, MemoReplacesTheTitleLinesAsTyped)
{
    report.ColsTitle().TitleArray().Add(QStringLiteral("old"));
    OpenDialog();
    auto* memo = Control<QPlainTextEdit>("titleArray");
    memo->setFocus();
    // Ctrl+A selects the whole memo, so the typing replaces the line "old". The title lines are
    // rewritten after each keystroke, not when the memo loses focus.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, "|1|2|x");
    EXPECT_EQ(report.ColsTitle().TitleArray().Lines(), QStringList{"|1|2|x"});
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "y");
    EXPECT_EQ(report.ColsTitle().TitleArray().Lines(), (QStringList{"|1|2|x", "y"}));

    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    // Deleting everything leaves no lines at all, not a single empty line.
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_TRUE(report.ColsTitle().TitleArray().IsEmpty());
}

TEST_F(SettingsDialogTest, CancelledFontChooserChangesNoFont)
{
    OpenDialog();
    const TFont columnFont = report.Columns().Items(0).Font();
    const TFont titleFont = report.ColsTitle().Font();
    for (const QString& sample : {QStringLiteral("titleFont"), QStringLiteral("detailFont")}) {
        // The handler answers the next font chooser that opens by pressing Cancel. The returned
        // object is kept alive across the double click that opens the chooser.
        const auto chooser = OnModal<QFontDialog>(
            [](QFontDialog& chooser) { ClickStandardButton(chooser, QDialogButtonBox::Cancel); });
        QTest::mouseDClick(Control<TSampleImage>(sample), Qt::LeftButton);
    }
    for (const TColumn& column : report.Columns()) {
        EXPECT_EQ(column.Font(), columnFont);
        // Titles are compared with the column font because the fixture gave both the same font.
        EXPECT_EQ(column.Title().Font(), columnFont);
    }
    EXPECT_EQ(report.ColsTitle().Font(), titleFont);
}

TEST_F(SettingsDialogTest, ConfirmedFontGoesToTheAreaAndEveryColumn)
{
    OpenDialog();
    QSignalSpy refreshed(dialog.get(), &TReportSettingsDialog::ColumnFontsChanged);
    // The chosen family is kept while bold and 15 points are added, and the choice is confirmed
    // with OK.
    const auto chooseBold = [](QFontDialog& chooser) {
        QFont font(chooser.currentFont().family());
        font.setBold(true);
        font.setPointSize(15);
        chooser.setCurrentFont(font);
        ClickStandardButton(chooser, QDialogButtonBox::Ok);
    };

    const auto chooser2 = OnModal<QFontDialog>(chooseBold);
    QTest::mouseDClick(Control<TSampleImage>("titleFont"), Qt::LeftButton);
    EXPECT_TRUE(HasStyle(report.ColsTitle().Font().Style(), TFontStyle::fsBold));
    EXPECT_EQ(report.ColsTitle().Font().Size(), 15);
    // The family the name draws with was kept, so the name is too.
    EXPECT_EQ(report.ColsTitle().Font().Name(), "MS Sans Serif");
    // A title font choice is copied into every column's title font, not only into the title area.
    for (const TColumn& column : report.Columns())
        EXPECT_EQ(column.Title().Font(), report.ColsTitle().Font());
    EXPECT_EQ(Control<TSampleImage>("titleFont")->Font(), report.ColsTitle().Font());

    const auto chooser3 = OnModal<QFontDialog>(chooseBold);
    QTest::mouseDClick(Control<TSampleImage>("detailFont"), Qt::LeftButton);
    EXPECT_EQ(report.Detail().Font().Size(), 15);
    for (const TColumn& column : report.Columns())
        EXPECT_EQ(column.Font(), report.Detail().Font());
    // Across both confirmed choices the dialog emitted ColumnFontsChanged exactly once.
    EXPECT_EQ(refreshed.count(), 1);
}

TEST_F(SettingsDialogTest, LineDialogWritesThePenOnlyWhenConfirmed)
{
    TPen pen;
    pen.SetColor(clRed);
    pen.SetWidth(2);
    report.Detail().SetRowsLine(pen);
    OpenDialog();

    // Width 4 is typed and then cancelled, so the pen must stay red with width 2.
    const auto lineDialog = OnModal<TLineSettingsDialog>([](TLineSettingsDialog& line) {
        RetypeField(Child<QLineEdit>(line, "penWidth"), "4");
        QTest::mouseClick(Child<QPushButton>(line, "cancel"), Qt::LeftButton);
    });
    QTest::mouseDClick(Control<TSampleImage>("detailRowsLine"), Qt::LeftButton);
    EXPECT_EQ(report.Detail().RowsLine(), pen);

    const auto lineDialog2 = OnModal<TLineSettingsDialog>([](TLineSettingsDialog& line) {
        RetypeField(Child<QLineEdit>(line, "penWidth"), "4");
        QTest::mouseClick(Child<QPushButton>(line, "ok"), Qt::LeftButton);
    });
    QTest::mouseDClick(Control<TSampleImage>("detailRowsLine"), Qt::LeftButton);
    // After OK only the width changes. The colour stays red, and the title area's rows line keeps
    // a default pen.
    EXPECT_EQ(report.Detail().RowsLine().Width(), 4);
    EXPECT_EQ(report.Detail().RowsLine().Color(), clRed);
    EXPECT_EQ(report.ColsTitle().RowsLine(), TPen());
}

TEST_F(SettingsDialogTest, FrameShapeGoesThroughTheFrameCode)
{
    report.ColsTitle().Frame().SetShape(TShape::FBottomLine);
    OpenDialog();

    // Confirmed unchanged, the bottom line stays the bottom line.
    const auto lineDialog3 = OnModal<TLineSettingsDialog>([](TLineSettingsDialog& line) {
        // The line dialog opens with the frame type list already set to the current shape.
        EXPECT_EQ(Child<QComboBox>(line, "frameType")->currentText(), "底边线");
        QTest::mouseClick(Child<QPushButton>(line, "ok"), Qt::LeftButton);
    });
    QTest::mouseDClick(Control<TSampleImage>("titleFrame"), Qt::LeftButton);
    EXPECT_EQ(report.ColsTitle().Frame().Shape(), TShape::FBottomLine);
    EXPECT_EQ(Control<TSampleImage>("titleFrame")->Tag(), 5);

    // "左边线" is frame code 2, stored as FLeftLine.
    const auto lineDialog4 = OnModal<TLineSettingsDialog>([](TLineSettingsDialog& line) {
        ChooseComboEntry(Child<QComboBox>(line, "frameType"), 1);
        QTest::mouseClick(Child<QPushButton>(line, "ok"), Qt::LeftButton);
    });
    QTest::mouseDClick(Control<TSampleImage>("detailFrame"), Qt::LeftButton);
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FLeftLine);
    EXPECT_EQ(Control<TSampleImage>("detailFrame")->Tag(), 2);

    // Cancelled, nothing changes.
    const auto lineDialog5 = OnModal<TLineSettingsDialog>([](TLineSettingsDialog& line) {
        // Entry 0 is chosen and then cancelled, so the left line stays and the dialog's choice is
        // discarded.
        ChooseComboEntry(Child<QComboBox>(line, "frameType"), 0);
        QTest::mouseClick(Child<QPushButton>(line, "cancel"), Qt::LeftButton);
    });
    QTest::mouseDClick(Control<TSampleImage>("detailFrame"), Qt::LeftButton);
    EXPECT_EQ(report.Detail().Frame().Shape(), TShape::FLeftLine);
}

// Right-clicks the band list at row (or below the rows for -1) and picks
// the pop-up menu item called item.
void PickFromBandMenu(TBandList* list, int row, const QString& item)
{
    // For row -1 the point is 10 pixels from the left and 3 above the bottom of the viewport,
    // which is empty space when the list has only a few rows.
    const QPoint at = row >= 0 ? list->visualItemRect(list->topLevelItem(row)).center()
                               : QPoint(10, list->viewport()->height() - 3);
    // A left click first selects the row, because the menu commands act on the selection.
    if (row >= 0)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The handler is queued before the menu opens, so it runs from the event loop that is live
    // while the menu is shown. It clicks the action whose text matches; with no match it records a
    // failure and closes the menu so the test does not hang.
    QTimer::singleShot(0, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no pop-up menu";
        for (QAction* action : menu->actions()) {
            if (action->text() == item) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << item.toStdString();
        menu->close();
    });
    // The platform turns a right click into a context menu request.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    // The request is also sent straight to the viewport, with the point given in both viewport and
    // global coordinates.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &request);
}

TEST_F(SettingsDialogTest, BandRowsAndBandsStayAligned)
{
    AddBand(report, "A", TBandType::ReportTitle, TAlignment::taCenter);
    AddBand(report, "B", TBandType::PageHeader, TAlignment::taLeftJustify);
    AddBand(report, "C", TBandType::PageFooter, TAlignment::taRightJustify);
    OpenDialog();
    TBandList* list = Control<TBandList>("bandList");

    // Nothing selected: "编辑" and "删除" do nothing.
    list->clearSelection();
    PickFromBandMenu(list, -1, "删除");
    EXPECT_EQ(report.Bands().Count(), 3);

    // Deleting row 1 ("B") removes band 1. "C" moves up to index 1 in both the report and the
    // list.
    PickFromBandMenu(list, 1, "删除");
    ASSERT_EQ(report.Bands().Count(), 2);
    EXPECT_EQ(report.Bands().Items(1).Text(), "C");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->Row(1).Title, "C");

    // Row 1 now edits band 1 (C).
    const auto bandDialog = OnModal<TBandDialog>([](TBandDialog& band) {
        EXPECT_EQ(Child<QLineEdit>(band, "bandTitle")->text(), "C");
        RetypeField(Child<QLineEdit>(band, "bandTitle"), "C2");
        QTest::mouseClick(Child<QPushButton>(band, "ok"), Qt::LeftButton);
    });
    const QPoint row1 = list->visualItemRect(list->topLevelItem(1)).center();
    // The single click selects row 1 before the double click edits it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1);
    EXPECT_EQ(report.Bands().Items(1).Text(), "C2");
    EXPECT_EQ(list->Row(1).Title, "C2");
    EXPECT_EQ(report.Bands().Items(0).Text(), "A");

    // "新增" appends a band and its row at the end of both.
    const auto newBand = OnModal<TBandDialog>([](TBandDialog& band) {
        RetypeField(Child<QLineEdit>(band, "bandTitle"), "D");
        QTest::mouseClick(Child<QPushButton>(band, "ok"), Qt::LeftButton);
    });
    // Row 0 is selected, yet the new band still goes to the end of both the report and the list.
    PickFromBandMenu(list, 0, "新增");
    ASSERT_EQ(report.Bands().Count(), 3);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->Row(i).Title, report.Bands().Items(i).Text()) << i;
    EXPECT_EQ(report.Bands().Items(2).Text(), "D");
}

TEST_F(SettingsDialogTest, PreviewRunsOnTheCurrentSettings)
{
    OpenDialog();
    int afterPrint = 0;
    report.SetAfterPrint([&afterPrint](TComponent&) { ++afterPrint; });
    // The margin is changed just before the preview, so the run must use the dialog's current
    // values.
    RetypeField(Control<QLineEdit>("leftMargin"), "30");
    // Windows are registered so the preview button has a preview window to open.
    RegisterVorletWindows();
    QTest::mouseClick(Control<QPushButton>("preview"), Qt::LeftButton);
    EXPECT_EQ(afterPrint, 1);
    EXPECT_GE(report.PageCountQuery(), 1);
    EXPECT_TRUE(dialog->isVisible());
    // The pages show in the preview window, beside the dialog.
    TPreviewWindow* window = PreviewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Report(), &report);
    // The preview window is closed so it does not outlive this test's report.
    window->close();
}

TEST(Design, WithoutRegisteredDialogsRaisesAClearError)
{
    // SetDesignProvider returns the provider it replaces, which is restored at the end.
    TDesignProvider* previous = SetDesignProvider(nullptr);
    TVorletReport report;
    try {
        report.Design();
        ADD_FAILURE() << "Design() returned";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains("RegisterVorletWindows"));
    }
    SetDesignProvider(previous);
}

TEST(Design, OpensAFreshModalDialogWithTheSourceFieldNames)
{
    RegisterVorletDesignDialogs();
    TVorletReport report;
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(0, 0, "名称");
    grid.SetCells(1, 0, "金额");
    TStringGridSource source;
    source.SetStringGrid(&grid);

    struct TCase
    {
        const char* Name;
        TReportSource* Source;
        QStringList FieldNames;
    };
    // With no source the dialog gets an empty name list. The string grid source yields the two
    // header cells in column order.
    const TCase cases[] = {{"no source", nullptr, {}}, {"string grid", &source, {"名称", "金额"}}};
    for (const TCase& c : cases) {
        report.SetReportSource(c.Source);
        bool seen = false;
        // The handler runs while Design() is blocked in the modal dialog. It checks that the
        // dialog is registered as the open settings dialog, then presses close, which ends
        // Design().
        const auto settings = OnModal<TReportSettingsDialog>([&](TReportSettingsDialog& dialog) {
            seen = true;
            EXPECT_EQ(&dialog.Report(), &report) << c.Name;
            EXPECT_EQ(dialog.FieldNames(), c.FieldNames) << c.Name;
            EXPECT_EQ(OpenReportSettingsDialog(), &dialog) << c.Name;
            QTest::mouseClick(Child<QPushButton>(dialog, "close"), Qt::LeftButton);
        });
        report.Design();
        EXPECT_TRUE(seen) << c.Name;
        // Once Design() returns, no settings dialog is registered, so the next case starts afresh.
        EXPECT_EQ(OpenReportSettingsDialog(), nullptr) << c.Name;
    }
}

// A click as the window system delivers it, so that modality applies.
bool ClickReaches(QPushButton& button)
{
    // The click is sent to the top-level window handle, not to the widget, so it passes through
    // the application's modal blocking. A blocked click leaves the spy at zero.
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(button.window()->windowHandle(), Qt::LeftButton, {},
                      button.mapTo(button.window(), button.rect().center()));
    return clicked.count() == 1;
}

TEST(Design, IsModalOverItsHostOnlySoAPreviewWindowTakesInput)
{
    RegisterVorletDesignDialogs();
    QWidget host;
    QPushButton hostButton(QStringLiteral("设置"), &host);
    host.show();
    // The host must be active and must take a click before Design() runs, so a later refusal can
    // only come from the dialog.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_TRUE(ClickReaches(hostButton));

    TVorletReport report;
    bool previewTookInput = false;
    // The host result starts as true, so the test also fails if the handler never runs.
    bool hostTookInput = true;
    bool secondDesignReturned = false;
    const auto settings = OnModal<TReportSettingsDialog>([&](TReportSettingsDialog& dialog) {
        // A window opened beside the dialog, as the preview window is.
        QWidget preview;
        QPushButton previewButton(QStringLiteral("下页"), &preview);
        preview.show();
        previewTookInput = ClickReaches(previewButton);
        // The dialog blocks its host but not the separate preview window opened while it is shown.
        hostTookInput = ClickReaches(hostButton);
        // One settings dialog at a time: a second Design() brings it forward.
        report.Design();
        secondDesignReturned = OpenReportSettingsDialog() == &dialog;
        // Closing the dialog ends the outer Design() call.
        dialog.close();
    });
    report.Design();
    EXPECT_TRUE(previewTookInput);
    EXPECT_FALSE(hostTookInput);
    EXPECT_TRUE(secondDesignReturned);
}

} // namespace
