#pragma once
// Where the columns sit across the page body: each column gets the share of
// the body width that its relative width has of the sum of all widths.
#include <optional>
#include <span>
#include <vector>

struct TColumnGeometry
{
    std::vector<double> ColWidths; // pixels, unrounded
    std::vector<double> ColLefts;  // pixels, from the page's left edge
};

// The geometry of columns with the given relative widths on a body of
// bodyWidthPx starting at leftMarginPx. No columns, or relative widths whose
// sum is not positive, give no geometry (nothing to share the body by).
std::optional<TColumnGeometry> ComputeColumnGeometry(std::span<const int> relativeWidths,
                                                     int bodyWidthPx, int leftMarginPx);
