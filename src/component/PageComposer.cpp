/*
 * Runs one composition of a report onto the printer or into recorded preview pages. RenderPages
 * takes the printer's pixel density, prepares the target (which sets the margins and body size),
 * derives the column geometry, draws the opening bands, then lays out each row-store line and
 * closes with the footers. ComposeRows copies each row into the report's CurrentCells, measures it
 * with RowHeight, breaks the page when it would overflow, and draws it unless OnPrintDetail vetoes
 * it. Every page change goes through ChangePage, and PageCount must rise before the next page
 * opens, because preview pages are recorded at index PageCount - 1.
 */
#include "component/PageComposer.h"

#include "component/Band.h"
#include "component/BandText.h"
#include "component/Bands.h"
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/ColumnGeometry.h"
#include "component/Columns.h"
#include "component/Composition_p.h"
#include "component/Detail.h"
#include "component/Page.h"
#include "component/PageBreak.h"
#include "component/PreviewImage.h"
#include "component/PreviewSurface.h"
#include "component/RenderState.h"
#include "component/ReportOutput.h"
#include "component/RowStore.h"
#include "component/TextPlacement.h"
#include "component/VerticalTitleText.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/core/Units.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/printing/Printer.h"

#include <algorithm>

using composition_p::DrawsBottomEdge;
using composition_p::DrawsTopEdge;
using composition_p::RoundPx;
using composition_p::RowSample;

// RecordCount and PageCount are references into state, so the counts outlive the composer. Both
// wrap_ callbacks read drawCanvas_, wrapColumnWidthPx_ and wrapAlignment_ when they are called,
// not here, so wrapping works only after a target is set up, and the cell being drawn must set the
// width and alignment first.
TPageComposer::TPageComposer(TVorletReport& report, TRenderState& state, TRenderTarget target,
                             const TRenderContext& context, TPreviewSurface* surface)
    : RecordCount(state.RecordCount), PageCount(state.PageCount), report_(report), state_(state),
      target_(target), context_(context), printer_(*context.Printer), surface_(surface),
      wrap_([this](QStringView text) { return drawCanvas_->TextWidth(text); },
            [this](QStringView lastLine) {
                return AlignOffset(wrapColumnWidthPx_, wrapAlignment_, lastLine);
            })
{
}

TPageComposer::~TPageComposer() = default;

// In a Screen-layout preview, divides by printer pixels per screen pixel: at a PreviewScaleY of
// 6.25, 625 printer pixels become 100. AsPrinted previews and printer runs already draw in printer
// pixels.
double TPageComposer::PrinterPixelsToDrawingY(double printerPx) const
{
    return target_ == TRenderTarget::rtPreview && !previewAsPrinted_
               ? printerPx / state_.PreviewScaleY
               : printerPx;
}

int TPageComposer::AlignOffset(int widthPx, TAlignment alignment, QStringView text) const
{
    return ::AlignOffset(*drawCanvas_, widthPx, alignment, text);
}

