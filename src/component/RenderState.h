#pragma once
// What a rendering run leaves on its report: the counts that paging and
// PageCountQuery read, and the pages and scale of the last preview run that
// ShowPage plays back. A printer run changes the counts only.
#include "platform/graphics/Metafile.h"

#include <deque>

struct TRenderState
{
    // Row-store lines handled by the last run.
    int RecordCount = 0;
    // The page being composed (from 1); after a run, the number of pages.
    int PageCount = 0;
    // Printer pixels per screen pixel, horizontally and vertically, of the
    // last preview run.
    double PreviewScaleX = 1;
    double PreviewScaleY = 1;
    // Pixels per inch of the screen the last preview run was shown on (its
    // pages may be recorded at the printer's resolution).
    int ScreenPixelsPerInch = 96;
    // The recorded pages of the last preview run; entry n - 1 is page n. Each
    // knows its own size. A page keeps its address while later pages are
    // recorded, so a window can paint page 1 while the rest is composed.
    std::deque<TMetafile> Pages;
};
