#include "platform/PainterCanvas.h"

#include "platform/FontCache_p.h"
#include "platform/Metafile.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <optional>

struct TPainterCanvas::TState
{
    std::optional<QPainter> owned;
    QPainter* painter = nullptr;
    // The font last given to the painter, and its measuring table.
    std::optional<TFont> appliedFont;
    TFontTable* table = nullptr;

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

// Draws text with its baseline at y. Where bold needs help, the glyphs
// that come from a face without bold get their outline stroked as well.
void DrawText(QPainter& painter, const TFontTable& table, QColor color, double x, double y,
              const QString& text)
{
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(color);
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
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(
        outline, QPen(color, table.BoldStrokePx(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

void TPainterCanvas::TextOut(int x, int y, const QString& text)
{
    if (!d_->Ready() || text.isEmpty())
        return;
    const TFontTable& table = ApplyFont();
    QPainter& p = *d_->painter;
    p.save();
    DrawText(p, table, ToQColor(Font().Color()), x, y + table.Ascent(), text);
    p.restore();
}

void TPainterCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    if (!d_->Ready())
        return;
    FillRect(rect);
    if (text.isEmpty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The font goes to the painter before save() so restore() keeps it.
    const TFontTable& table = ApplyFont();
    QPainter& p = *d_->painter;
    p.save();
    p.setClipRect(ToQRect(rect), Qt::IntersectClip);
    DrawText(p, table, ToQColor(Font().Color()), x, y + table.Ascent(), text);
    p.restore();
}

void TPainterCanvas::FillRect(const TRect& rect)
{
    if (!d_->Ready() || rect.Width() <= 0 || rect.Height() <= 0 || Brush().Color() == clNone)
        return;
    d_->painter->fillRect(ToQRect(rect), ToQColor(Brush().Color()));
}

void TPainterCanvas::Polyline(TPoint a, TPoint b)
{
    if (!d_->Ready())
        return;
    const std::optional<QPen> pen = ToQPen(Pen());
    if (!pen)
        return;
    QPainter& p = *d_->painter;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(*pen);
    p.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
}

void TPainterCanvas::Draw(int x, int y, const TMetafile& picture)
{
    picture.PlayTo(*this, x, y);
}
