#pragma once
// Small pieces shared by the drawing steps of page composition: the sample
// characters of line heights, pixel rounding, pen halves and the edges a
// frame shape draws, the text a cell draws.
#include "component/Frame.h"
#include "platform/core/Conversions.h"

#include <QString>
#include <QStringView>

#include <algorithm>

namespace composition_p {

// The sample character of detail row line heights.
inline constexpr QStringView RowSample = u"五";
// The sample character of title line heights (column titles, and the
// title-value lines of the vertical arrangement).
inline constexpr QStringView TitleSample = u"无";

// A real coordinate as the canvas takes it: rounded, halves to even.
inline int RoundPx(double value)
{
    return static_cast<int>(Round(value));
}

// Half a pen width, rounded up and down: where a fill meets a line.
inline int PenHalfUp(int penWidth)
{
    return penWidth / 2 + penWidth % 2;
}

inline int PenHalfDown(int penWidth)
{
    return penWidth / 2;
}

inline bool DrawsTopEdge(TShape shape)
{
    return shape == TShape::FBox || shape == TShape::FTopLine;
}

inline bool DrawsBottomEdge(TShape shape)
{
    return shape == TShape::FBox || shape == TShape::FBottomLine;
}

inline bool DrawsLeftEdge(TShape shape)
{
    return shape == TShape::FBox || shape == TShape::FLeftLine;
}

inline bool DrawsRightEdge(TShape shape)
{
    return shape == TShape::FBox || shape == TShape::FRightLine;
}

// A cell's text as drawn: a tab and a line break (CR LF, CR or LF) are one
// space each, as a report file stores line breaks; a canvas would move a
// tab to a far stop and draw nothing for a line break.
inline QString DrawnCellText(const QString& cell)
{
    const auto special = [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n'; };
    if (std::none_of(cell.begin(), cell.end(), special))
        return cell;
    QString text;
    text.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell[i];
        text += special(c) ? QChar(u' ') : c;
        if (c == u'\r' && i + 1 < cell.size() && cell[i + 1] == u'\n')
            ++i;
    }
    return text;
}

} // namespace composition_p
