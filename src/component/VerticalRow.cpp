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
using composition_p::RoundPx;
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
        : composer_(composer), detail_(composer.Report().Detail()), shape_(detail_.Frame().Shape()),
          rowspacePx_(detail_.Rowspace() * composer.PixelsPerMmY),
          pageBottomPx_(composer.BodyHeight + composer.TopMarginPx),
          valueGapPx_(composer.PrinterPixelsToDrawingY(ValueGapPrinterPx)),
          rightGapPx_(composer.PrinterPixelsToDrawingY(RightGapPrinterPx)),
          wrapGapPx_(composer.PrinterPixelsToDrawingY(WrapGapPrinterPx))
    {
    }

    void Draw()
    {
        const TColumns& columns = composer_.Report().Columns();
        const std::vector<QString>& cells = composer_.Report().CurrentCells();
        // A gap of one row space before each record.
        composer_.CurrentY += rowspacePx_;
        rowBottom_ = composer_.CurrentY;
        const int count = std::min<int>(static_cast<int>(cells.size()), columns.Count());
        for (int i = 0; i < count; ++i)
            DrawCell(columns[i], cells[i]);
    }

private:
    // The canvas is fetched anew each time: a preview opens a new recording
    // canvas with every page.
    TCanvas& Canvas() { return composer_.DrawCanvas(); }

    void DrawCell(const TColumn& column, const QString& cell)
    {
        // A line is as tall as the taller of its title and value fonts, so
        // that a value font larger than the title's does not overlap the
        // next line.
        Canvas().SetFont(column.Font());
        const int valueHeightPx = Canvas().TextHeight(TitleSample);
        Canvas().SetFont(column.Title().Font());
        textHeightPx_ = std::max(Canvas().TextHeight(TitleSample), valueHeightPx);
        lineHeightPx_ = textHeightPx_ + rowspacePx_;

        if (LineOverflows()) {
            // The line moves whole to the next page. The page ends with the
            // frame's bottom edge under the last line drawn, where its side
            // edges end.
            composer_.CurrentY = rowBottom_;
            if (DrawsBottomEdge(shape_))
                composer_.DrawBodyWideRule(detail_.Frame().Pen());
            ChangePage();
        }

        Canvas().SetFont(column.Title().Font());
        const QString title = VerticalTitleText(column.Title().Text());
        const int titleX = composer_.LeftMarginPx +
                           composer_.AlignOffset(RoundPx(composer_.VerticalTitleWidth),
                                                 column.Title().Alignment(), title) +
                           5;
        Canvas().TextOut(titleX, RoundPx(rowBottom_), title + u':');

        DrawValue(column, cell);

        rowBottom_ += lineHeightPx_ - rowspacePx_ / 2;
        DrawSideEdges();
        composer_.CurrentY = rowBottom_;
    }

    void DrawValue(const TColumn& column, const QString& cell)
    {
        double xOffsetPx = composer_.VerticalTitleWidth + valueGapPx_;
        Canvas().SetFont(column.Font());
        const QString text = composition_p::DrawnCellText(cell);
        for (int j = 0; j < text.size();) {
            // A surrogate pair is one character.
            const int len =
                (text[j].isHighSurrogate() && j + 1 < text.size() && text[j + 1].isLowSurrogate())
                    ? 2
                    : 1;
            const QStringView ch = QStringView(text).mid(j, len);
            j += len;
            const int widthPx = Canvas().TextWidth(ch);
            if (xOffsetPx + widthPx + rightGapPx_ >= composer_.BodyWidth) {
                // Wrapped lines lie the text height plus a small gap apart
                // and start at the title column's edge.
                rowBottom_ += textHeightPx_ + wrapGapPx_;
                xOffsetPx = composer_.VerticalTitleWidth;
                if (LineOverflows()) {
                    DrawSideEdges();
                    composer_.CurrentY = rowBottom_;
                    if (DrawsBottomEdge(shape_))
                        composer_.DrawBodyWideRule(detail_.Frame().Pen());
                    composer_.DrawBodyWideRule(detail_.RowsLine());
                    ChangePage();
                    Canvas().SetFont(column.Font());
                }
            }
            Canvas().TextOut(RoundPx(composer_.LeftMarginPx + xOffsetPx), RoundPx(rowBottom_),
                             ch.toString());
            xOffsetPx += widthPx;
        }
    }

    // Whether the line starting at rowBottom_ ends below the page body and
    // moves to the next page. A line that would not fit on a fresh page
    // either stays and runs past the page bottom: moving it would only make
    // pages of one overflowing line each.
    bool LineOverflows() const
    {
        const double freshLineTopPx = composer_.PageContentTopPx + rowspacePx_ / 2;
        return rowBottom_ + lineHeightPx_ > pageBottomPx_ &&
               freshLineTopPx + lineHeightPx_ <= pageBottomPx_;
    }

    // The record goes on on a fresh page: page footer and header, the frame's
    // top edge, and the line half a row space below it. Neither the detail's
    // top gap nor column titles are repeated.
    void ChangePage()
    {
        composer_.ChangePage();
        if (DrawsTopEdge(shape_))
            composer_.DrawBodyWideRule(detail_.Frame().Pen());
        composer_.CurrentY += rowspacePx_ / 2;
        rowBottom_ = composer_.CurrentY;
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
        const int top =
            RoundPx(std::max(composer_.CurrentY - rowspacePx_, composer_.PageContentTopPx));
        const int bottom = RoundPx(rowBottom_);
        if (left)
            Canvas().Polyline({RoundPx(composer_.CurrentX), top},
                              {RoundPx(composer_.CurrentX), bottom});
        if (right) {
            const int x = composer_.BodyWidth + composer_.LeftMarginPx;
            Canvas().Polyline({x, top}, {x, bottom});
        }
    }

    TPageComposer& composer_;
    const TDetail& detail_;
    const TShape shape_;
    const double rowspacePx_;
    const double pageBottomPx_;
    const double valueGapPx_;
    const double rightGapPx_;
    const double wrapGapPx_;
    // The y of the line being written.
    double rowBottom_ = 0;
    // Height of the current line's text (title or value, the taller), and
    // of the line with its row space.
    int textHeightPx_ = 0;
    double lineHeightPx_ = 0;
};

} // namespace

void DrawVerticalRow(TPageComposer& composer)
{
    TVerticalRecord(composer).Draw();
}
