#include "platform/printing/SystemPrinter.h"

#include "platform/core/Exceptions.h"
#include "platform/graphics/PainterCanvas.h"
#include "platform/printing/PrinterCanvas_p.h"
#include "platform/printing/PrinterPageLayout_p.h"
#include "platform/graphics/TextMetrics.h"

#include <QPrinter>
#include <QPrinterInfo>

struct TSystemPrinter::TDevice
{
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<TPainterCanvas> page; // during a job

    void Select(const QPrinterInfo& info)
    {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // Coordinates from the sheet's corner, as the page size promises.
        printer->setFullPage(true);
    }
};

namespace {

QPrinterInfo DefaultPrinterInfo()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (!printers.isEmpty())
            info = printers.first();
    }
    return info;
}

int IndexOf(const QString& printerName)
{
    return int(QPrinterInfo::availablePrinterNames().indexOf(printerName));
}

} // namespace

bool TSystemPrinter::Available()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

TSystemPrinter::TSystemPrinter(std::shared_ptr<const TTextMetrics> metrics)
    : metrics_(metrics ? std::move(metrics) : DefaultTextMetrics()),
      device_(std::make_unique<TDevice>())
{
    device_->Select(DefaultPrinterInfo());
    canvas_ = std::make_unique<TPrinterCanvas>(device_->printer->resolution(), metrics_);
    StorePrinterIndex(IndexOf(device_->printer->printerName()));
}

TSystemPrinter::~TSystemPrinter()
{
    Abort();
}

QString TSystemPrinter::Name() const
{
    return device_->printer->printerName();
}

void TSystemPrinter::SetPrinterIndex(int index)
{
    RequireIdle(QStringLiteral("Cannot change the printer"));
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (index == -1) {
        device_->Select(DefaultPrinterInfo());
    } else if (index >= 0 && index < printers.size()) {
        // Reselecting the printer in use keeps its settings.
        if (printers[index].printerName() != device_->printer->printerName())
            device_->Select(printers[index]);
    } else {
        throw EPrinterError(QStringLiteral("Printer selected is not valid"));
    }
    // Pages are measured at the new printer's resolution from now on.
    if (canvas_->PixelsPerInch() != device_->printer->resolution())
        canvas_ = std::make_unique<TPrinterCanvas>(device_->printer->resolution(), metrics_);
    StorePrinterIndex(IndexOf(device_->printer->printerName()));
}

int TSystemPrinter::DeviceCaps(int index) const
{
    if (index == LOGPIXELSX || index == LOGPIXELSY)
        return device_->printer->resolution();
    return 0;
}

TCanvas& TSystemPrinter::Canvas()
{
    return *canvas_;
}

bool TSystemPrinter::Printing() const
{
    return device_->page != nullptr;
}

void TSystemPrinter::BeginDoc()
{
    RequireIdle(QStringLiteral("Cannot start a print job"));
    QPrinter& printer = *device_->printer;
    const QPageLayout layout = PrinterPageLayout(*this);
    if (!printer.setPageLayout(layout)) {
        // A printer that refuses the exact layout still gets the sheet and
        // orientation it can do.
        printer.setPageSize(layout.pageSize());
        printer.setPageOrientation(layout.orientation());
    }
    printer.setDocName(Title());
    auto page = std::make_unique<TPainterCanvas>(printer, printer.resolution());
    // As on PDF pages: cell backgrounds go ahead of the texts beside them,
    // so the job changes pens far less often and looks the same.
    page->SetDrawOrder(TDrawOrder::FillsFirst);
    if (!page->Active())
        throw EPrinterError(
            QStringLiteral("The printer \"%1\" cannot be opened").arg(printer.printerName()));
    device_->page = std::move(page);
    canvas_->SetTarget(device_->page.get());
}

void TSystemPrinter::NewPage()
{
    RequirePrinting(QStringLiteral("Cannot start a new page"));
    // What waits belongs to the page that ends here.
    device_->page->Flush();
    if (!device_->printer->newPage())
        throw EPrinterError(QStringLiteral("The printer \"%1\" refused a new page")
                                .arg(device_->printer->printerName()));
}

void TSystemPrinter::EndDoc()
{
    RequirePrinting(QStringLiteral("Cannot end the print job"));
    canvas_->SetTarget(nullptr);
    // Ending the painter draws what waits and sends the job.
    device_->page->End();
    device_->page.reset();
}

void TSystemPrinter::Abort()
{
    if (!device_->page)
        return;
    canvas_->SetTarget(nullptr);
    // Nothing waiting is drawn into the aborted job afterwards.
    device_->page->Flush();
    device_->printer->abort();
    device_->page.reset();
}
