#pragma once
// A canvas that draws with a QPainter on any paint device: page images,
// PDF pages, printer pages. Coordinates are the device's pixels (or the
// painter's user space when it paints onto a painter set up elsewhere).
// Text is antialiased, in the font's colour, placed by its top-left corner.
// Lines are not antialiased; a 1-pixel line (width 0 or 1) leaves out its
// end point, wider ones have round ends. psInsideFrame draws solid, psClear
// and pmNop nothing, pmBlack and pmWhite in black and white; the other pen
// modes draw as pmCopy. A brush of clNone fills nothing.
#include "platform/graphics/Canvas.h"

#include <memory>

class QBrush;
class QColor;
class QPainter;
class QPaintDevice;
class QRect;
class TFontTable;

enum class TDrawOrder
{
    // Everything is drawn when called.
    AsCalled,
    // On painters that write a document (PDF, printers): a fill is drawn
    // ahead of the earlier texts and lines it does not touch. Texts and
    // lines wait, in their order, until a fill touches one, a text or line
    // of unknown reach comes, or Flush() or End(). The page looks the same
    // at its resolution; the document changes pens far less often, and a
    // rule stays on top of the background that starts a pixel beside it
    // when a viewer draws both into the same coarser screen pixel.
    FillsFirst,
    // For recorded pages painted smaller than recorded, on any painter: as
    // FillsFirst, with touching judged in the recording's pixels rather than
    // the device's, so a rule the printer draws beside a background stays
    // on top of it where the smaller image puts both into one pixel.
    FillsFirstAtPageResolution
};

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
    // AsCalled unless set. Call Flush() before the device starts a new page.
    void SetDrawOrder(TDrawOrder order);
    // Draws what waits (see TDrawOrder::FillsFirst).
    void Flush();

    void TextOut(int x, int y, const QString& text) override;
    void TextRect(const TRect& rect, int x, int y, const QString& text) override;
    void FillRect(const TRect& rect) override;
    void Polyline(TPoint a, TPoint b) override;
    void Draw(int x, int y, const TMetafile& picture) override;

private:
    struct TTextJob;
    struct TLineJob;
    struct TFillJob;

    // The measuring table of the canvas font.
    TFontTable& FontTable();
    // Gives the painter a pen that draws text in color.
    void ApplyTextPen(QColor color, bool decorated);
    // The job of text drawn from (x, y) as its top-left corner in the
    // canvas font: unclipped, its Bounds not set yet.
    TTextJob TextJob(const TFontTable& table, int x, int y, const QString& text) const;
    void DrawTextJob(const TTextJob& job);
    void DrawLineJob(const TLineJob& job);
    void DrawFill(const QRect& rect, const QBrush& brush);
    // Draws job, or keeps it waiting.
    void AddText(TTextJob job);
    void AddLine(TLineJob job);
    // Draws what waits once too much does (each fill is checked against
    // everything waiting).
    void FlushIfCrowded();

    struct TState;
    std::unique_ptr<TState> d_;
};
