#pragma once
// The page image of a preview display: a control that shows one recorded
// page stretched to its own size.
class TMetafile;

// Position and size of a control in its parent, in screen pixels.
struct TControlBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TControlBounds&) const = default;
};

class TPreviewImage
{
public:
    virtual ~TPreviewImage() = default;

    virtual TControlBounds Bounds() const = 0;
    virtual void SetBounds(const TControlBounds& bounds) = 0;
    // Drops the picture shown; the next Draw starts from a blank bitmap of
    // the control's size at that moment.
    virtual void ClearPicture() = 0;
    // Plays picture back onto the image's bitmap with its top-left at (x, y).
    virtual void Draw(int x, int y, const TMetafile& picture) = 0;
};
