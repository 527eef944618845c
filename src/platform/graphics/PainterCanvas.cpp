#include "platform/graphics/PainterCanvas.h"

#include "platform/graphics/FontCache_p.h"
#include "platform/graphics/Metafile.h"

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
#include <variant>
#include <vector>

namespace {

enum class TTextPenBase
{
    Plain,
    Line
};

} // namespace

// A text to draw: where, in which font and colour, clipped or not.
struct TPainterCanvas::TTextJob
{
    const TFontTable* Table = nullptr;
    QColor Color;
    bool Decorated = false; // underlined or struck out
    QPointF Baseline;
    QString Text;
    std::optional<QRect> Clip;
    QRectF Bounds; // holds every pixel the text can touch
};

// A line to draw, in the pen it was given.
struct TPainterCanvas::TLineJob
{
    QPen Pen;
    QLine Line;
    QRectF Bounds; // holds every pixel the line can touch
};

struct TPainterCanvas::TFillJob
{
    QRect Rect;
    QBrush Brush;
};

namespace {
// The size of a device pixel in the painter's units; nullopt when the
// painter's transform rotates or shears.
std::optional<double> DevicePixel(const QPainter& painter);
} // namespace

// Painters that write a document (PDF, printers) write every change of pen,
// brush or hints into the page, and QPainter marks hints changed even when
// set to what they were: the canvas changes the painter's state only where
// the drawing needs a different one, and leaves it as it is afterwards.
struct TPainterCanvas::TState
{
    std::optional<QPainter> owned;
    QPainter* painter = nullptr;
    // The canvas font's measuring table, and the font it was made for.
    std::optional<TFont> tableFont;
    TFontTable* table = nullptr;
    // The table whose font the painter has.
    const TFontTable* painterTable = nullptr;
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
    // Fills, texts and lines not drawn yet (TDrawOrder::FillsFirst): the
    // fills go first, then the texts and lines in their order.
    TDrawOrder order = TDrawOrder::AsCalled;
    std::vector<TFillJob> fills;
    std::vector<std::variant<TTextJob, TLineJob>> marks;

    bool Ready() const { return painter && painter->isActive(); }
    bool Deferring() const
    {
        return (order == TDrawOrder::FillsFirst && !painter->paintEngine()->isExtended()) ||
               order == TDrawOrder::FillsFirstAtPageResolution;
    }
    // The pixel in which waiting texts and lines are judged to touch a fill.
    std::optional<double> TouchPixel() const
    {
        if (order == TDrawOrder::FillsFirstAtPageResolution)
            return 1.0;
        return DevicePixel(*painter);
    }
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
    // Widths are device pixels; 0 draws as 1.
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
    if (d_->Ready())
        Flush();
    if (d_->owned && d_->owned->isActive())
        d_->owned->end();
    d_->painter = nullptr;
}

