#pragma once
// A report of numbered rows previewed in the real preview window, with the
// deterministic test metrics on a recording printer: the printer runs at 600
// dots per inch and the screen at 96, so an A4 page is 794 x 1123 screen
// pixels. Helpers click the window's buttons and type its keys.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Detail.h"
#include "component/RenderState.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/printing/Printer.h"
#include "windows/PreviewPageImage.h"
#include "windows/PreviewWindow.h"
#include "windows/VorletWindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

class PreviewWindowFixture : public ::testing::Test
{
protected:
    PreviewWindowFixture()
    {
        previousMetrics_ = DefaultTextMetrics();
        SetDefaultTextMetrics(std::make_shared<TTestTextMetrics>());
        auto printer = std::make_unique<TMetafilePrinter>(600);
        Printer_ = printer.get();
        previousPrinter_ = SetPrinter(std::move(printer));
        previousScreenDpi_ = ScreenPixelsPerInch();
        SetScreenPixelsPerInch(96);
        RegisterVorletWindows();
        Report.Columns().Add().Title().Text().Add(QStringLiteral("编号"));
    }
    ~PreviewWindowFixture() override
    {
        if (TPreviewWindow* window = PreviewWindow())
            window->close();
        DeleteClosedWindows();
        SetPrinter(std::move(previousPrinter_));
        SetDefaultTextMetrics(previousMetrics_);
        SetScreenPixelsPerInch(previousScreenDpi_);
    }

    // Rows "row 1" ... "row n".
    void AddRows(TVorletReport& report, int n)
    {
        for (int i = 1; i <= n; ++i) {
            std::vector<QString> cells{QStringLiteral("row %1").arg(i)};
            report.RowStore().AddRow(cells);
        }
    }
    // Previews Report and returns its window, shown and active.
    TPreviewWindow& OpenPreview(TVorletReport& report)
    {
        report.Preview();
        TPreviewWindow* window = PreviewWindow();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    TPreviewWindow& OpenPreview() { return OpenPreview(Report); }

    static void DeleteClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QToolButton& Button(const TPreviewWindow& window, const char* name)
    {
        auto* button = window.findChild<QToolButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    static void Click(const TPreviewWindow& window, const char* name)
    {
        QTest::mouseClick(&Button(window, name), Qt::LeftButton);
    }
    // Resizes the window until the page pane shows area (scroll bars as
    // they come).
    static void SetVisibleArea(TPreviewWindow& window, QSize area)
    {
        window.showNormal();
        for (int i = 0; i < 5 && window.PagePane().viewport()->size() != area; ++i) {
            window.resize(window.size() + area - window.PagePane().viewport()->size());
            QApplication::processEvents();
        }
        ASSERT_EQ(window.PagePane().viewport()->size(), area);
    }
    static QSize VisibleArea(const TPreviewWindow& window)
    {
        return window.PagePane().viewport()->size();
    }
    static TControlBounds ImageBounds(const TPreviewWindow& window)
    {
        return window.PageImage().Bounds();
    }
    // The texts of the page shown, and of page n of the report.
    static QStringList ShownTexts(const TPreviewWindow& window)
    {
        return TextsOf(window.PageImage().Picture());
    }
    QStringList PageTexts(int n) const { return TextsOf(Report.RenderState().Pages.at(n - 1)); }
    static QStringList TextsOf(const TMetafile& picture)
    {
        QStringList texts;
        for (const TMetafile::TRecord& r : picture.Records())
            if (r.Op == TMetafile::TOp::TextOut || r.Op == TMetafile::TOp::TextRect)
                texts.append(r.Text);
        return texts;
    }
    // Calls answer with the modal widget of kind TDialog as soon as one is
    // open (polling, as the dialog opens in a command's own event loop).
    template <class TDialog, class TAnswer> static void WhenOpen(TAnswer answer, int tries = 500)
    {
        QTimer::singleShot(10, [answer, tries] {
            if (auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget()))
                answer(*dialog);
            else if (tries > 0)
                WhenOpen<TDialog>(answer, tries - 1);
        });
    }
    // Answers the next message box with OK and gives back its text.
    static void AnswerMessageBox(QString& text)
    {
        WhenOpen<QMessageBox>([&text](QMessageBox& box) {
            text = box.text();
            box.accept();
        });
    }
    // Answers the next file dialog with fileName.
    static void AnswerFileDialog(const QString& fileName)
    {
        WhenOpen<QFileDialog>([fileName](QFileDialog& dialog) {
            // Typed into the file name field, as a user would.
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit)
                return;
            edit->setText(fileName);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    TVorletReport Report;
    TMetafilePrinter* Printer_ = nullptr;

private:
    std::shared_ptr<const TTextMetrics> previousMetrics_;
    std::unique_ptr<TPrinter> previousPrinter_;
    int previousScreenDpi_ = 96;
};
