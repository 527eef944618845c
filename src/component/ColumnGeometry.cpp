/*
 * Splits the page body width among columns in proportion to their relative widths, setting each
 * column directly after the one before it, starting at the left margin.
 */
#include "component/ColumnGeometry.h"

std::optional<TColumnGeometry> ComputeColumnGeometry(std::span<const int> relativeWidths,
                                                     int bodyWidthPx, int leftMarginPx)
{
    long long sum = 0;
    for (const int w : relativeWidths)
        sum += w;
    if (relativeWidths.empty() || sum <= 0)
        return std::nullopt;

    TColumnGeometry g;
    g.ColWidths.reserve(relativeWidths.size());
    g.ColLefts.reserve(relativeWidths.size());
    // Example: widths 1 and 3 on a 400 px body at margin 20 give widths 100 and 300, and lefts 20
    // and 120.
    double left = leftMarginPx;
    for (const int w : relativeWidths) {
        // The share is taken first and then scaled, so equal widths get
        // exactly equal pixels.
        const double width = static_cast<double>(w) / static_cast<double>(sum) * bodyWidthPx;
        g.ColWidths.push_back(width);
        g.ColLefts.push_back(left);
        left += width;
    }
    return g;
}