void TPageComposer::RenderPages()
{
    // Printer densities even for a preview; SetUpPreview may replace them with the screen's.
    PixelsPerMmX = PixelsPerMm(printer_.DeviceCaps(LOGPIXELSX));
    PixelsPerMmY = PixelsPerMm(printer_.DeviceCaps(LOGPIXELSY));
    RecordCount = 0;
    // Starts at 1 because StartPreviewPage sizes Pages from PageCount.
    PageCount = 1;
    try {
        // The target is set up first: margins, body size and drawCanvas_ all come from it, and a
        // Screen preview switches PixelsPerMm to screen density.
        if (target_ == TRenderTarget::rtPreview)
            SetUpPreview();
        else
            SetUpPrinter();

        std::vector<int> widths;
        const TColumns& columns = report_.Columns();
        widths.reserve(columns.Count());
        for (int i = 0; i < columns.Count(); ++i)
            widths.push_back(columns[i].Width());
        // Reset here because ComputeVerticalTitleWidth only ever raises it.
        VerticalTitleWidth = 0;
        // Without columns, or with widths that share nothing, there is no
        // body to lay rows out in: the run draws the bands and frame edges.
        auto geometry = ComputeColumnGeometry(widths, BodyWidth, LeftMarginPx);
        const bool hasColumnGeometry = geometry.has_value();
        ColWidths = geometry ? std::move(geometry->ColWidths) : std::vector<double>{};
        ColLefts = geometry ? std::move(geometry->ColLefts) : std::vector<double>{};
        CurrentX = LeftMarginPx;
        CurrentY = TopMarginPx;
        // Measures on drawCanvas_, which therefore has to exist, and leaves the canvas in the last
        // column title's font.
        if (report_.Detail().Arrange() == TArrange::Vertical)
            ComputeVerticalTitleWidth();

        const TColsTitle& colsTitle = report_.ColsTitle();
        const TDetail& detail = report_.Detail();
        DrawBands(TBandType::PageHeader);
        // Recorded after the headers so that every page measures its content from the same place.
        PageContentTopPx = CurrentY;
        DrawBands(TBandType::ReportTitle);
        DrawBands(TBandType::DetailHeader);
        CurrentY += detail.Top() * PixelsPerMmY;
        // Titles repeated on every row are drawn per row by ComposeRows, not here.
        if (hasColumnGeometry && colsTitle.Print() && detail.Arrange() == TArrange::Horizontal &&
            !colsTitle.EveryRow())
            DrawColumnTitles();
        if (DrawsTopEdge(detail.Frame().Shape()) && !colsTitle.EveryRow())
            DrawFrameRule();

        // Close still runs without geometry, so footers and the bottom edge appear on an empty
        // body.
        if (hasColumnGeometry)
            ComposeRows();
        Close();
    } catch (...) {
        if (target_ == TRenderTarget::rtPrinter) {
            // Abort only applies to a job that BeginDoc actually started.
            if (printer_.Printing())
                printer_.Abort();
        } else {
            // Closes the page being recorded, so what was composed can be shown.
            recordingCanvas_.reset();
        }
        // Cleared so that nothing is left pointing at a canvas that has been released or aborted.
        drawCanvas_ = nullptr;
        throw;
    }
}

void TPageComposer::SetUpPreview()
{
    // Read once per run, so the layout cannot change halfway through.
    previewAsPrinted_ = report_.PreviewLayout() == TPreviewLayout::AsPrinted;
    state_.ScreenPixelsPerInch = context_.ScreenPixelsPerInch;
    StartPreviewPage();
    const double screenPixelsPerMm = PixelsPerMm(context_.ScreenPixelsPerInch);
    // Printer pixels per screen pixel: at 600 dpi against 96 dpi, both scales are 6.25.
    state_.PreviewScaleX = PixelsPerMmX / screenPixelsPerMm;
    state_.PreviewScaleY = PixelsPerMmY / screenPixelsPerMm;
    if (!previewAsPrinted_) {
        // In Screen layout all later measures (margins, bands, rows) are in screen pixels.
        PixelsPerMmX = screenPixelsPerMm;
        PixelsPerMmY = screenPixelsPerMm;
    }

    // The printer page shrunk to the screen: a 4960-pixel page width at scale 6.25 gives about 794
    // pixels.
    previewImageWidthPx_ = RoundPx(printer_.PageWidth() / state_.PreviewScaleX);
    previewImageHeightPx_ = RoundPx(printer_.PageHeight() / state_.PreviewScaleY);
    const int pageWidthPx = previewAsPrinted_ ? printer_.PageWidth() : previewImageWidthPx_;
    const int pageHeightPx = previewAsPrinted_ ? printer_.PageHeight() : previewImageHeightPx_;
    state_.Pages.back().SetSize(pageWidthPx, pageHeightPx);
    if (surface_) {
        surface_->ScrollToOrigin();
        // The image sits at (1, 1) in a panel 2 pixels larger, which leaves a one-pixel frame on
        // each side.
        surface_->Image().SetBounds({1, 1, previewImageWidthPx_, previewImageHeightPx_});
        surface_->SetPanelBounds({5, 5, previewImageWidthPx_ + 2, previewImageHeightPx_ + 2});
    }
    ComputeMargins();
    BodyWidth = pageWidthPx - LeftMarginPx - RightMarginPx;
    BodyHeight = pageHeightPx - TopMarginPx - BottomMarginPx;
}

