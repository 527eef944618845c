// The demonstration window under the offscreen platform, driven by real
// clicks: its controls, the grid over the table, the buttons running the
// chosen report and telling their errors, and a start-up whose database is
// missing.
#include "DemoWindowFixture.h"

#include "component/DesignProvider.h"
#include "component/PreviewWindowProvider.h"
#include "component/RowStore.h"
#include "demo/DemoDatabase.h"
#include "demo/window/DemoProgram.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <optional>

namespace {

TEST_F(DemoWindowTest, ControlsWhereTheFormPutsThem)
{
    const auto window = OpenOnTestDatabase();
    EXPECT_EQ(window->objectName(), u"Form1"_qs);
    EXPECT_EQ(window->windowTitle(), u"Form1"_qs);
    EXPECT_EQ(window->pos(), QPoint(223, 178));
    EXPECT_EQ(window->size(), QSize(656, 345));
    // The expected family comes from ToQFont, so the check holds whatever family that mapping
    // picks for the named font on this machine.
    TFont songti;
    songti.SetName(u"宋体"_qs);
    EXPECT_EQ(window->font().family(), ToQFont(songti).family());
    EXPECT_EQ(window->font().pixelSize(), 13);

    struct TControl
    {
        const char* Name;
        QPoint Position;
        std::optional<QSize> Size; // none: the control's own size
        QString Text;
    };
    // Only the grid has a size here; the other controls keep their own size and are checked for
    // position, text and visibility.
    const TControl controls[] = {
        {"Label1", {122, 30}, {}, u"演示类别:"_qs}, {"DBGrid2", {10, 56}, QSize(607, 239), {}},
        {"Button4", {528, 22}, {}, u"设置"_qs},     {"Button5", {440, 22}, {}, u"预览"_qs},
        {"ComboBox1", {218, 24}, {}, u"主细表"_qs},
    };
    for (const TControl& c : controls) {
        auto& control = Control<QWidget>(*window, c.Name);
        EXPECT_EQ(control.pos(), c.Position) << c.Name;
        if (c.Size) {
            EXPECT_EQ(control.size(), *c.Size) << c.Name;
        }
        QString text;
        // The text is read according to the control's type. For the combo box it is the current
        // item, which must be the first report.
        if (auto* label = qobject_cast<QLabel*>(&control))
            text = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(&control))
            text = button->text();
        else if (auto* combo = qobject_cast<QComboBox*>(&control))
            text = combo->currentText();
        EXPECT_EQ(text, c.Text) << c.Name;
        EXPECT_TRUE(control.isVisible()) << c.Name;
    }

    // A drop-down list without free text, the first report chosen.
    auto& combo = Control<QComboBox>(*window, "ComboBox1");
    // The combo box's width is checked on its own, because its entry above leaves the size to the
    // control.
    EXPECT_EQ(combo.width(), 145);
    EXPECT_FALSE(combo.isEditable());
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    EXPECT_EQ(items, (QStringList{u"主细表"_qs, u"多表头"_qs, u"综合功能演示"_qs,
                                  u"每行打印列标题"_qs, u"纵向打印"_qs}));
    EXPECT_EQ(combo.currentIndex(), 0);
}

