// The preview window's file commands, answered through their dialogs:
// report files saved and opened again, the report exported to PDF on the
// built-in PDF printer, and as a workbook or CSV.
#include "PreviewWindowFixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Every test starts with 300 rows. Folder is a temporary directory removed with the fixture, so
// the files written do not outlive the test.
class PreviewFiles : public PreviewWindowFixture
{
protected:
    PreviewFiles() { AddRows(Report, 300); }
    QTemporaryDir Folder;
};

TEST_F(PreviewFiles, ReportFileDialogsOfferRepFiles)
{
    TPreviewWindow& window = OpenPreview();
    for (QFileDialog* dialog : {&window.SaveDialog(), &window.OpenDialog()})
        EXPECT_EQ(dialog->nameFilters(), QStringList{"rep (*.rep)"});
}

// The file is saved, then the report changes to three rows and one page, so reopening must restore
// the 300 rows, the saved page count and page 1.
TEST_F(PreviewFiles, SavedReportFileOpensAgainWithItsPages)
{
    TPreviewWindow& window = OpenPreview();
    const int pages = Report.PageCountQuery();
    const QString file = Folder.filePath("saved.rep");
    // The answer is queued before the click because the file dialog runs its own event loop inside
    // it.
    AnswerFileDialog(file);
    Click(window, "SaveButton");
    ASSERT_TRUE(QFile::exists(file));

    // The report changes: three rows, one page.
    Report.RowStore().Clear();
    AddRows(Report, 3);
    OpenPreview();
    ASSERT_EQ(window.PageCountText(), "1");

    AnswerFileDialog(file);
    Click(window, "OpenButton");
    EXPECT_EQ(Report.RowStore().Count(), 300);
    EXPECT_EQ(window.PageCountText(), QString::number(pages));
    EXPECT_EQ(window.CurrentPageText(), "1");
    EXPECT_EQ(ShownTexts(window), PageTexts(1));
}

TEST_F(PreviewFiles, AFileThatCannotBeReadIsReportedAndTheWindowKeepsItsPages)
{
    TPreviewWindow& window = OpenPreview();
    const QString file = Folder.filePath("broken.rep");
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a report");
    broken.close();
    QString message;
    AnswerFileDialog(file);
    // Both answers poll for their dialog type, so the file dialog is answered first and the
    // message box that follows the failed read second.
    AnswerMessageBox(message);
    Click(window, "OpenButton");
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(PreviewWindow(), &window);
    EXPECT_EQ(Report.RowStore().Count(), 300);
    EXPECT_EQ(ShownTexts(window), PageTexts(1));
}

TEST_F(PreviewFiles, PdfExportPrintsOnTheBuiltInPdfPrinterIntoTheChosenFile)
{
    TPreviewWindow& window = OpenPreview();
    // Read before the export, so the PDF's page count can be checked against the report's.
    const int pages = Report.PageCountQuery();
    const QString file = Folder.filePath("report.pdf");
    AnswerFileDialog(file);
    Click(window, "PdfButton");
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no PDF written";
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    // The current printer printed nothing; the window keeps its pages.
    EXPECT_EQ(Printer_->JobCount(), 0);
    EXPECT_EQ(window.CurrentPageText(), "1");
    // pdfinfo is an external tool, and the test fails rather than skips when it is not installed.
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    ASSERT_FALSE(pdfinfo.isEmpty()) << "pdfinfo (poppler-utils) is needed to count the pages";
    QProcess info;
    info.start(pdfinfo, {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // For example, with 12 pages the output must hold a line of "Pages:", spaces and 12.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))))
        << out.toStdString();
}

TEST_F(PreviewFiles, SpreadsheetExportsWriteTheChosenFilesAndKeepThePages)
{
    TPreviewWindow& window = OpenPreview();
    EXPECT_EQ(window.XlsxDialog().nameFilters(), QStringList{"Excel (*.xlsx)"});
    EXPECT_EQ(window.CsvDialog().nameFilters(), QStringList{"CSV (*.csv)"});

    const QString workbook = Folder.filePath("report.xlsx");
    AnswerFileDialog(workbook);
    Click(window, "XlsxButton");
    QFile xlsx(workbook);
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly)) << "no workbook written";
    EXPECT_TRUE(xlsx.read(4).startsWith("PK\x03\x04")); // a zip package

    const QString csvFile = Folder.filePath("report.csv");
    AnswerFileDialog(csvFile);
    Click(window, "CsvButton");
    QFile csv(csvFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << "no CSV written";
    const QByteArray bytes = csv.readAll();
    // UTF-8 marked for spreadsheet programs; the title line and every row.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // CRLF line ends: one title line plus one per row, 301 in all.
    EXPECT_EQ(bytes.count("\r\n"), 1 + 300);
    EXPECT_EQ(Printer_->JobCount(), 0);
    EXPECT_EQ(window.CurrentPageText(), "1");
}

} // namespace