void TPageComposer::SetUpPrinter()
{
    ComputeMargins();
    // In printer pixels, since PixelsPerMm keeps the printer's densities here.
    BodyWidth = printer_.PageWidth() - LeftMarginPx - RightMarginPx;
    BodyHeight = printer_.PageHeight() - TopMarginPx - BottomMarginPx;

    QString title = QStringLiteral("VorletPrint--");
    const TBands& bands = report_.Bands();
    for (int i = 0; i < bands.Count(); ++i)
        if (bands[i].BandType() == TBandType::ReportTitle)
            title += bands[i].Text();
    printer_.SetTitle(title);
    printer_.BeginDoc();
    // The canvas is taken only after BeginDoc, and is taken again on each new page.
    drawCanvas_ = &printer_.Canvas();
    ResetCanvas();
}

void TPageComposer::ResetCanvas()
{
    drawCanvas_->SetFont(TFont());
    drawCanvas_->SetPen(TPen());
    drawCanvas_->SetBrushColor(clWhite);
}

void TPageComposer::ComputeMargins()
{
    const TPage& page = report_.Page();
    // Truncated, not rounded: 10 mm at 23.6 px/mm gives 236.
    LeftMarginPx = static_cast<int>(Trunc(page.LeftMargin() * PixelsPerMmX));
    TopMarginPx = static_cast<int>(Trunc(page.TopMargin() * PixelsPerMmY));
    RightMarginPx = static_cast<int>(Trunc(page.RightMargin() * PixelsPerMmX));
    BottomMarginPx = static_cast<int>(Trunc(page.BottomMargin() * PixelsPerMmY));
}

void TPageComposer::ComputeVerticalTitleWidth()
{
    const TColumns& columns = report_.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        drawCanvas_->SetFont(columns[i].Title().Font());
        // Measured as the rows draw it: its lines on one line.
        const int w = drawCanvas_->TextWidth(VerticalTitleText(columns[i].Title().Text()));
        if (VerticalTitleWidth < w)
            VerticalTitleWidth = w + 5;
    }
}

bool TPageComposer::TitlesOnEveryRow() const
{
    const TColsTitle& colsTitle = report_.ColsTitle();
    return colsTitle.Print() && colsTitle.EveryRow() &&
           report_.Detail().Arrange() == TArrange::Horizontal;
}

void TPageComposer::ComposeRows()
{
    const TRowStore& rows = report_.RowStore();
    std::vector<QString>& cells = report_.CurrentCells();
    const TDetail& detail = report_.Detail();
    for (int r = 0; r < rows.Count(); ++r) {
        const int cellCount = rows.CellCount(r);
        // Cells is the report's shared vector, so the handler and RowHeight see this row; resizing
        // keeps it from carrying cells over from a longer row.
        cells.resize(cellCount);
        for (int c = 0; c < cellCount; ++c)
            cells[c] = rows.Cell(r, c).toString();

        // Measured before the handler runs, so its edits to cells do not move the page break.
        const double h = RowHeight();
        // Example: with a body height of 1000 and a top margin of 100, a row at 1050 of height 60
        // reaches 1110 and breaks; with height 50 it ends at 1100 and stays.
        if (RowOverflowsPage(CurrentY, h, BodyHeight, TopMarginPx))
            BreakDetailPage(TTopEdgeWithRowTitles::NotDrawn);
        if (TitlesOnEveryRow()) {
            // Every-row titles get their own rowspace gap, and a rule between them and the row.
            CurrentY += detail.Rowspace() * PixelsPerMmY;
            DrawColumnTitles();
            DrawFrameRule();
        }
        bool canPrint = true;
        if (const auto& onPrintDetail = report_.OnPrintDetail())
            onPrintDetail(RecordCount + 1, cells, canPrint);
        if (canPrint)
            DrawDetailRow();
        if (TitlesOnEveryRow())
            DrawFrameRule();
        // A vetoed row is still counted and still gets its rows line.
        ++RecordCount;
        DrawBodyWideRule(detail.RowsLine());
    }
}

void TPageComposer::Close()
{
    if (DrawsBottomEdge(report_.Detail().Frame().Shape()))
        DrawFrameRule();
    DrawBands(TBandType::DetailFooter);
    DrawBands(TBandType::PageFooter);
    if (target_ == TRenderTarget::rtPreview) {
        // Releasing the recording canvas closes the last page's picture.
        recordingCanvas_.reset();
        drawCanvas_ = nullptr;
        // With more pages, page 1 was shown as soon as page 2 opened.
        if (PageCount == 1 && surface_) {
            surface_->Image().ClearPicture();
            surface_->ShowPanel();
            surface_->Image().Draw(0, 0, state_.Pages.front());
            surface_->SetCurrentPageText(QStringLiteral("1"));
            surface_->SetPageCountText(QStringLiteral("1"));
            surface_->Repaint();
        }
    } else {
        // Closes the print job; an exception thrown before this point aborts it instead.
        printer_.EndDoc();
        drawCanvas_ = nullptr;
    }
}

