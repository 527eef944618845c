// A detail row across the page: each cell in its column, formatted,
// coloured and aligned; wrapping cells grow the row, and paginated cells
// carry on on the next page, each from where it stopped.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Composition_p.h"
#include "component/Detail.h"
#include "component/PageComposer.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

using composition_p::DrawnCellText;
using composition_p::DrawsLeftEdge;
using composition_p::DrawsRightEdge;
using composition_p::PenHalfUp;
using composition_p::RoundPx;
using composition_p::RowSample;

namespace {

// The text a cell shows: formatted when its column has a number format,
// otherwise with its tabs and line breaks as spaces.
inline QString CellText(const TColumn& column, const QString& cell)
{
    if (!column.Format().isEmpty() && !cell.isEmpty())
        return FormatFloat(column.Format(), StrToFloat(cell));
    return DrawnCellText(cell);
}

} // namespace

// What every pass of one row reads: its cells, the columns that place them
// and the detail's measures in pixels.
struct TPageComposer::THorizontalRow
{
    const TDetail& Detail;
    const TColumns& Columns;
    const std::vector<QString>& Cells;
    // Columns added during the run have no place on the page; those removed
    // during it are not drawn.
    int ColumnCount;
    // Cells beyond the columns have no place to go.
    int CellCount;
    double RowspacePx;
    double ColsLineHalfPx;
    int FramePenWidth;
    double PageBottomPx;
};

// Where the part of the row on the current page stands.
struct TPageComposer::TRowPass
{
    // The row's top on this page, half a row space above its first line.
    double TopPx;
    // The y of the lowest text line drawn so far.
    double LastLineY;
    // Pen width of the line above the row, which its first line's fills meet.
    int TopPenWidth;
    // Line height in the font of the last cell measured: the fills below
    // shorter cells and the row's bottom edge go by it.
    double LineHeightPx;
    // The row began on an earlier page.
    bool Continued;
    // No cell stopped at the page bottom.
    bool Complete = true;
};

void TPageComposer::DrawHorizontalRow()
{
    const TDetail& detail = report_.Detail();
    const TColumns& columns = report_.Columns();
    const std::vector<QString>& cells = report_.CurrentCells();
    const int columnCount = std::min(static_cast<int>(ColLefts.size()), columns.Count());
    const THorizontalRow row{detail,
                             columns,
                             cells,
                             columnCount,
                             std::min<int>(static_cast<int>(cells.size()), columnCount),
                             detail.Rowspace() * PixelsPerMmY,
                             detail.ColsLine().Width() / 2.0,
                             detail.Frame().Pen().Width(),
                             static_cast<double>(BodyHeight + TopMarginPx)};

    cellProgress_.assign(row.CellCount, TCellProgress{});
    cellLines_.assign(row.ColumnCount, 0);
    for (bool continued = false;; continued = true) {
        TRowPass pass = StartRowPass(row, continued);
        DrawRowCells(row, pass);
        FillShortColumns(row, pass);
        DrawRowEdges(row, pass);
        if (pass.Complete)
            return;

        // A cell stopped at the page bottom: close this page and carry the
        // row on at the top of the next.
        // The frame's top edge is drawn even under titles on every row: no
        // title block heads the row's continuation.
        std::fill(cellLines_.begin(), cellLines_.end(), 0);
        BreakDetailPage(TTopEdgeWithRowTitles::Drawn);
    }
}

// Moves the drawing position half a row space down to the row's first line
// and notes where the row starts on this page.
TPageComposer::TRowPass TPageComposer::StartRowPass(const THorizontalRow& row, bool continued)
{
    CurrentY += row.RowspacePx / 2;
    // A row without cells is one line of the canvas font, as RowHeight
    // measured it.
    const double emptyRowLineHeightPx =
        row.CellCount == 0 ? drawCanvas_->TextHeight(RowSample) + row.RowspacePx : 0;
    // The first row store line meets the frame's top edge, later ones a row
    // rule.
    return TRowPass{CurrentY - row.RowspacePx / 2, CurrentY,
                    RecordCount > 0 ? row.Detail.RowsLine().Width() : row.FramePenWidth,
                    emptyRowLineHeightPx, continued};
}

// Each cell not yet drawn to its end, in its column's font. Every cell's
// font is measured, drawn or not, so that the row's line height is the last
// cell's on every page.
void TPageComposer::DrawRowCells(const THorizontalRow& row, TRowPass& pass)
{
    // Each pass draws on the canvas of its own page: a page change in a
    // preview replaces the recording canvas.
    TCanvas& canvas = *drawCanvas_;
    for (int i = 0; i < row.CellCount; ++i) {
        const TColumn& column = row.Columns[i];
        canvas.SetFont(column.Font());
        pass.LineHeightPx = canvas.TextHeight(RowSample) + row.RowspacePx;
        if (cellProgress_[i].Done)
            continue;
        DrawCell(row, pass, i, CellText(column, row.Cells[i]));
    }
}

// One cell on its column's background: on one line when it fits or does not
// wrap, else wrapped over as many lines as it needs.
void TPageComposer::DrawCell(const THorizontalRow& row, TRowPass& pass, int index,
                             const QString& text)
{
    TCanvas& canvas = *drawCanvas_;
    const TColumn& column = row.Columns[index];
    const double left = ColLefts[index];
    const double width = ColWidths[index];
    // The first line's background, from below the line above the row (or
    // the column line on the left) to the lowest line drawn so far.
    const TRect firstLine{RoundPx(left + row.ColsLineHalfPx),
                          RoundPx(pass.TopPx + PenHalfUp(pass.TopPenWidth)), RoundPx(left + width),
                          RoundPx(pass.LastLineY + pass.LineHeightPx - row.RowspacePx / 2)};
    canvas.SetBrushColor(column.Color());

    if (!column.Autoreturn().Enabled() || canvas.TextWidth(text) + 5 <= width) {
        canvas.TextRect(firstLine,
                        RoundPx(left + AlignOffset(RoundPx(width), column.Alignment(), text)),
                        RoundPx(CurrentY), text);
        ++cellLines_[index];
        cellProgress_[index].Done = true;
        return;
    }
    DrawWrappedCell(row, pass, index, text, firstLine);
}

