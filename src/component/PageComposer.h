#pragma once
// One rendering run of a report: lays every row-store line out on pages and
// draws them on the printer or into recorded page pictures. The composer
// owns the run's working state (page measures in pixels, drawing position,
// column geometry); the counts and recorded pages it leaves behind go to the
// report's TRenderState.
//
// All drawing and measuring goes through one canvas, DrawCanvas(); what a
// step leaves on it (notably the font) is what the next measurement starts
// from, as RowHeight relies on.
#include "component/CellWrap.h"
#include "component/RenderContext.h"
#include "component/RenderTarget.h"
#include "platform/core/Alignment.h"
#include "platform/core/Rect.h"

#include <QString>
#include <memory>
#include <vector>

class TBand;
class TCanvas;
class TPen;
class TPrinter;
class TPreviewSurface;
class TVorletReport;
struct TRenderState;
enum class TBandType;

class TPageComposer
{
public:
    // surface may be nullptr: a preview run then only records its pages.
    TPageComposer(TVorletReport& report, TRenderState& state, TRenderTarget target,
                  const TRenderContext& context, TPreviewSurface* surface);
    ~TPageComposer();
    TPageComposer(const TPageComposer&) = delete;
    TPageComposer& operator=(const TPageComposer&) = delete;

    // Composes every page. On an error the run ends: a printer job under way
    // is aborted, and in a preview the pages recorded so far stay readable.
    void RenderPages();

    // Steps shared by the driver and the detail-row drawing of both
    // arrangements.
    TCanvas& DrawCanvas() { return *drawCanvas_; }
    // Height in pixels the current row needs (may enlarge the canvas font).
    double RowHeight();
    // Opens the recorded picture of page PageCount (preview runs).
    void StartPreviewPage();
    void DrawBand(const TBand& band);
    void DrawBands(TBandType bandType);
    void DrawColumnTitles();
    void DrawDetailRow();
    // A line across the page body at CurrentY in pen.
    void DrawBodyWideRule(const TPen& pen);
    // Ends the current page and opens the next: page footers, the page
    // count, a new picture or printer page, the drawing position at the top
    // margin and the page headers.
    void ChangePage();
    // A vertical length given in printer pixels, in pixels of the drawing
    // surface: scaled to the screen in preview runs, unchanged on the printer.
    double PrinterPixelsToDrawingY(double printerPx) const;
    // Offset of text within widthPx in the canvas font (see TextPlacement).
    int AlignOffset(int widthPx, TAlignment alignment, QStringView text) const;

    TVorletReport& Report() { return report_; }
    TRenderTarget Target() const { return target_; }

    // The run's state, in pixels of the drawing surface unless named
    // otherwise. Page margins and body sizes are whole pixels.
    int BodyWidth = 0;
    int BodyHeight = 0;
    int LeftMarginPx = 0;
    int TopMarginPx = 0;
    int RightMarginPx = 0;
    int BottomMarginPx = 0;
    double PixelsPerMmX = 0;
    double PixelsPerMmY = 0;
    double CurrentX = 0;
    double CurrentY = 0;
    // Width of the title column of the vertical arrangement.
    double VerticalTitleWidth = 0;
    std::vector<double> ColWidths;
    std::vector<double> ColLefts;
    // Where the page headers leave the drawing position: the top of what a
    // page holds below them, alike on every page.
    double PageContentTopPx = 0;
    // RecordCount and PageCount live in the state the run leaves behind.
    int& RecordCount;
    int& PageCount;

private:
    // Whether a page break inside the detail draws the frame's top edge on
    // the new page when column titles stand above every row.
    enum class TTopEdgeWithRowTitles
    {
        NotDrawn,
        Drawn
    };

    void SetUpPreview();
    void SetUpPrinter();
    void ComputeMargins();
    void ComputeVerticalTitleWidth();
    void ComposeRows();
    void Close();
    void ShowFirstPage();
    void StartNewTargetPage();
    void ResetCanvas();
    void DrawFrameRule();
    void DrawHorizontalRow();
    // The steps of a horizontal row (HorizontalRow.cpp): one pass draws the
    // part of the row that goes on one page.
    struct THorizontalRow;
    struct TRowPass;
    TRowPass StartRowPass(const THorizontalRow& row, bool continued);
    void DrawRowCells(const THorizontalRow& row, TRowPass& pass);
    void DrawCell(const THorizontalRow& row, TRowPass& pass, int index, const QString& text);
    void DrawWrappedCell(const THorizontalRow& row, TRowPass& pass, int index, const QString& text,
                         const TRect& firstLine);
    void DrawWrapLineChars(const QString& text, int firstChar, int endChar, double leftPx,
                           double textY);
    void FillShortColumns(const THorizontalRow& row, const TRowPass& pass);
    void DrawRowEdges(const THorizontalRow& row, const TRowPass& pass);
    // A page break in the detail: the frame's bottom edge and a row rule
    // under the last row, the next page, then the detail's top gap, the
    // column titles when they repeat on every page and the frame's top edge.
    void BreakDetailPage(TTopEdgeWithRowTitles topEdge);
    bool TitlesOnEveryRow() const;

    // Where one cell of a horizontal row stands across its passes (pages).
    struct TCellProgress
    {
        // Index of the next character to draw (UTF-16 units).
        int NextChar = 0;
        // X offset of the line it resumes on, once it has stopped at a page
        // bottom.
        double ResumeXOffsetPx = TCellWrap::LineStartPx;
        // Completely drawn: later passes draw only the column's background.
        bool Done = false;
        // The cell could not place a character on a fresh page: pagination
        // would never progress, so the rest runs past the page bottom instead.
        bool PaginationGivenUp = false;
    };

    TVorletReport& report_;
    TRenderState& state_;
    TRenderTarget target_;
    TRenderContext context_;
    TPrinter& printer_;
    TPreviewSurface* surface_;
    TCanvas* drawCanvas_ = nullptr;
    std::unique_ptr<TCanvas> recordingCanvas_;
    int previewImageWidthPx_ = 0;
    int previewImageHeightPx_ = 0;
    // Preview pages laid out in printer pixels (TPreviewLayout::AsPrinted).
    bool previewAsPrinted_ = false;
    // The wrap of the cell being drawn, and the column width and alignment
    // that place its last line.
    TCellWrap wrap_;
    int wrapColumnWidthPx_ = 0;
    TAlignment wrapAlignment_ = TAlignment::taLeftJustify;
    // The horizontal row being drawn: each cell's progress and the text
    // lines each column holds on the current page. Kept from row to row so
    // that drawing a row allocates nothing.
    std::vector<TCellProgress> cellProgress_;
    std::vector<int> cellLines_;
};

// The vertical arrangement of a row: one title-value line per cell.
void DrawVerticalRow(TPageComposer& composer);