double TPageComposer::RowHeight()
{
    TCanvas& canvas = *drawCanvas_;
    const std::vector<QString>& cells = report_.CurrentCells();
    const double rowspacePx = report_.Detail().Rowspace() * PixelsPerMmY;
    // One line is the sample's height plus the row spacing, in whatever font the canvas holds at
    // this point.
    double lineHeight = canvas.TextHeight(RowSample) + rowspacePx;
    const int sampleWidth = canvas.TextWidth(RowSample);
    int lines = 1;
    const TColumns& columns = report_.Columns();
    // Columns an OnPrintDetail handler adds during the run have no place on
    // the page, and cells beyond the columns none either.
    const int count = std::min(
        {columns.Count(), static_cast<int>(cells.size()), static_cast<int>(ColWidths.size())});
    for (int i = 0; i < count; ++i) {
        const TColumn& column = columns[i];
        // Only autoreturn columns without pagination add lines here; paginated ones are split
        // across pages while drawing.
        if (column.Autoreturn().Enabled() && !column.Autoreturn().Pagination()) {
            // Measured in the canvas font, not the column's own.
            const int textWidth = canvas.TextWidth(composition_p::DrawnCellText(cells[i]));
            const int columnWidth = RoundPx(ColWidths[i]);
            if (columnWidth <= 0)
                continue; // nothing fits beside another line; it adds none
            // Example: text 250 px in a 100 px column with a 12 px sample gives 2 rem 50, hence 3
            // lines; 205 px gives 2 rem 5, hence 2 lines.
            int n = textWidth / columnWidth;
            // A remainder of at most one sample character adds no line.
            if (textWidth % columnWidth > sampleWidth)
                ++n;
            lines = std::max(lines, n);
        } else if (column.Font().Size() > canvas.Font().Size()) {
            canvas.SetFont(column.Font());
            lineHeight = canvas.TextHeight(RowSample) + rowspacePx;
        }
    }
    // The tallest line height times the most wrapped lines, e.g. 40 px times 3 gives 120.
    return lineHeight * lines;
}

void TPageComposer::StartPreviewPage()
{
    // The first page has no earlier picture to close.
    if (PageCount > 1)
        recordingCanvas_.reset(); // closes the previous page's picture
    auto& pages = state_.Pages;
    // This leaves the new page at index PageCount - 1, and a run's first page drops any pages left
    // over from an earlier run.
    pages.resize(PageCount - 1);
    pages.emplace_back();
    if (previewAsPrinted_) {
        // Measured as the printer's canvas measures (it outlives the run).
        const std::shared_ptr<const TTextMetrics> printerMetrics(std::shared_ptr<void>(),
                                                                 &printer_.Canvas().Metrics());
        recordingCanvas_ = std::make_unique<TMetafileCanvas>(
            pages.back(), printer_.DeviceCaps(LOGPIXELSY), printerMetrics);
        pages.back().SetSize(printer_.PageWidth(), printer_.PageHeight());
    } else {
        recordingCanvas_ = std::make_unique<TMetafileCanvas>(
            pages.back(), context_.ScreenPixelsPerInch, context_.ScreenMetrics);
        // Sized from the image measures, which are still 0 on the first page until SetUpPreview
        // sets them.
        pages.back().SetSize(previewImageWidthPx_, previewImageHeightPx_);
    }
    drawCanvas_ = recordingCanvas_.get();
    if (!surface_)
        return;
    surface_->SetPageCountText(IntToStr(PageCount));
    // Shown only once, when page 2 opens; later pages are only counted.
    if (PageCount == 2) {
        // Page 1 is complete: show it while the rest is composed.
        surface_->Image().ClearPicture();
        surface_->ShowPanel();
        surface_->Image().Draw(0, 0, pages.front());
        surface_->SetCurrentPageText(QStringLiteral("1"));
    }
    surface_->Repaint();
}

