/*
 * Forwards each drawing call to the page canvas set by SetTarget. It copies this canvas's font,
 * pen and brush colour onto that canvas first, so state set before or between pages carries over
 * to the page being drawn.
 */
#include "platform/printing/PrinterCanvas_p.h"

#include "platform/core/Exceptions.h"
#include "platform/graphics/Metafile.h"

TPrinterCanvas::TPrinterCanvas(int pixelsPerInch, std::shared_ptr<const TTextMetrics> metrics)
    : TCanvas(pixelsPerInch, std::move(metrics))
{
}

TCanvas& TPrinterCanvas::Target()
{
    if (!target_)
        throw EPrinterError(QStringLiteral("Cannot draw on the printer: it is not printing"));
    target_->SetFont(Font());
    target_->SetPen(Pen());
    target_->SetBrushColor(Brush().Color());
    return *target_;
}

void TPrinterCanvas::TextOut(int x, int y, const QString& text)
{
    Target().TextOut(x, y, text);
}

void TPrinterCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    Target().TextRect(rect, x, y, text);
}

void TPrinterCanvas::FillRect(const TRect& rect)
{
    Target().FillRect(rect);
}

void TPrinterCanvas::Polyline(TPoint a, TPoint b)
{
    Target().Polyline(a, b);
}

void TPrinterCanvas::Draw(int x, int y, const TMetafile& picture)
{
    // Called only for its check. The picture then plays back onto this canvas, so each recorded
    // step passes through the overrides above.
    Target();
    picture.PlayTo(*this, x, y);
}
