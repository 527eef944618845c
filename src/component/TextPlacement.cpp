/*
 * Computes where aligned text starts within a given width and cuts text by 1-based character
 * positions.
 */
#include "component/TextPlacement.h"

#include "platform/graphics/Canvas.h"
#include "platform/core/Conversions.h"

namespace {
// Inner margins in device pixels, whatever the device's resolution.
constexpr int LeftInsetPx = 5;
// The right inset is one pixel more than the left.
constexpr int RightInsetPx = 1 + 5;
} // namespace

// Example with width 100 and text 40: left gives 5, right 100 − 40 − 6 = 54, centre 30.
int AlignOffset(int widthPx, int textWidthPx, TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return LeftInsetPx;
    case TAlignment::taRightJustify:
        return widthPx - textWidthPx - RightInsetPx;
    case TAlignment::taCenter:
        // Width 100 and text 41 give 29.5, truncated to 29; a text 3 wider than the space gives
        // −1.5, truncated to −1.
        return static_cast<int>(Trunc((widthPx - textWidthPx) / 2.0));
    }
    // A value outside the three cases is placed as left-aligned.
    return LeftInsetPx;
}

int AlignOffset(const TCanvas& canvas, int widthPx, TAlignment alignment, QStringView text)
{
    // Left alignment does not depend on the text: no need to measure it.
    if (alignment == TAlignment::taLeftJustify)
        return LeftInsetPx;
    return AlignOffset(widthPx, canvas.TextWidth(text), alignment);
}

// Example: on "abcdef", (0, 3) gives "abc", (4, 99) gives "def" and (5, 2) gives "".
QString CopyChars(QStringView text, int first, int last)
{
    if (text.isEmpty())
        return QString();
    const int count = static_cast<int>(text.size());
    if (first < 1)
        first = 1;
    if (last < 0)
        last = 0;
    if (last > count)
        last = count;
    if (last < first)
        return QString();
    return text.mid(first - 1, last - first + 1).toString();
}
