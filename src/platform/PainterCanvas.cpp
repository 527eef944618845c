#include "platform/PainterCanvas.h"

#include "platform/FontCache_p.h"
#include "platform/Metafile.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
enum class TTextPenBase
{
    Plain,
    Line
};
} // namespace

// Painters that write a document (PDF, printers) write every change of pen,
// brush or hints into the page, and QPainter marks hints changed even when
// set to what they were: the canvas changes the painter's state only where
// the drawing needs a different one, and leaves it as it is afterwards.
struct TPainterCanvas::TState
{
    std::optional<QPainter> owned;
    QPainter* painter = nullptr;
    // The font last given to the painter, and its measuring table.
    std::optional<TFont> appliedFont;
    TFontTable* table = nullptr;
    // The pen of lines, made from linePenSource; none for pens that draw nothing.
    std::optional<TPen> linePenSource;
    std::optional<QPen> linePen;
    int linePenGeneration = 0;
    // The brush of fills, made from fillColor.
    TColor fillColor = clNone;
    QBrush fillBrush;
    // The pen of text: the line pen in the text's colour, or a plain pen.
    QPen textPen;
    TTextPenBase textPenBase = TTextPenBase::Plain;
    int textPenLineGeneration = -1;

    bool Ready() const { return painter && painter->isActive(); }
};

