#include "component/CellWrap.h"

TCellWrap::TCellWrap(TTextWidth textWidth, TLastLineOffset lastLineOffset)
    : textWidth_(std::move(textWidth)), lastLineOffset_(std::move(lastLineOffset))
{
}

void TCellWrap::Layout(QStringView text, int firstChar, double firstXOffsetPx, double columnWidthPx)
{
    const int n = static_cast<int>(text.size());
    lines_.clear();
    xOffsets_.assign(n, 0.0);
    lines_.push_back({firstChar, firstChar, firstXOffsetPx});
    double x = firstXOffsetPx;
    for (int j = firstChar; j < n;) {
        const int len = (text[j].isHighSurrogate() && j + 1 < n) ? 2 : 1;
        const int w = textWidth_(text.mid(j, len));
        if (x + w >= columnWidthPx) {
            // Only the line that takes all the rest of the text is aligned;
            // every other line starts at the fixed left inset.
            const QStringView rest = text.mid(j);
            x = textWidth_(rest) < columnWidthPx ? lastLineOffset_(rest) : LineStartPx;
            lines_.back().EndChar = j;
            lines_.push_back({j, j, x});
        }
        xOffsets_[j] = x;
        x += w;
        j += len;
        lines_.back().EndChar = j;
    }
}