void TPainterCanvas::SetDrawOrder(TDrawOrder order)
{
    if (d_->Ready())
        Flush();
    d_->order = order;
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

// Draws text from baseline on in the painter's pen. Where bold needs
// help, the glyphs that come from a face without bold get their outline
// stroked as well.
void DrawText(QPainter& painter, const TFontTable& table, QColor color, QPointF baseline,
              const QString& text)
{
    SetHint(painter, QPainter::TextAntialiasing, true);
    painter.drawText(baseline, text);
    if (table.BoldStrokePx() <= 0)
        return;
    // The same layout drawText made, to find each glyph and its face.
    QTextLayout layout(text, table.Font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin(baseline.x(), baseline.y() - line.ascent());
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

// The painter's user-space length of one device pixel; nullopt under
// rotation or shear.
std::optional<double> DevicePixel(const QPainter& painter)
{
    const QTransform transform = painter.combinedTransform();
    if (transform.type() > QTransform::TxScale)
        return std::nullopt;
    const double scale = std::min(std::abs(transform.m11()), std::abs(transform.m22()));
    if (!(scale > 0))
        return std::nullopt;
    return 1.0 / scale;
}

// Where the glyphs of text drawn from (x, y) as its top-left corner can
// touch pixels of pixel size (in the painter's units); nullopt where that
// is not known beforehand.
std::optional<QRectF> TextBounds(std::optional<double> pixel, TFontTable& table, const TFont& font,
                                 int x, int y, const QString& text)
{
    // Bold strokes, slanted and underlined glyphs reach past their outline boxes.
    if (font.Style() != 0)
        return std::nullopt;
    if (!pixel)
        return std::nullopt;
    const std::optional<QRectF> ink = table.InkBounds(text);
    if (!ink)
        return std::nullopt;
    if (ink->isEmpty())
        return QRectF();
    // Antialiasing and glyphs placed between pixels (or scaled to a size
    // whose metrics round differently) reach up to a pixel and a half further.
    const double margin = 2 * *pixel;
    return ink->translated(x, y).adjusted(-margin, -margin, margin, margin);
}

// Where a line from a to b in pen can touch pixels of pixel size (in the
// painter's units); nullopt where that is not known beforehand.
std::optional<QRectF> LineBounds(std::optional<double> pixel, const QPen& pen, QPoint a, QPoint b)
{
    if (!pixel)
        return std::nullopt;
    // A one-pixel line (the only cosmetic pen here) runs along pixel edges:
    // a renderer may draw it in the pixels on either side, and a PDF
    // hairline includes its end point's pixel; but it never reaches the
    // pixel after that, where the next row's background starts. Wider lines
    // reach half their width each way (round ends too), antialiased a pixel
    // further.
    const double reach = (pen.isCosmetic() ? 0.0 : pen.widthF() / 2) + *pixel;
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
        .adjusted(-reach, -reach, reach, reach);
}

// True when text drawn from (x, y) stays inside rect, so that clipping to
// rect would change nothing: most cell texts fit, and a clip costs a
// document page more than the text.
bool InkInside(const QPainter& painter, TFontTable& table, const TFont& font, const TRect& rect,
               int x, int y, const QString& text)
{
    const std::optional<QRectF> bounds = TextBounds(DevicePixel(painter), table, font, x, y, text);
    if (!bounds)
        return false;
    return bounds->isEmpty() || (bounds->left() >= rect.Left && bounds->right() <= rect.Right &&
                                 bounds->top() >= rect.Top && bounds->bottom() <= rect.Bottom);
}

bool IsDecorated(const TFont& font)
{
    return HasStyle(font.Style(), TFontStyle::fsUnderline) ||
           HasStyle(font.Style(), TFontStyle::fsStrikeOut);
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

TFontTable& TPainterCanvas::FontTable()
{
    if (!d_->tableFont || !(*d_->tableFont == Font()) ||
        d_->tableFont->PixelsPerInch() != Font().PixelsPerInch()) {
        d_->table = &FontTableFor(Font());
        d_->tableFont = Font();
    }
    return *d_->table;
}

void TPainterCanvas::ApplyTextPen(QColor color, bool decorated)
{
    QPainter& p = *d_->painter;
    // Glyphs take only the pen's colour, so any solid pen of that colour will
    // do (switching between the line pen and a text pen costs a document a
    // pen change each time). Underlines and strike-outs are drawn with the
    // pen itself: those get a pen of their own.
    const QPen& current = p.pen();
    if (!decorated && current.style() != Qt::NoPen && current.brush().style() == Qt::SolidPattern &&
        current.color() == color)
        return;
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
}

void TPainterCanvas::DrawTextJob(const TTextJob& job)
{
    QPainter& p = *d_->painter;
    // The painter gets a font only when it changed since the last text, and
    // before save() so that restore() keeps it.
    if (d_->painterTable != job.Table) {
        p.setFont(job.Table->Font());
        d_->painterTable = job.Table;
    }
    ApplyTextPen(job.Color, job.Decorated);
    if (!job.Clip) {
        DrawText(p, *job.Table, job.Color, job.Baseline, job.Text);
        return;
    }
    p.save();
    p.setClipRect(*job.Clip, Qt::IntersectClip);
    DrawText(p, *job.Table, job.Color, job.Baseline, job.Text);
    p.restore();
}

void TPainterCanvas::DrawLineJob(const TLineJob& job)
{
    QPainter& p = *d_->painter;
    SetHint(p, QPainter::Antialiasing, false);
    if (p.pen() != job.Pen) {
        DropFillBrush(p);
        p.setPen(job.Pen);
    }
    p.drawLine(job.Line);
}

void TPainterCanvas::DrawFill(const QRect& rect, const QBrush& brush)
{
    QPainter& p = *d_->painter;
    if (p.paintEngine()->isExtended()) {
        p.fillRect(rect, brush.color());
        return;
    }
    // QPainter::fillRect would give a document painter no pen and the brush
    // and then its own back, writing both twice per fill; they stay instead.
    if (p.pen().style() != Qt::NoPen)
        p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawRect(rect);
}

void TPainterCanvas::Flush()
{
    if (!d_->Ready())
        return;
    for (const TFillJob& fill : d_->fills)
        DrawFill(fill.Rect, fill.Brush);
    d_->fills.clear();
    for (const auto& mark : d_->marks) {
        if (const TTextJob* text = std::get_if<TTextJob>(&mark))
            DrawTextJob(*text);
        else
            DrawLineJob(std::get<TLineJob>(mark));
    }
    d_->marks.clear();
}

TPainterCanvas::TTextJob TPainterCanvas::TextJob(const TFontTable& table, int x, int y,
                                                 const QString& text) const
{
    return {&table,
            ToQColor(Font().Color()),
            IsDecorated(Font()),
            QPointF(x, y + table.Ascent()),
            text,
            std::nullopt,
            QRectF()};
}

void TPainterCanvas::AddText(TTextJob job)
{
    if (!d_->Deferring()) {
        DrawTextJob(job);
        return;
    }
    d_->marks.emplace_back(std::move(job));
    FlushIfCrowded();
}

void TPainterCanvas::AddLine(TLineJob job)
{
    if (!d_->Deferring()) {
        DrawLineJob(job);
        return;
    }
    const std::optional<QRectF> bounds =
        LineBounds(d_->TouchPixel(), job.Pen, job.Line.p1(), job.Line.p2());
    if (!bounds) {
        // A later fill may not go ahead of a line whose reach is unknown.
        Flush();
        DrawLineJob(job);
        return;
    }
    job.Bounds = *bounds;
    d_->marks.emplace_back(std::move(job));
    FlushIfCrowded();
}

void TPainterCanvas::FlushIfCrowded()
{
    constexpr std::size_t maxWaitingMarks = 256;
    if (d_->marks.size() >= maxWaitingMarks)
        Flush();
}

void TPainterCanvas::TextOut(int x, int y, const QString& text)
{
    if (!d_->Ready() || text.isEmpty())
        return;
    TFontTable& table = FontTable();
    TTextJob job = TextJob(table, x, y, text);
    if (d_->Deferring()) {
        const std::optional<QRectF> bounds =
            TextBounds(d_->TouchPixel(), table, Font(), x, y, text);
        if (!bounds) {
            // A later fill may not go ahead of a text whose reach is unknown.
            Flush();
            DrawTextJob(job);
            return;
        }
        job.Bounds = *bounds;
    }
    AddText(std::move(job));
}

void TPainterCanvas::TextRect(const TRect& rect, int x, int y, const QString& text)
{
    if (!d_->Ready())
        return;
    FillRect(rect);
    if (text.isEmpty() || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    TFontTable& table = FontTable();
    TTextJob job = TextJob(table, x, y, text);
    job.Bounds = ToQRect(rect);
    if (!InkInside(*d_->painter, table, Font(), rect, x, y, text))
        job.Clip = ToQRect(rect);
    AddText(std::move(job));
}

void TPainterCanvas::FillRect(const TRect& rect)
{
    if (!d_->Ready() || rect.Width() <= 0 || rect.Height() <= 0 || Brush().Color() == clNone)
        return;
    if (Brush().Color() != d_->fillColor) {
        d_->fillColor = Brush().Color();
        d_->fillBrush = QBrush(ToQColor(d_->fillColor));
    }
    const QRect area = ToQRect(rect);
    if (!d_->Deferring()) {
        DrawFill(area, d_->fillBrush);
        return;
    }
    // The fill goes ahead of the waiting texts and lines unless it would
    // cover one.
    const QRectF covered(area);
    for (const auto& mark : d_->marks) {
        const QRectF& bounds =
            std::visit([](const auto& job) -> const QRectF& { return job.Bounds; }, mark);
        if (bounds.intersects(covered)) {
            Flush();
            break;
        }
    }
    d_->fills.push_back({area, d_->fillBrush});
}

void TPainterCanvas::Polyline(TPoint a, TPoint b)
{
    if (!d_->Ready())
        return;
    if (!d_->linePenSource || !(*d_->linePenSource == Pen())) {
        d_->linePenSource = Pen();
        d_->linePen = ToQPen(Pen());
        // In a PDF a one-pixel line is a hairline: viewers draw it one screen
        // pixel wide at any zoom (1/600 inch would fade out or vanish on
        // screen), and a 600-dpi printer prints it one dot wide as before.
        if (d_->linePen && Pen().Width() <= 1 &&
            d_->painter->paintEngine()->type() == QPaintEngine::Pdf)
            d_->linePen->setWidth(0);
        ++d_->linePenGeneration;
    }
    if (!d_->linePen)
        return;
    AddLine({*d_->linePen, QLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y)), QRectF()});
}

void TPainterCanvas::Draw(int x, int y, const TMetafile& picture)
{
    picture.PlayTo(*this, x, y);
}
