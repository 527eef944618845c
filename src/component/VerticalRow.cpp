// A record in the vertical arrangement: one line per cell, the column's
// title and a colon right-, left- or centre-aligned in the title column, the
// value beside it, wrapped character by character at the body's right edge.
// A record may break between two of its lines and inside a value; the page
// it goes on to repeats no title.
#include "component/Column.h"
#include "component/Columns.h"
#include "component/Composition_p.h"
#include "component/Detail.h"
#include "component/PageComposer.h"
#include "component/VerticalTitleText.h"
#include "component/VorletReport.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

using composition_p::DrawsBottomEdge;
using composition_p::DrawsLeftEdge;
using composition_p::DrawsRightEdge;
using composition_p::DrawsTopEdge;
using composition_p::R;
using composition_p::TitleSample;

namespace {

// Gaps fixed in printer pixels: between the title column and the value, kept
// free at the body's right edge, and between the lines of a wrapped value.
constexpr double ValueGapPrinterPx = 20;
constexpr double RightGapPrinterPx = 4;
constexpr double WrapGapPrinterPx = 10;

class TVerticalRecord
{
public:
    explicit TVerticalRecord(TPageComposer& composer)
        : c_(composer), detail_(composer.Report().Detail()), shape_(detail_.Frame().Shape()),
          rowspacePx_(detail_.Rowspace() * composer.PixelsPerMmY),
          pageBottomPx_(composer.BodyHeight + composer.TopMarginPx),
          valueGapPx_(composer.PrinterPixelsToDrawingY(ValueGapPrinterPx)),
          rightGapPx_(composer.PrinterPixelsToDrawingY(RightGapPrinterPx)),
          wrapGapPx_(composer.PrinterPixelsToDrawingY(WrapGapPrinterPx))
    {
    }

    void Draw()
    {
        const TColumns& columns = c_.Report().Columns();
        const std::vector<QString>& cells = c_.Report().CurrentCells();
        // A gap of one row space before each record.
        c_.CurrentY += rowspacePx_;
        rowBottom_ = c_.CurrentY;
        const int count = std::min<int>(static_cast<int>(cells.size()), columns.Count());
        for (int i = 0; i < count; ++i)
            DrawCell(columns[i], cells[i]);
    }

private:
    // The canvas is fetched anew each time: a preview opens a new recording
    // canvas with every page.
    TCanvas& Canvas() { return c_.DrawCanvas(); }

    void DrawCell(const TColumn& column, const QString& cell)
    {
        // A line is as tall as the taller of its title and value fonts, so
        // that a value font larger than the title's does not overlap the
        // next line.
        Canvas().SetFont(column.Font());
        const int valueHeightPx = Canvas().TextHeight(TitleSample);
        Canvas().SetFont(column.Title().Font());
        textHeightPx_ = std::max(Canvas().TextHeight(TitleSample), valueHeightPx);
        c_.LineHeight = textHeightPx_ + rowspacePx_;

        if (LineOverflows()) {
            // The line moves whole to the next page. The page ends with the
            // frame's bottom edge under the last line drawn, where its side
            // edges end.
            c_.CurrentY = rowBottom_;
            if (DrawsBottomEdge(shape_))
                c_.DrawBodyWideRule(detail_.Frame().Pen());
            ChangePage();
        }

        Canvas().SetFont(column.Title().Font());
        c_.WorkText = VerticalTitleText(column.Title().Text());
        const int titleX =
            c_.LeftMarginPx +
            c_.AlignOffset(R(c_.VerticalTitleWidth), column.Title().Alignment(), c_.WorkText) + 5;
        Canvas().TextOut(titleX, R(rowBottom_), c_.WorkText + u':');

        DrawValue(column, cell);

        rowBottom_ += c_.LineHeight - rowspacePx_ / 2;
        DrawSideEdges();
        c_.CurrentY = rowBottom_;
    }

