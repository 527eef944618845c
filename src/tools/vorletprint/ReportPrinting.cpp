/*
 * Every output makes one print job through the local Print helper, which runs PrintReport with a
 * fresh render state and a stderr progress line for the job's length, then reads the page count
 * from that state. PDF output goes straight into the built-in printer's file. Images take two
 * steps: pages are first recorded at the PDF printer's resolution, then the chosen range is
 * rendered to PNG files. Printing to a named system printer uses the built-in PDF printer instead
 * when the machine has no printers.
 */
#include "tools/vorletprint/ReportPrinting.h"

#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/ReportOutput.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/WriteAll.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PageImage.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/SystemPrinter.h"
#include "tools/vorletprint/PrintProgress.h"
#include "tools/vorletprint/UsageError.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>

namespace {

// One print job of the report on printer; the current printer stays as it
// was. Returns the number of pages printed.
int Print(TVorletReport& report, TPrinter& printer, const QString& label)
{
    TRenderState state;
    // Declared after state, so it is destroyed first and hands the report its own OnPrintDetail
    // handler back before Print returns.
    TPrintProgress progress(report, state, label);
    PrintReport(report, state, {&printer, ScreenPixelsPerInch(), DefaultTextMetrics()});
    return state.PageCount;
}

} // namespace

int PrintToPdf(TVorletReport& report, const QString& pdfFile, const QString& label)
{
    TPdfPrinter printer;
    printer.SetOutputFileName(pdfFile);
    return Print(report, printer, label);
}

std::vector<TMetafile> PrintToPages(TVorletReport& report, const QString& label)
{
    TMetafilePrinter printer(TPdfPrinter::ResolutionDpi);
    Print(report, printer, label);
    return printer.TakePages();
}

void CheckPageRange(const TPageRange& range, int pageCount)
{
    // Only the start is checked: with 3 pages, First 4 raises, while First 2 with Last 9 is later
    // cut down to pages 2–3.
    if (range.First > pageCount)
        throw EUsageError(QStringLiteral("--pages: the report has %1 page(s), none from page %2")
                              .arg(pageCount)
                              .arg(range.First));
}

QStringList WritePngPages(const std::vector<TMetafile>& pages, const TPageRange& range, int dpi,
                          const std::function<QString(int page)>& fileName)
{
    const int count = static_cast<int>(pages.size());
    CheckPageRange(range, count);
    // Without Last, the range runs to the final page.
    const int last = std::min(range.Last.value_or(count), count);
    QStringList files;
    for (int n = range.First; n <= last; ++n) {
        // Page numbers start at 1, so page n is pages[n − 1].
        const TMetafile& page = pages[static_cast<std::size_t>(n - 1)];
        const QImage image = RenderPrintedPageImage(page, dpi);
        const QString file = fileName(n);
        // Encoded first: the encoder has no words for a failed write.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            throw EFileError(QStringLiteral("Cannot make the image \"%1\"").arg(file));
        // Open, write and commit failures all throw before the name is added, so the returned list
        // holds only images that were written whole.
        QSaveFile saveFile(file);
        if (!saveFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            !WriteAll(saveFile, png) || !saveFile.commit())
            throw EFileError(QStringLiteral("Cannot write the image \"%1\": %2")
                                 .arg(file, saveFile.errorString()));
        files << file;
    }
    return files;
}

TPrinted PrintToPrinter(TVorletReport& report, const QString& printerName, const QString& label)
{
    TPrinted result;
    if (!TSystemPrinter::Available()) {
        TPdfPrinter printer;
        result.PrinterName = printer.Name();
        // The path is reported as an absolute one, since the caller chose neither the printer nor
        // its file.
        result.PdfFile = QFileInfo(printer.OutputFileName()).absoluteFilePath();
        result.PageCount = Print(report, printer, label);
        return result;
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // The name must match an entry exactly; its position in availablePrinterNames is what
    // SetPrinterIndex receives.
    const int index = static_cast<int>(names.indexOf(printerName));
    if (index < 0)
        throw EPrinterError(QStringLiteral("There is no printer called \"%1\" (printers: %2)")
                                .arg(printerName, names.join(QStringLiteral(", "))));
    TSystemPrinter printer;
    printer.SetPrinterIndex(index);
    result.PrinterName = printer.Name();
    result.PageCount = Print(report, printer, label);
    return result;
}
