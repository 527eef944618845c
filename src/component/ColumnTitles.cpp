// The column-title block: the group lines of the title array, then the row
// of each column's own title, with fills, frame and ruling lines.
#include "component/ColsTitle.h"
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Composition_p.h"
#include "component/PageComposer.h"
#include "component/TitleArray.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/core/Strings.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

using composition_p::DrawsBottomEdge;
using composition_p::DrawsLeftEdge;
using composition_p::DrawsRightEdge;
using composition_p::DrawsTopEdge;
using composition_p::PenHalfDown;
using composition_p::PenHalfUp;
using composition_p::RoundPx;
using composition_p::TitleSample;

namespace {

using TGroupLines = std::vector<std::vector<TColTitleArrayRec>>;

// One column-title block, drawn from the composer's drawing position down on
// the canvas of the current page. Columns are numbered from 1, as the title
// array numbers them.
class TColumnTitleBlock
{
public:
    TColumnTitleBlock(TPageComposer& composer, const TGroupLines& groupLines)
        : composer_(composer), colsTitle_(composer.Report().ColsTitle()),
          columns_(composer.Report().Columns()), groupLines_(groupLines),
          canvas_(composer.DrawCanvas()),
          columnCount_(std::min<int>(columns_.Count(), static_cast<int>(composer.ColLefts.size()))),
          padPx_(colsTitle_.Rowspace() / 2 * composer.PixelsPerMmY),
          framePen_(colsTitle_.Frame().Pen()), shape_(colsTitle_.Frame().Shape()),
          framePenWidth_(framePen_.Width()), rowsLineWidth_(colsTitle_.RowsLine().Width()),
          colsLineWidth_(colsTitle_.ColsLine().Width()), leftEdge_(RoundPx(composer.CurrentX)),
          rightEdge_(composer.BodyWidth + composer.LeftMarginPx)
    {
        canvas_.SetFont(colsTitle_.Font());
        groupLineHeightPx_ = static_cast<double>(
            Round(canvas_.TextHeight(TitleSample) + colsTitle_.Rowspace() * composer.PixelsPerMmY));
    }

    void Draw()
    {
        if (DrawsTopEdge(shape_))
            DrawHorizontalFrameEdge(composer_.CurrentY);
        for (int line = 0; line < colsTitle_.TitleArray().Count(); ++line)
            DrawGroupLine(line);
        DrawOwnTitleRow();
        if (DrawsBottomEdge(shape_))
            DrawHorizontalFrameEdge(composer_.CurrentY);
    }

private:
    double ColumnLeft(int column) const { return composer_.ColLefts[column - 1]; }
    double ColumnWidth(int column) const { return composer_.ColWidths[column - 1]; }

    // Fills stop short of the frame or column line on either side.
    int LeftInset(int column) const
    {
        return column == 1 ? PenHalfUp(framePenWidth_) : PenHalfUp(colsLineWidth_);
    }
    int RightInset(int column) const
    {
        return column == columnCount_ ? PenHalfDown(framePenWidth_) : PenHalfDown(colsLineWidth_);
    }

    // The frame's side edges beside a line of the block.
    void DrawFrameSides(double y, double heightPx)
    {
        canvas_.SetPen(framePen_);
        if (DrawsLeftEdge(shape_))
            canvas_.Polyline({leftEdge_, RoundPx(y)}, {leftEdge_, RoundPx(y + heightPx)});
        if (DrawsRightEdge(shape_))
            canvas_.Polyline({rightEdge_, RoundPx(y)}, {rightEdge_, RoundPx(y + heightPx)});
    }

    void DrawHorizontalFrameEdge(double y)
    {
        canvas_.SetPen(framePen_);
        canvas_.Polyline({leftEdge_, RoundPx(y)}, {rightEdge_, RoundPx(y)});
    }

