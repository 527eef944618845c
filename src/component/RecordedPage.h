#pragma once
// Painting a recorded preview page onto any painter: a window at its zoom
// and device pixel ratio, an image, a printer. The page is played back from
// its vector picture, so text and rules stay sharp at every scale.
class QPainter;
class TMetafile;
struct TRenderState;

// Paints picture with its top-left corner at the painter's origin, each
// recorded pixel drawn as scaleX × scaleY units of the painter's user space.
void PaintPicture(QPainter& painter, const TMetafile& picture, double scaleX, double scaleY);

// Paints page n (from 1) of the last preview run with its top-left corner at
// the painter's origin, scaled as PaintPicture does (a painter on a
// high-density device draws at its device pixel ratio). Returns false, painting nothing, when
// there is no page n.
bool PaintRecordedPage(const TRenderState& state, int n, QPainter& painter, double scaleX,
                       double scaleY);
