// A detail row across the page: each cell in its column, formatted,
// coloured and aligned; wrapping cells grow the row, and paginated cells
// carry on on the next page, each from where it stopped.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Composition_p.h"
#include "component/Detail.h"
#include "component/PageComposer.h"
#include "component/VorletReport.h"
#include "platform/graphics/Canvas.h"
#include "platform/core/Conversions.h"

#include <algorithm>

using composition_p::DrawsLeftEdge;
using composition_p::DrawsRightEdge;
using composition_p::R;
using composition_p::RowSample;
using composition_p::Up;

void TPageComposer::DrawHorizontalRow()
{
    const TDetail& detail = report_.Detail();
    const TColumns& columns = report_.Columns();
    const std::vector<QString>& cells = report_.CurrentCells();
    // Columns added during the run have no place on the page; those removed
    // during it are not drawn.
    const int columnCount = std::min(static_cast<int>(ColLefts.size()), columns.Count());
    // Cells beyond the columns have no place to go.
    const int cellCount = std::min<int>(static_cast<int>(cells.size()), columnCount);
    const double rowspacePx = detail.Rowspace() * PixelsPerMmY;
    const double colsLineHalfPx = detail.ColsLine().Width() / 2.0;
    const int framePenWidth = detail.Frame().Pen().Width();
    const TShape frameShape = detail.Frame().Shape();
    const double pageBottomPx = BodyHeight + TopMarginPx;

    std::vector<TCellProgress>& progress = cellProgress_;
    progress.assign(cellCount, TCellProgress{});
    // Text lines each column holds on the current page of the row.
    std::vector<int>& cellLines = cellLines_;
    cellLines.assign(columnCount, 0);
    bool continued = false;

    for (;;) {
        // Each pass draws on the canvas of its own page: a page change in a
        // preview replaces the recording canvas.
        TCanvas& canvas = *drawCanvas_;
        bool passComplete = true;
        CurrentY += rowspacePx / 2;
        const double rowTop = CurrentY - rowspacePx / 2;
        double rowBottom = CurrentY;
        // The first row store line meets the frame's top edge, later ones a
        // row rule.
        const int topPenWidth = RecordCount > 0 ? detail.RowsLine().Width() : framePenWidth;

        for (int i = 0; i < cellCount; ++i) {
            const TColumn& column = columns[i];
            TCellProgress& cell = progress[i];
            canvas.SetFont(column.Font());
            LineHeight = canvas.TextHeight(RowSample) + rowspacePx;
            if (cell.Done)
                continue;
            if (!column.Format().isEmpty() && !cells[i].isEmpty())
                WorkText = FormatFloat(column.Format(), StrToFloat(cells[i]));
            else
                WorkText = cells[i];
            double textY = CurrentY;
            const double left = ColLefts[i];
            const double width = ColWidths[i];
            const TRect firstLine{R(left + colsLineHalfPx), R(rowTop + Up(topPenWidth)),
                                  R(left + width), R(rowBottom + LineHeight - rowspacePx / 2)};
            canvas.SetBrushColor(column.Color());

            if (!column.Autoreturn().Enabled() || canvas.TextWidth(WorkText) + 5 <= width) {
                CellRect = firstLine;
                canvas.TextRect(CellRect,
                                R(left + AlignOffset(R(width), column.Alignment(), WorkText)),
                                R(CurrentY), WorkText);
                ++cellLines[i];
                cell.Done = true;
                continue;
            }

            ++cellLines[i];
            CellRect = firstLine;
            canvas.FillRect(CellRect);
            wrapColumnWidthPx_ = R(width);
            wrapAlignment_ = column.Alignment();
            const int firstChar = cell.NextChar;
            wrap_.Layout(WorkText, firstChar, cell.ResumeXOffsetPx, width);
            const std::vector<TCellWrap::TLine>& lines = wrap_.Lines();
            const bool paginates = column.Autoreturn().Pagination();
            int lineNumber = 0;
            bool stopped = false;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const TCellWrap::TLine& line = lines[k];
                if (k > 0) {
                    textY += LineHeight;
                    if (paginates && !cell.PaginationGivenUp && textY > pageBottomPx) {
                        if (continued && line.FirstChar == firstChar) {
                            // Not one character fits on a fresh page.
                            cell.PaginationGivenUp = true;
                        } else {
                            textY -= LineHeight;
                            cell.NextChar = line.FirstChar;
                            cell.ResumeXOffsetPx = line.StartXOffsetPx;
                            stopped = true;
                            break;
                        }
                    }
                    ++cellLines[i];
                    ++lineNumber;
                    CellRect = {R(left + colsLineHalfPx), R(rowTop + lineNumber * LineHeight),
                                R(left + width), R(rowTop + (lineNumber + 1) * LineHeight)};
                    canvas.FillRect(CellRect);
                }
                for (int j = line.FirstChar; j < line.EndChar;) {
                    const int len = (WorkText[j].isHighSurrogate() && j + 1 < line.EndChar) ? 2 : 1;
                    canvas.TextOut(R(left + wrap_.CharXOffsetPx(j)), R(textY),
                                   WorkText.mid(j, len));
                    j += len;
                }
            }
            if (stopped)
                passComplete = false;
            else
                cell.Done = true;
            rowBottom = std::max(rowBottom, textY);
        }

        // Shorter cells get their column's background down to the row's
        // last line (on a continued page, below the frame's top edge).
        int rowLines = 0;
        for (const int g : cellLines)
            rowLines = std::max(rowLines, g);
        for (int k = 0; k < columnCount; ++k) {
            const int g = cellLines[k];
            if (g >= rowLines)
                continue;
            canvas.SetBrushColor(columns[k].Color());
            int top = R(rowTop + g * LineHeight);
            if (passComplete && continued)
                top += Up(framePenWidth);
            CellRect = {R(ColLefts[k] + colsLineHalfPx), top, R(ColLefts[k] + ColWidths[k]),
                        R(rowTop + rowLines * LineHeight)};
            canvas.FillRect(CellRect);
        }
        canvas.SetBrushColor(clWhite);

        const double rowBottomEdge = rowBottom + LineHeight - rowspacePx / 2;
        CurrentY = rowTop;
        canvas.SetPen(detail.Frame().Pen());
        const auto sideEdge = [&](int x) {
            canvas.Polyline({x, R(rowTop)}, {x, R(rowBottomEdge)});
        };
        if (DrawsLeftEdge(frameShape))
            sideEdge(R(CurrentX));
        if (DrawsRightEdge(frameShape))
            sideEdge(BodyWidth + LeftMarginPx);
        canvas.SetPen(detail.ColsLine());
        for (int m = 1; m < cellCount; ++m)
            sideEdge(R(ColLefts[m]));
        CurrentY = rowBottomEdge;
        if (passComplete)
            return;

        // A cell stopped at the page bottom: close this page and carry the
        // row on at the top of the next.
        // The frame's top edge is drawn even under titles on every row: no
        // title block heads the row's continuation.
        std::fill(cellLines.begin(), cellLines.end(), 0);
        BreakDetailPage(TTopEdgeWithRowTitles::Drawn);
        continued = true;
    }
}
