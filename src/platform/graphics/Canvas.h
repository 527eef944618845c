#pragma once
// A drawing surface in device pixels: the printer's page, a page image,
// a PDF page, or the recording of a page picture.
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/core/Rect.h"

#include <QString>
#include <memory>

class TMetafile;
class TTextMetrics;

class TCanvas
{
public:
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Font, pen and brush of the next drawing. A font set here keeps its
    // point size: its Height is converted to this canvas's resolution.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    const TPen& Pen() const { return pen_; }
    void SetPen(const TPen& pen) { pen_ = pen; }
    const TBrush& Brush() const { return brush_; }
    void SetBrushColor(TColor color) { brush_.SetColor(color); }

    int PixelsPerInch() const { return pixelsPerInch_; }
    const TTextMetrics& Metrics() const { return *metrics_; }

    int TextWidth(QStringView text) const;
    int TextHeight(QStringView text) const;

    // The text with its top-left corner at (x, y) in the current font.
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Fills rect with the brush, then draws the text at (x, y) clipped to rect.
    virtual void TextRect(const TRect& rect, int x, int y, const QString& text) = 0;
    virtual void FillRect(const TRect& rect) = 0;
    // A straight line from a to b in the current pen (psClear draws nothing).
    virtual void Polyline(TPoint a, TPoint b) = 0;
    // Plays a recorded picture back with its top-left corner at (x, y).
    virtual void Draw(int x, int y, const TMetafile& picture) = 0;

protected:
    // A canvas of the given resolution; metrics nullptr = DefaultTextMetrics().
    explicit TCanvas(int pixelsPerInch, std::shared_ptr<const TTextMetrics> metrics = nullptr);

private:
    int pixelsPerInch_;
    std::shared_ptr<const TTextMetrics> metrics_;
    TFont font_;
    TPen pen_;
    TBrush brush_;
};
