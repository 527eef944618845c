/*
 * Records each print job as one TMetafile per page in pages_, drawn through a TPrinterCanvas that
 * stays the same object while its target is switched to a TMetafileCanvas over the current page.
 * BeginDoc clears the pages and opens the first one, NewPage closes one and opens the next, and
 * EndDoc and Abort close the last; Abort also drops every page.
 */
#include "platform/printing/MetafilePrinter.h"

#include "platform/core/Exceptions.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/printing/PrinterCanvas_p.h"

namespace {
const QString NoPrinter = QStringLiteral("There is no printer available");
}

// A resolution of zero or less falls back to 600. pixelsPerInch_ is declared before canvas_, so it
// is already set when the canvas is built from it.
TMetafilePrinter::TMetafilePrinter(int pixelsPerInch, std::shared_ptr<const TTextMetrics> metrics)
    : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 600),
      canvas_(std::make_unique<TPrinterCanvas>(pixelsPerInch_, std::move(metrics)))
{
}

TMetafilePrinter::~TMetafilePrinter()
{
    canvas_->SetTarget(nullptr);
}

void TMetafilePrinter::SetPrinterIndex(int index)
{
    if (!available_)
        throw EPrinterError(NoPrinter);
    TPrinter::SetPrinterIndex(index);
}

int TMetafilePrinter::DeviceCaps(int index) const
{
    return index == LOGPIXELSX || index == LOGPIXELSY ? pixelsPerInch_ : 0;
}

TCanvas& TMetafilePrinter::Canvas()
{
    return *canvas_;
}

void TMetafilePrinter::OpenPage()
{
    // page_ keeps a reference into pages_. ClosePage destroys page_ before the next emplace_back,
    // which may move the vector's elements.
    TMetafile& page = pages_.emplace_back();
    page_ = std::make_unique<TMetafileCanvas>(page, pixelsPerInch_);
    page.SetSize(PageWidth(), PageHeight());
    canvas_->SetTarget(page_.get());
}

void TMetafilePrinter::ClosePage()
{
    canvas_->SetTarget(nullptr);
    page_.reset();
}

void TMetafilePrinter::BeginDoc()
{
    RequireIdle(QStringLiteral("Cannot start a print job"));
    if (!available_)
        throw EPrinterError(NoPrinter);
    pages_.clear();
    ++jobCount_;
    jobTitle_ = Title();
    printing_ = true;
    OpenPage();
}

void TMetafilePrinter::NewPage()
{
    RequirePrinting(QStringLiteral("Cannot start a new page"));
    ClosePage();
    OpenPage();
}

void TMetafilePrinter::EndDoc()
{
    RequirePrinting(QStringLiteral("Cannot end the print job"));
    ClosePage();
    printing_ = false;
}

void TMetafilePrinter::Abort()
{
    if (!printing_)
        return;
    ClosePage();
    pages_.clear();
    printing_ = false;
}