    // One line of the title array: every column's title colour, each
    // group's caption centred over its columns with a rule under it, and the
    // column lines between groups. An empty line only leaves its height.
    void DrawGroupLine(int line)
    {
        const double y = composer_.CurrentY;
        canvas_.SetFont(colsTitle_.Font());
        if (colsTitle_.TitleArray()[line].isEmpty()) {
            composer_.CurrentY = y + groupLineHeightPx_;
            return;
        }
        DrawFrameSides(y, groupLineHeightPx_);
        const std::vector<TColTitleArrayRec> groups =
            PlaceableTitleGroups(groupLines_[line], columnCount_);
        FillGroupLine(y);
        for (const TColTitleArrayRec& group : groups)
            DrawGroupCaption(group, y, line == 0);
        DrawColumnLinesOutsideGroups(groups, y);
        composer_.CurrentY = y + groupLineHeightPx_;
    }

    void FillGroupLine(double y)
    {
        for (int j = 1; j <= columnCount_; ++j) {
            canvas_.SetBrushColor(columns_[j - 1].Title().Color());
            canvas_.FillRect({RoundPx(ColumnLeft(j) + LeftInset(j)),
                              RoundPx(y + PenHalfUp(rowsLineWidth_)),
                              RoundPx(ColumnLeft(j) + ColumnWidth(j) - RightInset(j)),
                              RoundPx(y + groupLineHeightPx_ + rowsLineWidth_)});
        }
    }

    // A group's caption on its first column's title colour, across the
    // whole-pixel sum of its columns' widths, and the rule under it. The
    // first line meets the frame's top edge, later ones a rows line.
    void DrawGroupCaption(const TColTitleArrayRec& group, double y, bool firstLine)
    {
        const int first = group.FirstColumn;
        const int last = group.LastColumn;
        double spanPx = 0;
        for (int m = first; m <= last; ++m)
            spanPx = static_cast<double>(Round(spanPx + ColumnWidth(m)));
        const double left = ColumnLeft(first);
        const int topInset = firstLine ? PenHalfUp(framePenWidth_) : PenHalfUp(rowsLineWidth_);
        const int rightInset =
            last == columnCount_ ? PenHalfUp(framePenWidth_) : PenHalfUp(colsLineWidth_);
        const TRect cell{RoundPx(left + LeftInset(first)), RoundPx(y + topInset),
                         RoundPx(left + spanPx - rightInset), RoundPx(y + groupLineHeightPx_)};
        canvas_.SetBrushColor(columns_[first - 1].Title().Color());
        canvas_.TextRect(cell,
                         RoundPx(left + composer_.AlignOffset(static_cast<int>(spanPx),
                                                              TAlignment::taCenter, group.Caption)),
                         RoundPx(y + padPx_), group.Caption);
        canvas_.SetPen(colsTitle_.RowsLine());
        canvas_.Polyline({RoundPx(left), RoundPx(y + groupLineHeightPx_)},
                         {RoundPx(left + spanPx), RoundPx(y + groupLineHeightPx_)});
    }

    // A column line would cross the caption of a group it lies inside.
    void DrawColumnLinesOutsideGroups(const std::vector<TColTitleArrayRec>& groups, double y)
    {
        canvas_.SetPen(colsTitle_.ColsLine());
        for (int j = 2; j <= columnCount_; ++j) {
            const bool insideGroup =
                std::any_of(groups.begin(), groups.end(), [j](const TColTitleArrayRec& group) {
                    return group.FirstColumn < j && j <= group.LastColumn;
                });
            if (!insideGroup)
                canvas_.Polyline({RoundPx(ColumnLeft(j)), RoundPx(y)},
                                 {RoundPx(ColumnLeft(j)), RoundPx(y + groupLineHeightPx_)});
        }
    }

