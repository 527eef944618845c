/*
 * Keeps a canvas's resolution, font and text metrics, and measures text by passing the current
 * font to those metrics.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/TextMetrics.h"

// font_ is built at the canvas's resolution, so fonts assigned later are converted to it.
TCanvas::TCanvas(int pixelsPerInch, std::shared_ptr<const TTextMetrics> metrics)
    : pixelsPerInch_(pixelsPerInch), metrics_(metrics ? std::move(metrics) : DefaultTextMetrics()),
      font_(pixelsPerInch)
{
}

TCanvas::~TCanvas() = default;

void TCanvas::SetFont(const TFont& font)
{
    font_.Assign(font);
}

int TCanvas::TextWidth(QStringView text) const
{
    return metrics_->TextWidth(font_, text);
}

int TCanvas::TextHeight(QStringView text) const
{
    return metrics_->TextHeight(font_, text);
}