    void DrawValue(const TColumn& column, const QString& cell)
    {
        double xOffsetPx = c_.VerticalTitleWidth + valueGapPx_;
        Canvas().SetFont(column.Font());
        c_.WorkText = cell;
        // Read from the cell itself: the bands of a page change below reuse
        // WorkText.
        const QString& text = cell;
        for (int j = 0; j < text.size();) {
            // A surrogate pair is one character.
            const int len =
                (text[j].isHighSurrogate() && j + 1 < text.size() && text[j + 1].isLowSurrogate())
                    ? 2
                    : 1;
            const QStringView ch = QStringView(text).mid(j, len);
            j += len;
            const int widthPx = Canvas().TextWidth(ch);
            if (xOffsetPx + widthPx + rightGapPx_ >= c_.BodyWidth) {
                // Wrapped lines lie the text height plus a small gap apart
                // and start at the title column's edge.
                rowBottom_ += textHeightPx_ + wrapGapPx_;
                xOffsetPx = c_.VerticalTitleWidth;
                if (LineOverflows()) {
                    DrawSideEdges();
                    c_.CurrentY = rowBottom_;
                    if (DrawsBottomEdge(shape_))
                        c_.DrawBodyWideRule(detail_.Frame().Pen());
                    c_.DrawBodyWideRule(detail_.RowsLine());
                    ChangePage();
                    Canvas().SetFont(column.Font());
                }
            }
            Canvas().TextOut(R(c_.LeftMarginPx + xOffsetPx), R(rowBottom_), ch.toString());
            xOffsetPx += widthPx;
        }
    }

    // Whether the line starting at rowBottom_ ends below the page body and
    // moves to the next page. A line that would not fit on a fresh page
    // either stays and runs past the page bottom: moving it would only make
    // pages of one overflowing line each.
    bool LineOverflows() const
    {
        const double freshLineTopPx = c_.PageContentTopPx + rowspacePx_ / 2;
        return rowBottom_ + c_.LineHeight > pageBottomPx_ &&
               freshLineTopPx + c_.LineHeight <= pageBottomPx_;
    }

    // The record goes on on a fresh page: page footer and header, the frame's
    // top edge, and the line half a row space below it. Neither the detail's
    // top gap nor column titles are repeated.
    void ChangePage()
    {
        c_.ChangePage();
        if (DrawsTopEdge(shape_))
            c_.DrawBodyWideRule(detail_.Frame().Pen());
        c_.CurrentY += rowspacePx_ / 2;
        rowBottom_ = c_.CurrentY;
    }

    // The frame's side edges beside the lines from CurrentY down to
    // rowBottom_, reaching up into the row space above them but not above the
    // page headers (where a page the record went on to has its frame's top).
    void DrawSideEdges()
    {
        const bool left = DrawsLeftEdge(shape_);
        const bool right = DrawsRightEdge(shape_);
        if (!left && !right)
            return;
        Canvas().SetPen(detail_.Frame().Pen());
        const int top = R(std::max(c_.CurrentY - rowspacePx_, c_.PageContentTopPx));
        const int bottom = R(rowBottom_);
        if (left)
            Canvas().Polyline({R(c_.CurrentX), top}, {R(c_.CurrentX), bottom});
        if (right) {
            const int x = c_.BodyWidth + c_.LeftMarginPx;
            Canvas().Polyline({x, top}, {x, bottom});
        }
    }

    TPageComposer& c_;
    const TDetail& detail_;
    const TShape shape_;
    const double rowspacePx_;
    const double pageBottomPx_;
    const double valueGapPx_;
    const double rightGapPx_;
    const double wrapGapPx_;
    // The y of the line being written.
    double rowBottom_ = 0;
    // Height of the current line's text (title or value, the taller).
    int textHeightPx_ = 0;
};

} // namespace

void DrawVerticalRow(TPageComposer& composer)
{
    TVerticalRecord(composer).Draw();
}
