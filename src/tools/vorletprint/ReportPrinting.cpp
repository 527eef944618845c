#include "tools/vorletprint/ReportPrinting.h"

#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/ReportOutput.h"
#include "component/VorletReport.h"
#include "platform/core/Exceptions.h"
#include "platform/printing/MetafilePrinter.h"
#include "platform/graphics/PageImage.h"
#include "platform/printing/PdfPrinter.h"
#include "platform/printing/SystemPrinter.h"
#include "tools/vorletprint/PrintProgress.h"
#include "tools/vorletprint/UsageError.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

namespace {

// Makes a printer the current one for a job and gives the previous one back.
template <class TDevice> class TPrinterInUse
{
public:
    explicit TPrinterInUse(std::unique_ptr<TDevice> printer) : device_(printer.get())
    {
        previous_ = SetPrinter(std::move(printer));
    }
    ~TPrinterInUse() { SetPrinter(std::move(previous_)); }
    TPrinterInUse(const TPrinterInUse&) = delete;
    TPrinterInUse& operator=(const TPrinterInUse&) = delete;

    TDevice& Device() const { return *device_; }

private:
    TDevice* device_;
    std::unique_ptr<TPrinter> previous_;
};

int Print(TVorletReport& report, const QString& label)
{
    TRenderState state;
    TPrintProgress progress(report, state, label);
    PrintReport(report, state, CurrentRenderContext());
    return state.PageCount;
}

} // namespace

int PrintToPdf(TVorletReport& report, const QString& pdfFile, const QString& label)
{
    auto printer = std::make_unique<TPdfPrinter>();
    printer->SetOutputFileName(pdfFile);
    TPrinterInUse<TPdfPrinter> inUse(std::move(printer));
    return Print(report, label);
}

TPngPages PrintToPng(TVorletReport& report, const TPageRange& range, int dpi,
                     const std::function<QString(int page)>& fileName, const QString& label)
{
    TPrinterInUse<TMetafilePrinter> inUse(std::make_unique<TMetafilePrinter>(dpi));
    TPngPages result;
    result.PageCount = Print(report, label);
    const std::vector<TMetafile>& pages = inUse.Device().Pages();
    const int count = static_cast<int>(pages.size());
    if (range.First > count)
        throw EUsageError(QStringLiteral("--pages: the report has %1 page(s), none from page %2")
                              .arg(count)
                              .arg(range.First));
    const int last = std::min(range.Last.value_or(count), count);
    for (int n = range.First; n <= last; ++n) {
        QImage image = RenderPageImage(pages[static_cast<std::size_t>(n - 1)], 1.0);
        const int dotsPerMetre = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        const QString file = fileName(n);
        if (!image.save(file, "PNG"))
            throw EFileError(QStringLiteral("Cannot write the image \"%1\"").arg(file));
        result.Files << file;
    }
    return result;
}

TPrinted PrintToPrinter(TVorletReport& report, const QString& printerName, const QString& label)
{
    TPrinted result;
    if (!TSystemPrinter::Available()) {
        TPrinterInUse<TPdfPrinter> inUse(std::make_unique<TPdfPrinter>());
        result.PrinterName = inUse.Device().Name();
        result.PdfFile = QFileInfo(inUse.Device().OutputFileName()).absoluteFilePath();
        result.PageCount = Print(report, label);
        return result;
    }
    const QStringList names = QPrinterInfo::availablePrinterNames();
    const int index = static_cast<int>(names.indexOf(printerName));
    if (index < 0)
        throw EPrinterError(QStringLiteral("There is no printer called \"%1\" (printers: %2)")
                                .arg(printerName, names.join(QStringLiteral(", "))));
    auto printer = std::make_unique<TSystemPrinter>();
    printer->SetPrinterIndex(index);
    TPrinterInUse<TSystemPrinter> inUse(std::move(printer));
    result.PrinterName = inUse.Device().Name();
    result.PageCount = Print(report, label);
    return result;
}