    // The row of the columns' own titles: its frame sides and column lines,
    // then each column's title lines on its title colour.
    void DrawOwnTitleRow()
    {
        const double y = composer_.CurrentY;
        int rowHeightPx = 0;
        int maxLines = 0;
        MeasureOwnTitleRow(rowHeightPx, maxLines);
        DrawFrameSides(y, rowHeightPx);
        canvas_.SetPen(colsTitle_.ColsLine());
        for (int j = 2; j <= columnCount_; ++j)
            canvas_.Polyline({RoundPx(ColumnLeft(j)), RoundPx(y)},
                             {RoundPx(ColumnLeft(j)), RoundPx(y + rowHeightPx)});
        composer_.CurrentY = y + padPx_;
        const double firstLineY = composer_.CurrentY;
        for (int j = 1; j <= columnCount_; ++j)
            DrawOwnTitle(j, firstLineY, maxLines);
        composer_.CurrentY = firstLineY + rowHeightPx - padPx_;
    }

    // The height of the own-title row and the most lines a title has. A
    // column enlarges the row only when its lines do not fit the height
    // found so far; it then adds a bottom pad.
    void MeasureOwnTitleRow(int& rowHeightPx, int& maxLines)
    {
        for (int j = 1; j <= columnCount_; ++j) {
            const TTitle& title = columns_[j - 1].Title();
            const int lineCount = title.Text().Count();
            maxLines = std::max(maxLines, lineCount);
            canvas_.SetFont(title.Font());
            const int linesHeightPx =
                RoundPx((canvas_.TextHeight(TitleSample) + padPx_) * lineCount);
            if (linesHeightPx > rowHeightPx)
                rowHeightPx = RoundPx(linesHeightPx + padPx_);
        }
    }

    // One column's title, line by line down to the row's most lines: a
    // column with fewer lines only fills the rest with its colour.
    void DrawOwnTitle(int column, double firstLineY, int maxLines)
    {
        const TTitle& title = columns_[column - 1].Title();
        canvas_.SetFont(title.Font());
        const double lineHeightPx =
            static_cast<double>(Round(canvas_.TextHeight(TitleSample) + padPx_));
        const int columnWidthPx = RoundPx(ColumnWidth(column));
        // Below group lines the fill meets a rows line, else the frame's top
        // edge.
        const int topInset = colsTitle_.TitleArray().Count() > 0 ? PenHalfUp(rowsLineWidth_)
                                                                 : PenHalfUp(framePenWidth_);
        for (int i = 0; i < maxLines; ++i) {
            canvas_.SetBrushColor(title.Color());
            const TRect cell{RoundPx(ColumnLeft(column) + LeftInset(column)),
                             RoundPx(firstLineY + i * lineHeightPx + topInset - padPx_),
                             RoundPx(ColumnLeft(column) + ColumnWidth(column) - RightInset(column)),
                             RoundPx(firstLineY + (i + 1) * lineHeightPx)};
            const QString text = i < title.Text().Count() ? title.Text()[i] : QString();
            canvas_.TextRect(cell,
                             RoundPx(ColumnLeft(column) +
                                     composer_.AlignOffset(columnWidthPx, title.Alignment(), text)),
                             RoundPx(firstLineY + i * lineHeightPx), text);
        }
    }

    TPageComposer& composer_;
    const TColsTitle& colsTitle_;
    const TColumns& columns_;
    const TGroupLines& groupLines_;
    TCanvas& canvas_;
    const int columnCount_;
    // Half the title row space: the pad above and below title lines.
    const double padPx_;
    const TPen& framePen_;
    const TShape shape_;
    const int framePenWidth_;
    const int rowsLineWidth_;
    const int colsLineWidth_;
    const int leftEdge_;
    const int rightEdge_;
    // Height of a line of the title array, in whole pixels.
    double groupLineHeightPx_ = 0;
};

} // namespace

void TPageComposer::DrawColumnTitles()
{
    // Every line is read before anything is drawn, so a malformed number
    // ends the run with nothing of this block on the page.
    const TGroupLines groupLines = ParseTitleArray(report_.ColsTitle().TitleArray());
    TColumnTitleBlock(*this, groupLines).Draw();
}
