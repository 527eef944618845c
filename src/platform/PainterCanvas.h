#pragma once
// A canvas that draws with a QPainter on any paint device: page images,
// PDF pages, printer pages. Coordinates are the device's pixels (or the
// painter's user space when it paints onto a painter set up elsewhere).
// Text is antialiased, in the font's colour, placed by its top-left corner.
// Lines are not antialiased; a 1-pixel line (width 0 or 1) leaves out its
// end point, wider ones have round ends. psInsideFrame draws solid, psClear
// and pmNop nothing, pmBlack and pmWhite in black and white; the other pen
// modes draw as pmCopy. A brush of clNone fills nothing.
#include "platform/Canvas.h"

#include <memory>

class QColor;
class QPainter;
class QPaintDevice;
class TFontTable;

class TPainterCanvas final : public TCanvas
{
public:
    // Begins painting on device, at the device's logical resolution or at
    // pixelsPerInch when given. Check Active(): a device that cannot be
    // painted on (a printer that cannot be opened) leaves the canvas inactive.
    explicit TPainterCanvas(QPaintDevice& device, int pixelsPerInch = 0,
                            std::shared_ptr<const TTextMetrics> metrics = nullptr);
    // Draws through a painter begun elsewhere (its transform applies); the
    // painter must outlive the canvas. The canvas leaves the painter's pen,
    // brush and render hints as its last drawing needed them.
    TPainterCanvas(QPainter& painter, int pixelsPerInch,
                   std::shared_ptr<const TTextMetrics> metrics = nullptr);
    ~TPainterCanvas() override;

    bool Active() const;
    // Ends painting on a device the canvas began (finishes a PDF file);
    // drawing afterwards does nothing.
    void End();

    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const TRect& rect, int x, int y, const QString& text) override;
    void FillRect(const TRect& rect) override;
    void Polyline(TPoint a, TPoint b) override;
    void Draw(int x, int y, const TMetafile& picture) override;

private:
    TFontTable& ApplyFont();
    // Gives the painter a pen that draws text in the font's colour; returns the colour.
    QColor ApplyTextPen();

    struct TState;
    std::unique_ptr<TState> d_;
};
