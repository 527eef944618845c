/*
 * Carries out a checked TToolOptions. RunTool chooses between printing the usage text, rendering
 * one report and rendering every demonstration report. A demonstration report comes from a
 * TDemoForm connected to the --db database or to the embedded one, while a report file is loaded
 * into a fresh TVorletReport. WriteOutputs writes the outputs asked for in a fixed order and
 * prints one line per output on out. A failure during a report's work is re-thrown as a plain
 * Exception whose message starts with that report's label.
 */
#include "tools/vorletprint/ToolRun.h"

#include "component/ReportFile.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "demo/DemoDatabase.h"
#include "demo/DemoForm.h"
#include "demo/DemoReports.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageService.h"
#include "platform/graphics/Metafile.h"
#include "tools/vorletprint/ReportPrinting.h"
#include "tools/vorletprint/ToolOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace {

// A failure while working on one report, said with the report's name.
[[noreturn]] void RethrowFor(const QString& label, const Exception& e)
{
    // The new exception has the base type Exception. Its message reads, for example, "demo 2
    // (caption): message".
    throw Exception(label + QStringLiteral(": ") + e.Message());
}

QString DemoLabel(int number)
{
    // Demonstration numbers count from 1 and DemoReports() from 0, hence number - 1.
    return QStringLiteral("demo %1 (%2)").arg(number).arg(DemoReports()[number - 1].Caption);
}

QString Absolute(const QString& path)
{
    // Gives the full path in the platform's separators, for the lines printed on out.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void MakeFolder(const QString& dir)
{
    // mkpath also succeeds when the folder already exists; it fails only when the folder cannot be
    // made.
    if (!QDir().mkpath(dir))
        throw EFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(dir));
}

std::unique_ptr<TDemoForm> ConnectedForm(const TToolOptions& options)
{
    auto form = std::make_unique<TDemoForm>();
    // Uses the --db settings when given; otherwise the embedded database in DemoDatabaseFolder().
    const TConnectionSettings database =
        options.Database ? *options.Database : EmbeddedDatabaseSettings(DemoDatabaseFolder());
    form->Connect(database);
    return form;
}

void WriteOutputs(TVorletReport& report, const TToolOptions& options, const QString& label,
                  QTextStream& out)
{
    // The images' pages go first: a page range beyond the report stops the
    // run before any output is written or folder made.
    std::vector<TMetafile> pngPages;
    if (!options.PngDir.isEmpty()) {
        pngPages = PrintToPages(report, label);
        CheckPageRange(options.Pages, static_cast<int>(pngPages.size()));
    }
    if (!options.SaveFile.isEmpty()) {
        SaveReportToFile(report, options.SaveFile);
        out << "saved " << Absolute(options.SaveFile) << Qt::endl;
    }
    if (!options.XlsxFile.isEmpty()) {
        report.ExportToXlsx(options.XlsxFile);
        out << "wrote " << Absolute(options.XlsxFile) << " (" << report.RowStore().Count()
            << " rows)" << Qt::endl;
    }
    if (!options.CsvFile.isEmpty()) {
        report.ExportToCsv(options.CsvFile);
        out << "wrote " << Absolute(options.CsvFile) << " (" << report.RowStore().Count()
            << " rows)" << Qt::endl;
    }
    if (!options.PdfFile.isEmpty()) {
        // The page count printed comes from PrintToPdf's result.
        const int pages = PrintToPdf(report, options.PdfFile, label);
        out << "wrote " << Absolute(options.PdfFile) << " (" << pages << " pages)" << Qt::endl;
    }
    if (!options.PngDir.isEmpty()) {
        // The folder is made only here, after every earlier output has succeeded.
        MakeFolder(options.PngDir);
        const QDir dir(options.PngDir);
        const QStringList files =
            WritePngPages(pngPages, options.Pages, options.Dpi,
                          [&dir](int page) { return dir.filePath(PngPageFileName(page)); });
        // Reports how many pages were written out of how many the report printed.
        out << "wrote " << files.size() << " of " << pngPages.size() << " pages as images in "
            << Absolute(options.PngDir) << Qt::endl;
    }
    if (!options.PrinterName.isEmpty()) {
        const TPrinted printed = PrintToPrinter(report, options.PrinterName, label);
        // An empty PdfFile means a real system printer was used; otherwise the built-in PDF
        // printer stood in, and the line says where the file went.
        if (printed.PdfFile.isEmpty())
            out << "printed " << printed.PageCount << " pages on " << printed.PrinterName
                << Qt::endl;
        else
            out << "no system printer here: printed " << printed.PageCount << " pages on the "
                << printed.PrinterName << " printer into " << printed.PdfFile << Qt::endl;
    }
}