void TPageComposer::StartNewTargetPage()
{
    if (target_ == TRenderTarget::rtPreview) {
        // Each preview page is a fresh recording canvas; no drawing state is copied onto it here.
        StartPreviewPage();
        return;
    }
    // The printer's canvas keeps its font, pen and brush across pages.
    const TFont font = drawCanvas_->Font();
    const TPen pen = drawCanvas_->Pen();
    const TColor brush = drawCanvas_->Brush().Color();
    printer_.NewPage();
    drawCanvas_ = &printer_.Canvas();
    drawCanvas_->SetFont(font);
    drawCanvas_->SetPen(pen);
    drawCanvas_->SetBrushColor(brush);
}

void TPageComposer::ChangePage()
{
    // The footer goes on the page being left, before PageCount changes.
    DrawBands(TBandType::PageFooter);
    // Incremented before the new page opens, because StartPreviewPage indexes and labels the page
    // by it.
    ++PageCount;
    StartNewTargetPage();
    CurrentX = LeftMarginPx;
    CurrentY = TopMarginPx;
    DrawBands(TBandType::PageHeader);
    PageContentTopPx = CurrentY;
}

void TPageComposer::BreakDetailPage(TTopEdgeWithRowTitles topEdge)
{
    const TDetail& detail = report_.Detail();
    const TColsTitle& colsTitle = report_.ColsTitle();
    if (DrawsBottomEdge(detail.Frame().Shape()))
        DrawFrameRule();
    DrawBodyWideRule(detail.RowsLine());
    // The rule above is drawn at the last row's bottom, before CurrentY is reset.
    ChangePage();
    CurrentY += detail.Top() * PixelsPerMmY;
    if (colsTitle.Print() && colsTitle.EveryPage() && !colsTitle.EveryRow() &&
        detail.Arrange() == TArrange::Horizontal)
        DrawColumnTitles();
    if (DrawsTopEdge(detail.Frame().Shape()) &&
        (!colsTitle.EveryRow() || topEdge == TTopEdgeWithRowTitles::Drawn))
        DrawFrameRule();
}

void TPageComposer::DrawBands(TBandType bandType)
{
    const TBands& bands = report_.Bands();
    // Draws every band of the type, in band-list order.
    for (int i = 0; i < bands.Count(); ++i)
        if (bands[i].BandType() == bandType)
            DrawBand(bands[i]);
}

void TPageComposer::DrawBand(const TBand& band)
{
    const double spacePx = band.Space() * PixelsPerMmY;
    switch (band.BandType()) {
    case TBandType::PageHeader:
        // A header sits Space above the top margin, in the margin itself: with a margin of 236 and
        // a Space of 118 px it starts at 118.
        CurrentY = TopMarginPx - spacePx;
        break;
    case TBandType::PageFooter:
        // Mirrors the page header: Space below the body's bottom edge.
        CurrentY = TopMarginPx + BodyHeight + spacePx;
        break;
    default:
        // Other bands follow what was drawn before, Space lower.
        CurrentY += spacePx;
        break;
    }
    // Placeholders take the page number and the number of records drawn so far.
    const QString text = SubstituteBandPlaceholders(band.Text(), PageCount, RecordCount);
    TCanvas& canvas = *drawCanvas_;
    canvas.SetFont(band.Font());
    const int x = LeftMarginPx + AlignOffset(BodyWidth, band.Alignment(), text);
    canvas.TextOut(x, RoundPx(CurrentY), text);
    // Advancing by the text height makes the next band stack directly below this one.
    CurrentY += canvas.TextHeight(text);
}

void TPageComposer::DrawBodyWideRule(const TPen& pen)
{
    // The pen stays on the canvas for whatever is drawn next.
    drawCanvas_->SetPen(pen);
    const int y = RoundPx(CurrentY);
    // Runs from CurrentX to the body's right edge, LeftMarginPx + BodyWidth.
    drawCanvas_->Polyline({RoundPx(CurrentX), y}, {BodyWidth + LeftMarginPx, y});
}

void TPageComposer::DrawFrameRule()
{
    DrawBodyWideRule(report_.Detail().Frame().Pen());
}

void TPageComposer::DrawDetailRow()
{
    if (report_.Detail().Arrange() == TArrange::Vertical)
        DrawVerticalRow(*this);
    else
        DrawHorizontalRow();
}

void RenderPages(TVorletReport& report, TRenderState& state, TRenderTarget target,
                 const TRenderContext& context, TPreviewSurface* surface)
{
    // One composer per run; what it leaves behind lives in state.
    TPageComposer composer(report, state, target, context, surface);
    composer.RenderPages();
}