// A wrapping cell, line by line from where it stopped last. A paginated
// cell stops before a line that would start below the page body, unless it
// has already failed to place one character on a fresh page.
void TPageComposer::DrawWrappedCell(const THorizontalRow& row, TRowPass& pass, int index,
                                    const QString& text, const TRect& firstLine)
{
    TCanvas& canvas = *drawCanvas_;
    const TColumn& column = row.Columns[index];
    TCellProgress& cell = cellProgress_[index];
    const double left = ColLefts[index];
    const double width = ColWidths[index];
    const double lineHeightPx = pass.LineHeightPx;

    ++cellLines_[index];
    canvas.FillRect(firstLine);
    wrapColumnWidthPx_ = RoundPx(width);
    wrapAlignment_ = column.Alignment();
    const int firstChar = cell.NextChar;
    wrap_.Layout(text, firstChar, cell.ResumeXOffsetPx, width);
    const std::vector<TCellWrap::TLine>& lines = wrap_.Lines();
    const bool paginates = column.Autoreturn().Pagination();
    double textY = CurrentY;
    int lineNumber = 0;
    bool stopped = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TCellWrap::TLine& line = lines[k];
        if (k > 0) {
            textY += lineHeightPx;
            if (paginates && !cell.PaginationGivenUp && textY > row.PageBottomPx) {
                if (pass.Continued && line.FirstChar == firstChar) {
                    // Not one character fits on a fresh page.
                    cell.PaginationGivenUp = true;
                } else {
                    textY -= lineHeightPx;
                    cell.NextChar = line.FirstChar;
                    cell.ResumeXOffsetPx = line.StartXOffsetPx;
                    stopped = true;
                    break;
                }
            }
            ++cellLines_[index];
            ++lineNumber;
            canvas.FillRect({RoundPx(left + row.ColsLineHalfPx),
                             RoundPx(pass.TopPx + lineNumber * lineHeightPx), RoundPx(left + width),
                             RoundPx(pass.TopPx + (lineNumber + 1) * lineHeightPx)});
        }
        DrawWrapLineChars(text, line.FirstChar, line.EndChar, left, textY);
    }
    if (stopped)
        pass.Complete = false;
    else
        cell.Done = true;
    pass.LastLineY = std::max(pass.LastLineY, textY);
}

// The characters of one wrapped line, each where the wrap placed it (a
// surrogate pair as one).
void TPageComposer::DrawWrapLineChars(const QString& text, int firstChar, int endChar,
                                      double leftPx, double textY)
{
    TCanvas& canvas = *drawCanvas_;
    for (int j = firstChar; j < endChar;) {
        const int len = (text[j].isHighSurrogate() && j + 1 < endChar) ? 2 : 1;
        canvas.TextOut(RoundPx(leftPx + wrap_.CharXOffsetPx(j)), RoundPx(textY), text.mid(j, len));
        j += len;
    }
}

// Shorter cells get their column's background down to the row's last line
// (on a continued page, below the frame's top edge).
void TPageComposer::FillShortColumns(const THorizontalRow& row, const TRowPass& pass)
{
    TCanvas& canvas = *drawCanvas_;
    int rowLines = 0;
    for (const int lines : cellLines_)
        rowLines = std::max(rowLines, lines);
    for (int k = 0; k < row.ColumnCount; ++k) {
        const int lines = cellLines_[k];
        if (lines >= rowLines)
            continue;
        canvas.SetBrushColor(row.Columns[k].Color());
        int top = RoundPx(pass.TopPx + lines * pass.LineHeightPx);
        if (pass.Complete && pass.Continued)
            top += PenHalfUp(row.FramePenWidth);
        canvas.FillRect({RoundPx(ColLefts[k] + row.ColsLineHalfPx), top,
                         RoundPx(ColLefts[k] + ColWidths[k]),
                         RoundPx(pass.TopPx + rowLines * pass.LineHeightPx)});
    }
    canvas.SetBrushColor(clWhite);
}

// The frame's side edges and the column lines beside the row, down to its
// bottom edge, where the drawing position then stands.
void TPageComposer::DrawRowEdges(const THorizontalRow& row, const TRowPass& pass)
{
    TCanvas& canvas = *drawCanvas_;
    const double bottomEdgePx = pass.LastLineY + pass.LineHeightPx - row.RowspacePx / 2;
    const TShape frameShape = row.Detail.Frame().Shape();
    const auto sideEdge = [&](int x) {
        canvas.Polyline({x, RoundPx(pass.TopPx)}, {x, RoundPx(bottomEdgePx)});
    };
    canvas.SetPen(row.Detail.Frame().Pen());
    if (DrawsLeftEdge(frameShape))
        sideEdge(RoundPx(CurrentX));
    if (DrawsRightEdge(frameShape))
        sideEdge(BodyWidth + LeftMarginPx);
    canvas.SetPen(row.Detail.ColsLine());
    for (int m = 1; m < row.CellCount; ++m)
        sideEdge(RoundPx(ColLefts[m]));
    CurrentY = bottomEdgePx;
}
