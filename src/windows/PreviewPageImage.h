#pragma once
// The page image of the preview window: it keeps its own copy of the page
// picture, whose bitmap is one page at screen resolution, and shows it
// stretched to the control's size. The picture is painted from its vector
// operations at the displayed size and the screen's device pixel ratio, so
// it is sharp at every zoom; the result is kept until size or page change.
#include "component/PreviewImage.h"
#include "platform/graphics/Metafile.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <optional>

class TPreviewPageImage final : public QWidget, public TPreviewImage
{
    Q_OBJECT
public:
    explicit TPreviewPageImage(QWidget* parent = nullptr);

    TControlBounds Bounds() const override;
    void SetBounds(const TControlBounds& bounds) override;
    void ClearPicture() override;
    void Draw(int x, int y, const TMetafile& picture) override;

    // The size of the picture's bitmap: the control's size when the first
    // picture was drawn after ClearPicture; empty while there is none.
    QSize BitmapSize() const { return bitmapSize_; }
    bool HasPicture() const { return !bitmapSize_.isEmpty(); }
    // The picture shown, as drawn into the bitmap.
    const TMetafile& Picture() const { return picture_; }
    // Bitmap pixels per pixel of the picture: a page picture fills the
    // bitmap (1 for pages recorded at screen resolution; less for pages laid
    // out at the printer's).
    double PictureScale() const { return pictureScale_; }
    // Outlines a rectangle of the picture (a found text); nullopt removes it.
    void SetOutline(std::optional<QRect> pictureRect);
    std::optional<QRect> Outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The page at the displayed size and device pixel ratio.
    QPixmap RenderedPage() const;

    TMetafile picture_;
    QSize bitmapSize_;
    double pictureScale_ = 1;
    std::optional<QRect> outline_;
    mutable QPixmap rendered_;
};
