#pragma once
// What the demonstration window tests share: a small 维修企业档案 table,
// the window over it with its messages captured, real clicks on its
// controls, and a closer for the message boxes it opens.
#include "component/VorletReport.h"
#include "demo/DemoForm.h"
#include "demo/window/DemoWindow.h"
#include "platform/core/MessageService.h"
#include "support/TestDatabase.h"
#include "windows/PreviewWindow.h"
#include "windows/VorletWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

inline void CreateDemoTable(TTestDatabase& db)
{
    db.Exec(
        u"CREATE TABLE 维修企业档案 (id INTEGER, 自有或合同 TEXT, 维修企业名称 TEXT, 类别 TEXT, "
        u"合同起讫年限 TEXT, 合同号 TEXT, 设备台数 INTEGER, 年维修量 INTEGER, 固定资产 REAL)"_qs);
}

inline TConnectionSettings SqliteFile(const QString& path)
{
    TConnectionSettings settings;
    settings.DriverName = QStringLiteral("QSQLITE");
    settings.DatabaseName = path;
    return settings;
}

// Clicks the button of every message box as soon as it is shown (they are
// modal: the click that opened one waits for it), keeping their texts.
class TMessageBoxCloser
{
public:
    TMessageBoxCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            Texts << box->text();
            Titles << box->windowTitle();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        timer_.start();
    }

    QStringList Texts;
    QStringList Titles;

private:
    QTimer timer_;
};

// The report the buttons ran a command on, by command.
struct TCommandLog
{
    QStringList Calls; // "Preview VorletReport5"

    TReportCommands Commands()
    {
        return {[this](TVorletReport& report) { Calls << u"Preview "_qs + report.Name(); },
                [this](TVorletReport& report) { Calls << u"Design "_qs + report.Name(); }};
    }
};

template <class T> T& Control(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

// Opens the drop-down with a click and clicks the item text.
inline void ChooseReport(QWidget& window, const QString& text)
{
    auto& combo = Control<QComboBox>(window, "ComboBox1");
    QTest::mouseClick(&combo, Qt::LeftButton);
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(list->isVisible()) << "the drop-down did not open";
    const int row = combo.findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    const QRect item = list->visualRect(combo.model()->index(row, 0));
    // The drop-down ignores a release that comes right after it opened (the
    // end of the opening click); a real user's next click comes later.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_FALSE(list->isVisible()) << "the drop-down stayed open";
}

inline void ClickButton(QWidget& window, const char* name)
{
    QTest::mouseClick(&Control<QPushButton>(window, name), Qt::LeftButton);
}

class DemoWindowTest : public ::testing::Test
{
protected:
    DemoWindowTest()
    {
        CreateDemoTable(Db);
        // Rows stored out of the query's order (类别, then 维修企业名称).
        Db.Insert(
            u"维修企业档案"_qs,
            {{1, u"自有"_qs, u"乙厂"_qs, u"二类"_qs, u"2018-2020"_qs, u"HT1"_qs, 3, 10, 100.5},
             {2, u"合同"_qs, u"甲厂"_qs, u"二类"_qs, u"2019-2021"_qs, u"HT2"_qs, 4, 20, 50},
             {3, u"自有"_qs, u"丙站"_qs, u"一类"_qs, u"2020-2022"_qs, u"HT3"_qs, 5, 30, 7}});
        previousHandler_ =
            SetMessageHandler([this](const QString& message) { Messages << message; });
        RegisterVorletWindows();
    }
    ~DemoWindowTest() override
    {
        // The preview window outlives the window whose button opened it.
        delete PreviewWindow();
        SetMessageHandler(previousHandler_);
    }

    // The window over choice, shown as the program shows it.
    std::unique_ptr<TDemoWindow> Open(const TDatabaseChoice& choice,
                                      TReportCommands commands = ReportWindowCommands())
    {
        auto window = std::make_unique<TDemoWindow>(choice, std::move(commands));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    std::unique_ptr<TDemoWindow>
    OpenOnTestDatabase(TReportCommands commands = ReportWindowCommands())
    {
        return Open([this] { return SqliteFile(Db.Path()); }, std::move(commands));
    }

    TTestDatabase Db;
    QStringList Messages;

private:
    TMessageHandler previousHandler_;
};