void RenderDemo(const TToolOptions& options, QTextStream& out)
{
    // RunTool calls this only when Demo is set.
    const int number = *options.Demo;
    const std::unique_ptr<TDemoForm> form = ConnectedForm(options);
    // The demonstration's choice decides, among others, whether the
    // master/detail report colours its rows.
    form->SetSelectedIndex(number - 1);
    const QString label = DemoLabel(number);
    try {
        WriteOutputs(form->Report(number - 1), options, label, out);
    } catch (const Exception& e) {
        RethrowFor(label, e);
    }
}

void RenderFile(const TToolOptions& options, QTextStream& out)
{
    TVorletReport report;
    const QString fileLabel = QStringLiteral("report file \"%1\"").arg(options.ReportFile);
    try {
        // Load warnings are shown but do not stop the run. An unended last row is reported in
        // place of a short row.
        const TReportFileLoad load = LoadReportFromFile(report, options.ReportFile);
        if (load.LastRowUnended)
            ShowMessage(fileLabel +
                        QStringLiteral(" may be cut short: its last row has no line end"));
        else if (load.FirstShortRow)
            ShowMessage(fileLabel + QStringLiteral(" may be cut short: row %1 has fewer cells than "
                                                   "the report has columns")
                                        .arg(*load.FirstShortRow));
    } catch (const Exception& e) {
        RethrowFor(fileLabel, e);
    }
    // The outputs' messages name the file by its file name alone.
    const QString label = QFileInfo(options.ReportFile).fileName();
    try {
        WriteOutputs(report, options, label, out);
    } catch (const Exception& e) {
        RethrowFor(label, e);
    }
}

void RenderAllDemos(const TToolOptions& options, QTextStream& out)
{
    // The folder is made before connecting to the database, so a folder that cannot be made fails
    // first.
    MakeFolder(options.AllDemosDir);
    const QDir dir(options.AllDemosDir);
    const std::unique_ptr<TDemoForm> form = ConnectedForm(options);
    for (int number = 1; number <= DemoReportCount; ++number) {
        form->SetSelectedIndex(number - 1);
        TVorletReport& report = form->Report(number - 1);
        const QString label = DemoLabel(number);
        const QString pdf = dir.filePath(AllDemosPdfFileName(number));
        const QString png = dir.filePath(AllDemosPngFileName(number));
        try {
            const int pages = PrintToPdf(report, pdf, label);
            // A range of pages 1 to 1 writes only the first page, and the lambda sends it to the
            // one PNG path for this report.
            TPageRange first;
            first.Last = 1;
            WritePngPages(PrintToPages(report, label), first, options.Dpi,
                          [&png](int) { return png; });
            out << label << ": " << pages << " pages" << Qt::endl;
        } catch (const Exception& e) {
            RethrowFor(label, e);
        }
    }
    // The fixed text names five reports and files demo1 to demo5.
    out << "The five demonstration reports are in " << Absolute(options.AllDemosDir)
        << ": demo1.pdf ... demo5.pdf, and page 1 of each as demo1-page1.png ... "
           "demo5-page1.png"
        << Qt::endl;
}

} // namespace

void RunTool(const TToolOptions& options, QTextStream& out)
{
    // Each action ends with return, and all three TToolAction values are handled.
    switch (options.Action) {
    case TToolAction::Help:
        out << UsageText();
        return;
    case TToolAction::Render:
        if (options.Demo)
            RenderDemo(options, out);
        else
            RenderFile(options, out);
        return;
    case TToolAction::AllDemos:
        RenderAllDemos(options, out);
        return;
    }
}
