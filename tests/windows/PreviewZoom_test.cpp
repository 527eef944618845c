// The zoom arithmetic on its own: the figures a user sees for each command.
#include "windows/PreviewZoom.h"

#include <gtest/gtest.h>

namespace {

// An A4 page at 96 pixels per inch (794 x 1123) in its frame at (5, 5).
const TControlBounds Page{1, 1, 794, 1123};
const TControlBounds Frame{5, 5, 796, 1125};

struct TZoomCase
{
    const char* Name;
    TZoomResult (*Zoom)(const TControlBounds&, const TControlBounds&, QSize);
    QSize Area;
    TControlBounds Image;
    TControlBounds Panel;
};

// Fit width on 640: 640 - 30 = 610 wide, 610 x 1123 / 794 = 862.75 -> 863
// high; frame 612 wide centred: (640 - 612) div 2 = 14. Fit height on 400:
// 390 high, 390 x 794 / 1123 = 275.74 -> 276 wide; (640 - 278) div 2 = 181.
// A frame wider than the area gets a negative left edge: (200 - 612) div 2.
// Actual size: the bitmap's size at left 1. The frame's top never moves.
const TZoomCase Cases[] = {
    {"FitWidth", ZoomFitWidth, {640, 400}, {1, 1, 610, 863}, {14, 5, 612, 865}},
    {"FitHeight", ZoomFitHeight, {640, 400}, {1, 1, 276, 390}, {181, 5, 278, 392}},
    {"FitHeightNarrowArea", ZoomFitHeight, {200, 1000}, {1, 1, 700, 990}, {-251, 5, 702, 992}},
    {"ActualSize", ZoomActualSize, {794, 1123}, {1, 1, 794, 1123}, {1, 5, 796, 1125}},
};

TEST(PreviewZoom, CommandsGiveTheDocumentedFigures)
{
    for (const TZoomCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        const TZoomResult zoom = c.Zoom(Page, Frame, c.Area);
        EXPECT_EQ(zoom.Image, c.Image);
        EXPECT_EQ(zoom.Panel, c.Panel);
    }
}

} // namespace
