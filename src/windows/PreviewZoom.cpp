/*
 * Computes where the preview's page image and its frame panel go for each zoom command. Each
 * public function scales a copy of the image bounds. All of them except actual size then call
 * CentredAcross, which centres the frame across the visible width through Framed. Actual size
 * calls Framed directly and pins the frame at left 1.
 */
#include "windows/PreviewZoom.h"

#include "platform/core/Conversions.h"

#include <algorithm>

namespace {

// The frame follows the image; only its left edge moves (its top stays).
TZoomResult Framed(TControlBounds image, TControlBounds panel, int panelLeft)
{
    // The frame is one pixel larger on every side, so a 300x400 image gets a 302x402 frame.
    panel.Width = image.Width + 2;
    panel.Height = image.Height + 2;
    panel.Left = panelLeft;
    return {image, panel};
}

// Integer division truncating toward zero: a frame wider than the visible
// area gets a negative left edge.
int Centred(int visibleWidth, int panelWidth)
{
    // Example: a visible width of 800 and a frame of 302 give 249; a visible width of 200 gives
    // -51.
    return (visibleWidth - panelWidth) / 2;
}

TZoomResult CentredAcross(const TControlBounds& image, const TControlBounds& panel,
                          int visibleWidth)
{
    return Framed(image, panel, Centred(visibleWidth, image.Width + 2));
}

} // namespace

TZoomResult ZoomFitHeight(const TControlBounds& image, const TControlBounds& panel,
                          QSize visibleArea)
{
    const double heightToWidth = double(image.Height) / image.Width;
    TControlBounds zoomed = image;
    zoomed.Height = visibleArea.height() - 10;
    // Example: a 600x800 image has a ratio of 1.333; a visible height of 610 gives a height of 600
    // and a width of 450.
    zoomed.Width = static_cast<int>(Round(zoomed.Height / heightToWidth));
    return CentredAcross(zoomed, panel, visibleArea.width());
}

TZoomResult ZoomFitWidth(const TControlBounds& image, const TControlBounds& panel,
                         QSize visibleArea)
{
    const double widthToHeight = double(image.Width) / image.Height;
    TControlBounds zoomed = image;
    // Example: a visible width of 830 gives a width of 800; with a 600x800 image (ratio 0.75) the
    // height is 800 / 0.75, rounded to 1067.
    zoomed.Width = visibleArea.width() - 30;
    zoomed.Height = static_cast<int>(Round(zoomed.Width / widthToHeight));
    return CentredAcross(zoomed, panel, visibleArea.width());
}

TZoomResult ZoomActualSize(const TControlBounds& image, const TControlBounds& panel,
                           QSize pageBitmap)
{
    TControlBounds zoomed = image;
    // Unlike the fit commands, the size comes from the page bitmap, not from the current image or
    // the visible area.
    zoomed.Width = pageBitmap.width();
    zoomed.Height = pageBitmap.height();
    return Framed(zoomed, panel, 1);
}

TZoomResult ZoomBy(const TControlBounds& image, const TControlBounds& panel, QSize visibleArea,
                   double factor)
{
    const double widthToHeight = double(image.Width) / image.Height;
    TControlBounds zoomed = image;
    // The ratio is taken before the clamp, so a clamped width still gets a matching height.
    // Example: a width of 20 at factor 0.5 gives 10, raised to 16.
    zoomed.Width = std::max(16, static_cast<int>(Round(image.Width * factor)));
    zoomed.Height = static_cast<int>(Round(zoomed.Width / widthToHeight));
    return CentredAcross(zoomed, panel, visibleArea.width());
}
