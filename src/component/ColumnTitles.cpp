// The column-title block: the group lines of the title array, then the row
// of each column's own title, with fills, frame and ruling lines.
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Composition_p.h"
#include "component/PageComposer.h"
#include "component/TitleArray.h"
#include "component/VorletReport.h"
#include "platform/graphics/Canvas.h"
#include "platform/core/Conversions.h"
#include "platform/core/Strings.h"

#include <algorithm>

using composition_p::Down;
using composition_p::DrawsBottomEdge;
using composition_p::DrawsLeftEdge;
using composition_p::DrawsRightEdge;
using composition_p::DrawsTopEdge;
using composition_p::R;
using composition_p::TitleSample;
using composition_p::Up;

void TPageComposer::DrawColumnTitles()
{
    const TColsTitle& colsTitle = report_.ColsTitle();
    const TColumns& columns = report_.Columns();
    const int n = std::min<int>(columns.Count(), static_cast<int>(ColLefts.size()));
    // Every line is read before anything is drawn, so a malformed number
    // ends the run with nothing of this block on the page.
    const std::vector<std::vector<TColTitleArrayRec>> groupLines =
        ParseTitleArray(colsTitle.TitleArray());

    TCanvas& canvas = *drawCanvas_;
    const double padPx = colsTitle.Rowspace() / 2 * PixelsPerMmY;
    canvas.SetFont(colsTitle.Font());
    const double lineH = static_cast<double>(
        Round(canvas.TextHeight(TitleSample) + colsTitle.Rowspace() * PixelsPerMmY));
    const TPen& framePen = colsTitle.Frame().Pen();
    const TShape shape = colsTitle.Frame().Shape();
    const int fw = framePen.Width();
    const int rw = colsTitle.RowsLine().Width();
    const int cw = colsTitle.ColsLine().Width();
    const int leftEdge = R(CurrentX);
    const int rightEdge = BodyWidth + LeftMarginPx;
    // Fills stop short of the frame or column line on either side.
    const auto leftInset = [&](int j) { return j == 1 ? Up(fw) : Up(cw); };
    const auto rightInset = [&](int j) { return j == n ? Down(fw) : Down(cw); };
    const auto sideSegments = [&](double y, double h) {
        canvas.SetPen(framePen);
        if (DrawsLeftEdge(shape))
            canvas.Polyline({leftEdge, R(y)}, {leftEdge, R(y + h)});
        if (DrawsRightEdge(shape))
            canvas.Polyline({rightEdge, R(y)}, {rightEdge, R(y + h)});
    };
    const auto horizontalEdge = [&](double y) {
        canvas.SetPen(framePen);
        canvas.Polyline({leftEdge, R(y)}, {rightEdge, R(y)});
    };

    if (DrawsTopEdge(shape))
        horizontalEdge(CurrentY);

    const TStrings& titleArray = colsTitle.TitleArray();
    for (int li = 0; li < titleArray.Count(); ++li) {
        const double y = CurrentY;
        canvas.SetFont(colsTitle.Font());
        if (titleArray[li].isEmpty()) {
            CurrentY = y + lineH;
            continue;
        }
        sideSegments(y, lineH);
        const std::vector<TColTitleArrayRec> groups = PlaceableTitleGroups(groupLines[li], n);
        for (int j = 1; j <= n; ++j) {
            canvas.SetBrushColor(columns[j - 1].Title().Color());
            CellRect = {R(ColLefts[j - 1] + leftInset(j)), R(y + Up(rw)),
                        R(ColLefts[j - 1] + ColWidths[j - 1] - rightInset(j)), R(y + lineH + rw)};
            canvas.FillRect(CellRect);
        }
        for (const TColTitleArrayRec& g : groups) {
            const int f = g.FirstColumn;
            const int l = g.LastColumn;
            double spanPx = 0;
            for (int m = f; m <= l; ++m)
                spanPx = static_cast<double>(Round(spanPx + ColWidths[m - 1]));
            const double left = ColLefts[f - 1];
            CellRect = {R(left + (f == 1 ? Up(fw) : Up(cw))), R(y + (li == 0 ? Up(fw) : Up(rw))),
                        R(left + spanPx - (l == n ? Up(fw) : Up(cw))), R(y + lineH)};
            canvas.SetBrushColor(columns[f - 1].Title().Color());
            canvas.TextRect(
                CellRect,
                R(left + AlignOffset(static_cast<int>(spanPx), TAlignment::taCenter, g.Caption)),
                R(y + padPx), g.Caption);
            canvas.SetPen(colsTitle.RowsLine());
            canvas.Polyline({R(left), R(y + lineH)}, {R(left + spanPx), R(y + lineH)});
        }
        // A column line would cross the caption of a group it lies inside.
        canvas.SetPen(colsTitle.ColsLine());
        for (int j = 2; j <= n; ++j) {
            const bool insideGroup =
                std::any_of(groups.begin(), groups.end(), [j](const TColTitleArrayRec& g) {
                    return g.FirstColumn < j && j <= g.LastColumn;
                });
            if (!insideGroup)
                canvas.Polyline({R(ColLefts[j - 1]), R(y)}, {R(ColLefts[j - 1]), R(y + lineH)});
        }
        CurrentY = y + lineH;
    }

    // The row of the columns' own titles. A column enlarges it only when its
    // lines do not fit the height found so far; it then adds a bottom pad.
    const double y = CurrentY;
    int cellH = 0;
    int maxLines = 0;
    for (int j = 1; j <= n; ++j) {
        const TTitle& title = columns[j - 1].Title();
        const int k = title.Text().Count();
        maxLines = std::max(maxLines, k);
        canvas.SetFont(title.Font());
        const int h = R((canvas.TextHeight(TitleSample) + padPx) * k);
        if (h > cellH)
            cellH = R(h + padPx);
    }
    sideSegments(y, cellH);
    canvas.SetPen(colsTitle.ColsLine());
    for (int j = 2; j <= n; ++j)
        canvas.Polyline({R(ColLefts[j - 1]), R(y)}, {R(ColLefts[j - 1]), R(y + cellH)});
    CurrentY = y + padPx;
    const double y1 = CurrentY;
    // Below group lines the fill meets a rows line, else the frame's top edge.
    const int topInset = titleArray.Count() > 0 ? Up(rw) : Up(fw);
    for (int j = 1; j <= n; ++j) {
        const TTitle& title = columns[j - 1].Title();
        canvas.SetFont(title.Font());
        const double rowH = static_cast<double>(Round(canvas.TextHeight(TitleSample) + padPx));
        const int columnWidth = R(ColWidths[j - 1]);
        for (int i = 0; i < maxLines; ++i) {
            canvas.SetBrushColor(title.Color());
            CellRect = {R(ColLefts[j - 1] + leftInset(j)), R(y1 + i * rowH + topInset - padPx),
                        R(ColLefts[j - 1] + ColWidths[j - 1] - rightInset(j)),
                        R(y1 + (i + 1) * rowH)};
            // A column with fewer lines only fills the rest with its colour.
            const QString text = i < title.Text().Count() ? title.Text()[i] : QString();
            canvas.TextRect(CellRect,
                            R(ColLefts[j - 1] + AlignOffset(columnWidth, title.Alignment(), text)),
                            R(y1 + i * rowH), text);
        }
    }
    CurrentY = y1 + cellH - padPx;
    if (DrawsBottomEdge(shape))
        horizontalEdge(CurrentY);
}
