/*
 * Paints recorded preview pages through a QPainter: it scales the painter, plays the picture back
 * through a painter canvas at the picture's own resolution, then restores the painter's state.
 */
#include "component/RecordedPage.h"

#include "component/RenderState.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PainterCanvas.h"

#include <QPainter>

void PaintPicture(QPainter& painter, const TMetafile& picture, double scaleX, double scaleY)
{
    painter.save();
    painter.scale(scaleX, scaleY);
    {
        // The canvas is scoped to end before restore, while the painter still carries the scaling.
        TPainterCanvas canvas(painter, picture.PixelsPerInch());
        picture.PlayTo(canvas, 0, 0);
    }
    painter.restore();
}

bool PaintRecordedPage(const TRenderState& state, int n, QPainter& painter, double scaleX,
                       double scaleY)
{
    // Pages are numbered from 1; any number outside 1 to the page count paints nothing and returns
    // false.
    if (n < 1 || n > static_cast<int>(state.Pages.size()))
        return false;
    PaintPicture(painter, state.Pages[static_cast<std::size_t>(n - 1)], scaleX, scaleY);
    return true;
}
