#pragma once
// The page-break test of the row loop: a row that would end below the page
// body moves to the next page; a row ending exactly at the body's bottom
// edge stays.

inline bool RowOverflowsPage(double rowTopPx, double rowHeightPx, int bodyHeightPx, int topMarginPx)
{
    return rowTopPx + rowHeightPx > bodyHeightPx + topMarginPx;
}
