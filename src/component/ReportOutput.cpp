/*
 * Runs printing and previewing, each of which raises BeforePrint, builds default columns, loads
 * rows and copies the report's page setup onto the context's printer before RenderPages lays out
 * pages; ShowPage and PageCountQuery read back the render state.
 */
#include "component/ReportOutput.h"

#include "component/Page.h"
#include "component/PreviewImage.h"
#include "component/RenderContext.h"
#include "component/RenderState.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/graphics/Metafile.h"
#include "platform/printing/Printer.h"

#include <algorithm>

namespace {

void ApplyPageToPrinter(TVorletReport& report, TPrinter& printer)
{
    const TPage& page = report.Page();
    report.ApplyPrinterSetup(printer, page.PageSize(), page.Width(), page.Height(),
                             page.Orientation());
}

// An empty handler is skipped.
void Raise(const TPrinting& handler, TVorletReport& report)
{
    if (handler)
        handler(report);
}

} // namespace

void PrintReport(TVorletReport& report, TRenderState& state, const TRenderContext& context)
{
    Raise(report.BeforePrint(), report);
    report.BuildDefaultColumns();
    report.LoadData();
    // context.Printer must be set; the context's default is nullptr.
    ApplyPageToPrinter(report, *context.Printer);
    RenderPages(report, state, TRenderTarget::rtPrinter, context);
}

void PreviewReport(TVorletReport& report, TRenderState& state, TPreviewSurface* surface,
                   const TRenderContext& context)
{
    // Wraps the fixed surface in an opener that returns it.
    PreviewReport(
        report, state, [surface] { return surface; }, context);
}

void PreviewReport(TVorletReport& report, TRenderState& state, const TSurfaceOpener& openSurface,
                   const TRenderContext& context)
{
    report.BuildDefaultColumns();
    Raise(report.BeforePrint(), report);
    report.LoadData();
    ApplyPageToPrinter(report, *context.Printer);
    // The surface is opened only here, so a load or printer set-up that throws opens none.
    RenderPages(report, state, TRenderTarget::rtPreview, context, openSurface());
    Raise(report.AfterPrint(), report);
}

int ShowPage(const TRenderState& state, TPreviewImage& image, int n)
{
    // A later printer run may count more pages than the preview recorded.
    n = std::max(n, 1);
    // Example: n = 0 becomes 1; n = 7 with 5 pages recorded and counted becomes 5; with no pages
    // the result is 0.
    n = std::min({n, state.PageCount, static_cast<int>(state.Pages.size())});
    if (n < 1)
        return 0;
    const TControlBounds shown = image.Bounds();
    image.ClearPicture();
    // The blank bitmap the picture is drawn on is one page at screen scale:
    // the size the page was recorded with (at the screen's resolution unless
    // laid out as printed), whatever printer is current now.
    const TMetafile& recorded = state.Pages[n - 1];
    // Example: a page recorded at 600 pixels per inch and 4800 wide, shown on a 96 ppi screen,
    // gets a 768-pixel-wide bitmap.
    const double toScreen = double(state.ScreenPixelsPerInch) / recorded.PixelsPerInch();
    TControlBounds page = shown;
    page.Width = static_cast<int>(Round(recorded.Width() * toScreen));
    page.Height = static_cast<int>(Round(recorded.Height() * toScreen));
    image.SetBounds(page);
    image.Draw(0, 0, recorded);
    image.SetBounds(shown);
    return n;
}

int PageCountQuery(const TRenderState& state)
{
    return state.PageCount;
}