namespace {

int DeviceResolution(const QPaintDevice& device, int pixelsPerInch)
{
    if (pixelsPerInch > 0)
        return pixelsPerInch;
    return device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
}

QRect ToQRect(const TRect& rect)
{
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

std::optional<QPen> ToQPen(const TPen& pen)
{
    if (pen.Style() == TPenStyle::psClear || pen.Mode() == TPenMode::pmNop)
        return std::nullopt;
    QColor color = ToQColor(pen.Color());
    if (pen.Mode() == TPenMode::pmBlack)
        color = Qt::black;
    else if (pen.Mode() == TPenMode::pmWhite)
        color = Qt::white;
    QPen result(color);
    // Widths are device pixels; 0 draws as 1 (a PDF hairline would vanish on
    // high-resolution printers).
    result.setWidth(pen.Width() > 1 ? pen.Width() : 1);
    result.setCosmetic(pen.Width() <= 1);
    // One-pixel lines stop short of their end point; wider ones get round
    // ends so the corners of frames close.
    result.setCapStyle(pen.Width() <= 1 ? Qt::FlatCap : Qt::RoundCap);
    switch (pen.Style()) {
    case TPenStyle::psDash:
        result.setStyle(Qt::DashLine);
        break;
    case TPenStyle::psDot:
        result.setStyle(Qt::DotLine);
        break;
    case TPenStyle::psDashDot:
        result.setStyle(Qt::DashDotLine);
        break;
    case TPenStyle::psDashDotDot:
        result.setStyle(Qt::DashDotDotLine);
        break;
    default:
        result.setStyle(Qt::SolidLine);
        break;
    }
    return result;
}

} // namespace

TPainterCanvas::TPainterCanvas(QPaintDevice& device, int pixelsPerInch,
                               std::shared_ptr<const TTextMetrics> metrics)
    : TCanvas(DeviceResolution(device, pixelsPerInch), std::move(metrics)),
      d_(std::make_unique<TState>())
{
    d_->owned.emplace();
    if (d_->owned->begin(&device))
        d_->painter = &*d_->owned;
}

TPainterCanvas::TPainterCanvas(QPainter& painter, int pixelsPerInch,
                               std::shared_ptr<const TTextMetrics> metrics)
    : TCanvas(pixelsPerInch, std::move(metrics)), d_(std::make_unique<TState>())
{
    d_->painter = &painter;
}

TPainterCanvas::~TPainterCanvas()
{
    End();
}

bool TPainterCanvas::Active() const
{
    return d_->Ready();
}

void TPainterCanvas::End()
{
    if (d_->owned && d_->owned->isActive())
        d_->owned->end();
    d_->painter = nullptr;
}

namespace {

bool IsBoldFace(const QRawFont& face)
{
    return QFontDatabase::weight(face.familyName(), face.styleName()) >= QFont::DemiBold;
}

void SetHint(QPainter& painter, QPainter::RenderHint hint, bool on)
{
    if (painter.testRenderHint(hint) != on)
        painter.setRenderHint(hint, on);
}

// Draws text with its baseline at y in the painter's pen. Where bold needs
// help, the glyphs that come from a face without bold get their outline
// stroked as well.
void DrawText(QPainter& painter, const TFontTable& table, QColor color, double x, double y,
              const QString& text)
{
    SetHint(painter, QPainter::TextAntialiasing, true);
    painter.drawText(QPointF(x, y), text);
    if (table.BoldStrokePx() <= 0)
        return;
    // The same layout drawText made, to find each glyph and its face.
    QTextLayout layout(text, table.Font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin(x, y - line.ascent());
    QPainterPath outline;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        if (IsBoldFace(face))
            continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outline.addPath(face.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
    }
    if (outline.isEmpty())
        return;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    SetHint(painter, QPainter::Antialiasing, true);
    painter.strokePath(
        outline, QPen(color, table.BoldStrokePx(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    SetHint(painter, QPainter::Antialiasing, antialiased);
}

// True when the glyphs of text drawn at (x, y) stay two device pixels or more
// inside rect, so that clipping to rect would change nothing: most cell
// texts fit, and a clip costs a document page more than the text.
bool InkInside(const QPainter& painter, TFontTable& table, const TFont& font, const TRect& rect,
               int x, int y, const QString& text)
{
    // Bold strokes, slanted and underlined glyphs reach past their outline boxes.
    if (font.Style() != 0)
        return false;
    const QTransform transform = painter.combinedTransform();
    if (transform.type() > QTransform::TxScale)
        return false;
    const double scale = std::min(std::abs(transform.m11()), std::abs(transform.m22()));
    if (!(scale > 0))
        return false;
    const std::optional<QRectF> ink = table.InkBounds(text);
    if (!ink)
        return false;
    if (ink->isEmpty())
        return true;
    // Antialiasing and glyphs placed between pixels (or scaled to a size
    // whose metrics round differently) reach up to a pixel and a half further.
    const double marginPx = 2.0 / scale;
    return x + ink->left() - marginPx >= rect.Left && x + ink->right() + marginPx <= rect.Right &&
           y + ink->top() - marginPx >= rect.Top && y + ink->bottom() + marginPx <= rect.Bottom;
}

// Text and lines do not use the brush. A document painter writes its brush
// again whenever the pen changes between none and one, so fills leave their
// brush only until the next pen.
void DropFillBrush(QPainter& painter)
{
    if (painter.brush().style() != Qt::NoBrush && !painter.paintEngine()->isExtended())
        painter.setBrush(Qt::NoBrush);
}

} // namespace

TFontTable& TPainterCanvas::ApplyFont()
{
    // The painter gets the canvas font only when it changed since the last text.
    if (!d_->appliedFont || !(*d_->appliedFont == Font()) ||
        d_->appliedFont->PixelsPerInch() != Font().PixelsPerInch()) {
        d_->table = &FontTableFor(Font());
        d_->painter->setFont(d_->table->Font());
        d_->appliedFont = Font();
    }
    return *d_->table;
}

QColor TPainterCanvas::ApplyTextPen()
{
    QPainter& p = *d_->painter;
    const QColor color = ToQColor(Font().Color());
    // Glyphs take only the pen's colour, so any solid pen of that colour will
    // do (switching between the line pen and a text pen costs a document a
    // pen change each time). Underlines and strike-outs are drawn with the
    // pen itself: those get a pen of their own.
    const TFontStyles decorations =
        TFontStyles(TFontStyle::fsUnderline) | TFontStyles(TFontStyle::fsStrikeOut);
    const bool decorated = (Font().Style() & decorations) != 0;
    const QPen& current = p.pen();
    if (!decorated && current.style() != Qt::NoPen && current.brush().style() == Qt::SolidPattern &&
        current.color() == color)
        return color;
    const TTextPenBase base = decorated || !d_->linePen ? TTextPenBase::Plain : TTextPenBase::Line;
    if (d_->textPenBase != base || d_->textPen.color() != color ||
        d_->textPenLineGeneration != d_->linePenGeneration) {
        d_->textPen = base == TTextPenBase::Line ? *d_->linePen : QPen();
        d_->textPen.setColor(color);
        d_->textPenBase = base;
        d_->textPenLineGeneration = d_->linePenGeneration;
    }
    DropFillBrush(p);
    p.setPen(d_->textPen);
    return color;
}

void TPainterCanvas::TextOut(int x, int y, const QString& text)
{
    if (!d_->Ready() || text.isEmpty())
        return;
    const TFontTable& table = ApplyFont();
    const QColor color = ApplyTextPen();
    DrawText(*d_->painter, table, color, x, y + table.Ascent(), text);
}

void TPainterCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    if (!d_->Ready())
        return;
    FillRect(rect);
    if (text.isEmpty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The font goes to the painter before save() so restore() keeps it.
    TFontTable& table = ApplyFont();
    const QColor color = ApplyTextPen();
    QPainter& p = *d_->painter;
    if (InkInside(p, table, Font(), rect, x, y, text)) {
        DrawText(p, table, color, x, y + table.Ascent(), text);
        return;
    }
    p.save();
    p.setClipRect(ToQRect(rect), Qt::IntersectClip);
    DrawText(p, table, color, x, y + table.Ascent(), text);
    p.restore();
}

void TPainterCanvas::FillRect(const TRect& rect)
{
    if (!d_->Ready() || rect.Width() <= 0 || rect.Height() <= 0 || Brush().Color() == clNone)
        return;
    QPainter& p = *d_->painter;
    if (Brush().Color() != d_->fillColor) {
        d_->fillColor = Brush().Color();
        d_->fillBrush = QBrush(ToQColor(d_->fillColor));
    }
    if (p.paintEngine()->isExtended()) {
        p.fillRect(ToQRect(rect), d_->fillBrush.color());
        return;
    }
    // QPainter::fillRect would give a document painter no pen and the brush
    // and then its own back, writing both twice per fill; they stay instead.
    if (p.pen().style() != Qt::NoPen)
        p.setPen(Qt::NoPen);
    p.setBrush(d_->fillBrush);
    p.drawRect(ToQRect(rect));
}

void TPainterCanvas::Polyline(TPoint a, TPoint b)
{
    if (!d_->Ready())
        return;
    if (!d_->linePenSource || !(*d_->linePenSource == Pen())) {
        d_->linePenSource = Pen();
        d_->linePen = ToQPen(Pen());
        ++d_->linePenGeneration;
    }
    if (!d_->linePen)
        return;
    QPainter& p = *d_->painter;
    SetHint(p, QPainter::Antialiasing, false);
    if (p.pen() != *d_->linePen) {
        DropFillBrush(p);
        p.setPen(*d_->linePen);
    }
    p.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
}

void TPainterCanvas::Draw(int x, int y, const TMetafile& picture)
{
    picture.PlayTo(*this, x, y);
}
