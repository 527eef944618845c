#pragma once
// What a rendering run leaves on its report: the counts that paging and
// PageCountQuery read, and the pages and scale of the last preview run that
// ShowPage plays back. A printer run changes the counts only.
#include "platform/graphics/Metafile.h"

#include <vector>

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
    // The recorded pages of the last preview run; entry n - 1 is page n.
    std::vector<TMetafile> Pages;
};
