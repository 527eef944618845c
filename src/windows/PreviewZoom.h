#pragma once
// The zoom arithmetic of the preview window: where the page image and its
// one-pixel black frame go for each zoom command, from the image's current
// size and the visible area of the page pane. Sizes in screen pixels.
#include "component/PreviewImage.h"

#include <QSize>

struct TZoomResult
{
    TControlBounds Image; // inside the frame, at (1, 1)
    TControlBounds Panel; // the frame: the image plus one pixel all round
};

// Fit height: the image 10 pixels less than the visible height, its width
// from its current width-to-height ratio; the frame centred across.
TZoomResult ZoomFitHeight(const TControlBounds& image, const TControlBounds& panel,
                          QSize visibleArea);
// Fit width: the image 30 pixels less than the visible width, its height from
// its current ratio; the frame centred across.
TZoomResult ZoomFitWidth(const TControlBounds& image, const TControlBounds& panel,
                         QSize visibleArea);
// Actual size: the image at the size of its page bitmap, the frame at left 1.
TZoomResult ZoomActualSize(const TControlBounds& image, const TControlBounds& panel,
                           QSize pageBitmap);
// A free zoom step: the image width times factor (at least 16 pixels), its
// height from its current ratio; the frame centred across.
TZoomResult ZoomBy(const TControlBounds& image, const TControlBounds& panel, QSize visibleArea,
                   double factor);
