#pragma once
// What page composition needs of a preview display while it composes: the
// page image and its frame, the page status texts and an immediate repaint.
// The preview window implements it; a headless one serves tests and tools.
#include <QString>

class TPreviewImage;
struct TControlBounds;

class TPreviewSurface
{
public:
    virtual ~TPreviewSurface() = default;

    // Scrolls the page area back to its top-left corner.
    virtual void ScrollToOrigin() = 0;
    // The page image (inside the panel).
    virtual TPreviewImage& Image() = 0;
    // The frame around the page image.
    virtual void SetPanelBounds(const TControlBounds& bounds) = 0;
    virtual void ShowPanel() = 0;
    // Status texts: the number of the page shown, and of the pages composed.
    virtual void SetCurrentPageText(const QString& text) = 0;
    virtual void SetPageCountText(const QString& text) = 0;
    // Repaints at once, processing no input, so progress shows while the
    // pages are being composed.
    virtual void Repaint() = 0;
};