// The grid's nine columns are checked for title, width and alignment, then its rows for values and
// order.
TEST_F(DemoWindowTest, GridShowsTheTableInTheQuerysOrder)
{
    const auto window = OpenOnTestDatabase();
    auto& grid = Control<QTableView>(*window, "DBGrid2");
    const QAbstractItemModel& model = *grid.model();

    struct TColumn
    {
        QString Title;
        std::optional<int> WidthPx; // none: the field's own width
        Qt::Alignment Alignment;
    };
    constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
    // Numbers stand right as their fields say; 固定资产 is right-aligned by
    // the grid column itself.
    const TColumn columns[] = {
        {u"序号"_qs, {}, R},          {u"自有或合同"_qs, {}, L},    {u"类别"_qs, 43, L},
        {u"维修企业名称"_qs, 183, L}, {u"合同起讫年限"_qs, 106, L}, {u"合同号"_qs, 81, L},
        {u"设备台数"_qs, 92, R},      {u"年维修量"_qs, 59, R},      {u"固定资产"_qs, 76, R},
    };
    // This assert stops the run before the loop could index past the end of columns.
    ASSERT_EQ(model.columnCount(), int(std::size(columns)));
    for (int i = 0; i < model.columnCount(); ++i) {
        const TColumn& c = columns[i];
        EXPECT_EQ(model.headerData(i, Qt::Horizontal).toString(), c.Title);
        if (c.WidthPx) {
            EXPECT_EQ(grid.columnWidth(i), *c.WidthPx) << c.Title.toStdString();
        }
        // Alignment is read from the first row's data, so it reflects what the model reports for
        // each field's cells.
        EXPECT_EQ(model.data(model.index(0, i), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                  c.Alignment)
            << c.Title.toStdString();
    }

    // Sorted by 类别 and then 维修企业名称 (Unicode order: 乙 < 甲).
    const QStringList rows[] = {
        {u"3"_qs, u"自有"_qs, u"一类"_qs, u"丙站"_qs, u"2020-2022"_qs, u"HT3"_qs, u"5"_qs, u"30"_qs,
         u"7"_qs},
        {u"1"_qs, u"自有"_qs, u"二类"_qs, u"乙厂"_qs, u"2018-2020"_qs, u"HT1"_qs, u"3"_qs, u"10"_qs,
         u"100.5"_qs},
        {u"2"_qs, u"合同"_qs, u"二类"_qs, u"甲厂"_qs, u"2019-2021"_qs, u"HT2"_qs, u"4"_qs, u"20"_qs,
         u"50"_qs},
    };
    // The grid fetches the rows it has room for once it is laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == int(std::size(rows)); }));
    // The assert stops the test before rows[r] could be indexed past its three entries if the
    // model held more rows.
    ASSERT_EQ(model.rowCount(), int(std::size(rows)));
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown << model.data(model.index(r, c)).toString();
        EXPECT_EQ(shown, rows[r]) << "row " << r;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// TCommandLog replaces the real preview and design with lambdas that record the report's name, so
// each click can be checked without opening a window.
TEST_F(DemoWindowTest, ButtonsRunTheChosenReport)
{
    TCommandLog log;
    const auto window = OpenOnTestDatabase(log.Commands());

    // Nothing chosen yet: item 0, the master/detail report.
    ClickButton(*window, "Button5");
    ClickButton(*window, "Button4");
    EXPECT_EQ(log.Calls, (QStringList{u"Preview VorletReport1"_qs, u"Design VorletReport1"_qs}));

    struct TChoice
    {
        QString Item;
        QString Report;
    };
    // Each choice differs from the one before it, so every step changes the selection. The last
    // one returns to the first item.
    const TChoice choices[] = {
        {u"纵向打印"_qs, u"VorletReport5"_qs},       {u"多表头"_qs, u"VorletReport2"_qs},
        {u"每行打印列标题"_qs, u"VorletReport4"_qs}, {u"综合功能演示"_qs, u"VorletReport3"_qs},
        {u"主细表"_qs, u"VorletReport1"_qs},
    };
    for (const TChoice& choice : choices) {
        log.Calls.clear();
        ChooseReport(*window, choice.Item);
        ClickButton(*window, "Button5");
        ClickButton(*window, "Button4");
        EXPECT_EQ(log.Calls,
                  (QStringList{u"Preview "_qs + choice.Report, u"Design "_qs + choice.Report}))
            << choice.Item.toStdString();
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// Both commands throw, so either button passes the exception's text to the message handler, and
// the window must stay shown.
TEST_F(DemoWindowTest, ErrorsOfTheButtonsReachTheUserAndTheWindowStays)
{
    struct TCase
    {
        const char* Name;
        TReportCommands Commands;
        const char* Button;
        QString Message;
    };
    const auto fails = [](TVorletReport&) { throw EPrinterError(u"打印机未就绪"_qs); };
    const TCase cases[] = {
        {"preview fails", {fails, fails}, "Button5", u"打印机未就绪"_qs},
        {"settings fail", {fails, fails}, "Button4", u"打印机未就绪"_qs},
    };
    // A fresh window and an empty Messages for each case, so each case sees only its own message.
    for (const TCase& c : cases) {
        Messages.clear();
        const auto window = OpenOnTestDatabase(c.Commands);
        ClickButton(*window, c.Button);
        EXPECT_EQ(Messages, QStringList{c.Message}) << c.Name;
        EXPECT_TRUE(window->isVisible()) << c.Name;
    }
}

// What the operation raises, as the user is told it.
QString ErrorOf(const std::function<void()>& operation)
{
    // Only Exception and its subclasses are caught. If nothing is thrown the result is empty,
    // which the test below checks to know an error was raised.
    try {
        operation();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// With both providers cleared, the messages a bare report gives are recorded first. The window's
// buttons must then pass on exactly those texts.
TEST_F(DemoWindowTest, ProgramWithoutTheReportWindowsSaysSo)
{
    // A program that registered no windows: the report's own errors, told.
    TPreviewWindowProvider* preview = SetPreviewWindowProvider(nullptr);
    TDesignProvider* design = SetDesignProvider(nullptr);
    TVorletReport unregistered;
    const QStringList expected = {ErrorOf([&] { unregistered.Preview(); }),
                                  ErrorOf([&] { unregistered.Design(); })};
    const auto window = OpenOnTestDatabase();
    ClickButton(*window, "Button5");
    ClickButton(*window, "Button4");
    // The saved providers are put back before the checks, so later tests in the same process still
    // find the registered report windows.
    SetPreviewWindowProvider(preview);
    SetDesignProvider(design);
    EXPECT_FALSE(expected[0].isEmpty());
    EXPECT_FALSE(expected[1].isEmpty());
    EXPECT_EQ(Messages, expected);
    EXPECT_EQ(PreviewWindow(), nullptr);
}

// Each start-up failure must give exactly one message and still show the window, with the grid
// titled and empty and every report previewing no rows.
TEST_F(DemoWindowTest, MissingDatabaseOrDriverLeavesTheWindowEmpty)
{
    QTemporaryDir emptyFolder;
    TTestDatabase withoutTable;
    withoutTable.Exec(u"CREATE TABLE other (a INTEGER)"_qs);
    struct TCase
    {
        const char* Name;
        TDatabaseChoice Choice;
        QString MessageStart;
    };
    const TCase cases[] = {
        {"no embedded database nor script beside the program",
         [&] { return EmbeddedDatabaseSettings(emptyFolder.path()); },
         u"The demonstration database"_qs},
        {"database file missing", [&] { return SqliteFile(emptyFolder.filePath(u"db1"_qs)); },
         u"Cannot open database"_qs},
        {"driver not installed",
         [] {
             TConnectionSettings settings;
             settings.DriverName = u"QNOSUCHDRIVER"_qs;
             settings.DatabaseName = u"reports"_qs;
             return settings;
         },
         u"The database driver 'QNOSUCHDRIVER' is not available"_qs},
        {"table missing", [&] { return SqliteFile(withoutTable.Path()); }, {}},
    };
    for (const TCase& c : cases) {
        Messages.clear();
        const auto window = Open(c.Choice);
        ASSERT_EQ(Messages.size(), 1) << c.Name;
        EXPECT_TRUE(Messages[0].startsWith(c.MessageStart)) << Messages[0].toStdString();
        EXPECT_TRUE(window->isVisible()) << c.Name;
        // The grid keeps its nine titled columns and shows no rows.
        const QAbstractItemModel& grid = *Control<QTableView>(*window, "DBGrid2").model();
        EXPECT_EQ(grid.columnCount(), 9) << c.Name;
        EXPECT_EQ(grid.rowCount(), 0) << c.Name;
        // Every report previews without rows.
        for (int i = 0; i < 5; ++i) {
            TVorletReport& report = window->Form().Report(i);
            report.Preview(nullptr);
            EXPECT_TRUE(report.RowStore().IsEmpty()) << c.Name << ", report " << i + 1;
        }
    }
}

// The fixture's destructor restores the handler it saved in its constructor, so replacing it here
// lasts only for this test.
TEST_F(DemoWindowTest, MessageBoxesTellTheUser)
{
    // The program's message boxes, closed with a click on their button.
    SetMessageHandler(ShowMessageBox);
    TMessageBoxCloser closer;
    QTemporaryDir emptyFolder;
    const auto fails = [](TVorletReport&) { throw EPrinterError(u"打印机未就绪"_qs); };
    const auto window =
        Open([&] { return SqliteFile(emptyFolder.filePath(u"db1"_qs)); }, {fails, fails});
    // The database error is shown while the window opens. By the time Open returns, the closer has
    // clicked exactly one box.
    ASSERT_EQ(closer.Texts.size(), 1);
    EXPECT_TRUE(closer.Texts[0].startsWith(u"Cannot open database"_qs))
        << closer.Texts[0].toStdString();
    EXPECT_EQ(closer.Titles[0], QApplication::applicationName());

    ClickButton(*window, "Button5");
    ASSERT_EQ(closer.Texts.size(), 2);
    EXPECT_EQ(closer.Texts[1], u"打印机未就绪"_qs);
    EXPECT_TRUE(window->isVisible());
    // After its click, no modal box is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
