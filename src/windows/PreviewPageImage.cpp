#include "windows/PreviewPageImage.h"

#include "component/RecordedPage.h"
#include "platform/graphics/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

TPreviewPageImage::TPreviewPageImage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    // Until a picture is drawn the image is transparent: the black frame
    // behind it shows, as an empty image does.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TControlBounds TPreviewPageImage::Bounds() const
{
    return {x(), y(), width(), height()};
}

void TPreviewPageImage::SetBounds(const TControlBounds& bounds)
{
    setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TPreviewPageImage::ClearPicture()
{
    picture_ = TMetafile();
    bitmapSize_ = QSize();
    pictureScale_ = 1;
    outline_.reset();
    rendered_ = QPixmap();
    update();
}

void TPreviewPageImage::Draw(int x, int y, const TMetafile& picture)
{
    if (bitmapSize_.isEmpty())
        bitmapSize_ = size();
    // The copy goes through a recording canvas, so it is complete and stays
    // valid whatever happens to the report's pages; what was drawn before
    // stays beneath.
    TMetafile combined;
    {
        auto canvas = NewMetafileCanvas(combined, picture.PixelsPerInch());
        if (!picture_.IsEmpty())
            canvas->Draw(0, 0, picture_);
        canvas->Draw(x, y, picture);
    }
    pictureScale_ = picture.Width() > 0 ? double(bitmapSize_.width()) / picture.Width() : 1.0;
    combined.SetSize(picture.Width(), picture.Height());
    picture_ = std::move(combined);
    rendered_ = QPixmap();
    update();
}

void TPreviewPageImage::SetOutline(std::optional<QRect> pictureRect)
{
    outline_ = pictureRect;
    rendered_ = QPixmap();
    update();
}

QPixmap TPreviewPageImage::RenderedPage() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    if (!rendered_.isNull() && rendered_.size() == devicePixels &&
        rendered_.devicePixelRatio() == ratio)
        return rendered_;
    QPixmap page(devicePixels);
    page.setDevicePixelRatio(ratio);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The bitmap is stretched to the control: each bitmap pixel is drawn as
    // (width / bitmap width) × (height / bitmap height) screen pixels, and
    // each picture pixel as PictureScale() bitmap pixels.
    const double scaleX = double(width()) / bitmapSize_.width() * pictureScale_;
    const double scaleY = double(height()) / bitmapSize_.height() * pictureScale_;
    painter.setClipRect(rect());
    PaintPicture(painter, picture_, scaleX, scaleY);
    if (outline_) {
        const QRectF r(outline_->x() * scaleX, outline_->y() * scaleY, outline_->width() * scaleX,
                       outline_->height() * scaleY);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(230, 90, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(-2, -2, 2, 2));
    }
    painter.end();
    rendered_ = page;
    return rendered_;
}

void TPreviewPageImage::paintEvent(QPaintEvent* /*event*/)
{
    if (!HasPicture() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, RenderedPage());
}
