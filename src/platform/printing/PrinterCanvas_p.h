#pragma once
// The canvas a printer hands out: a stable object that measures at the
// printer's resolution at any time and passes drawing on to the canvas of
// the page being printed, raising EPrinterError when no job is running.
#include "platform/graphics/Canvas.h"

class TPrinterCanvas final : public TCanvas
{
public:
    TPrinterCanvas(int pixelsPerInch, std::shared_ptr<const TTextMetrics> metrics);

    // The page canvas during a job; nullptr outside one.
    void SetTarget(TCanvas* target) { target_ = target; }

    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const TRect& rect, int x, int y, const QString& text) override;
    void FillRect(const TRect& rect) override;
    void Polyline(TPoint a, TPoint b) override;
    void Draw(int x, int y, const TMetafile& picture) override;

private:
    // The target with this canvas's font, pen and brush.
    TCanvas& Target();

    TCanvas* target_ = nullptr;
};
