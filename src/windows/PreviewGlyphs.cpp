/*
 * Paints the preview window's button glyphs with QPainter rather than loading images. DrawGlyph
 * draws each glyph in a 16 x 16 logical box, several of them over the shared sheet outline.
 * PreviewGlyph renders a glyph into pixmaps at two device pixel ratios and gathers them into one
 * icon.
 */
#include "windows/PreviewGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Ink is used for outlines and Accent for fills in every glyph that does not pick its own colour.
const QColor Ink(40, 40, 40);
const QColor Accent(30, 90, 170);

// The path is filled in Accent without an outline, so the painter's current pen does not show.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, Accent);
}

// A sheet of paper, the background of the zoom glyphs.
void Sheet(QPainter& p)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    // The .5 offsets centre the 1-pixel outline on pixel centres.
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
}

// A sheet with the short name of a file kind on it (the export buttons).
void LabelledSheet(QPainter& p, const QString& label, const QColor& color)
{
    Sheet(p);
    QFont font = p.font();
    // A 6-pixel bold font keeps three letters inside the 12-pixel-wide text box on the sheet.
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(2, 4, 12, 8), Qt::AlignCenter, label);
}

void DrawGlyph(QPainter& p, TPreviewGlyph glyph)
{
    switch (glyph) {
    case TPreviewGlyph::FitHeight:
        Sheet(p);
        // Triangles pointing up and down at the sheet's top and bottom edges.
        Triangle(p, {8, 2}, {5, 6}, {11, 6});
        Triangle(p, {8, 14}, {5, 10}, {11, 10});
        break;
    case TPreviewGlyph::ActualSize: {
        Sheet(p);
        QFont font = p.font();
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Accent);
        p.drawText(QRectF(3, 2, 10, 12), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case TPreviewGlyph::FitWidth:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        // The sheet is laid on its side (13 x 9), with triangles pointing left and right.
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        Triangle(p, {2, 8}, {6, 5}, {6, 11});
        Triangle(p, {14, 8}, {10, 5}, {10, 11});
        break;
    case TPreviewGlyph::FirstPage:
        // A bar at the left edge before a left-pointing triangle; LastPage mirrors this.
        p.fillRect(QRectF(3, 3, 2, 10), Accent);
        Triangle(p, {5, 8}, {12, 3}, {12, 13});
        break;
    case TPreviewGlyph::PriorPage:
        Triangle(p, {4, 8}, {11, 3}, {11, 13});
        break;
    case TPreviewGlyph::NextPage:
        Triangle(p, {12, 8}, {5, 3}, {5, 13});
        break;
    case TPreviewGlyph::LastPage:
        Triangle(p, {11, 8}, {4, 3}, {4, 13});
        p.fillRect(QRectF(11, 3, 2, 10), Accent);
        break;
    case TPreviewGlyph::Print:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case TPreviewGlyph::Exit:
        p.setPen(QPen(QColor(180, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TPreviewGlyph::Find:
        // Antialiasing is turned on for this glyph only, for its circle and slanted handle; each
        // glyph gets a fresh painter.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case TPreviewGlyph::Save:
        p.setPen(QPen(Ink, 1));
        p.setBrush(Accent);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case TPreviewGlyph::Open:
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(235, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    case TPreviewGlyph::PrintLayout:
        Sheet(p);
        p.setPen(QPen(Accent, 1));
        // Five accent lines at y 4.5 through 12.5 across the sheet.
        for (int y = 4; y <= 12; y += 2)
            p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
        break;
    case TPreviewGlyph::Pdf:
        LabelledSheet(p, QStringLiteral("PDF"), QColor(180, 30, 30));
        break;
    case TPreviewGlyph::Xlsx:
        LabelledSheet(p, QStringLiteral("XLS"), QColor(30, 120, 50));
        break;
    case TPreviewGlyph::Csv:
        LabelledSheet(p, QStringLiteral("CSV"), QColor(30, 70, 160));
        break;
    }
}

} // namespace

QIcon PreviewGlyph(TPreviewGlyph glyph)
{
    QIcon icon;
    // Drawn at twice the size too, for screens of high pixel density.
    for (const qreal ratio : {1.0, 2.0}) {
        // At ratio 2 the pixmap is 32 x 32 device pixels but still 16 x 16 logical, so DrawGlyph's
        // coordinates need no scaling.
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // Filled transparent first, so only the glyph's strokes show.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        DrawGlyph(painter, glyph);
        // Painting is ended before the pixmap goes into the icon.
        painter.end();
        // The icon then offers both pixmaps and picks the one that matches the screen's pixel
        // ratio.
        icon.addPixmap(pixmap);
    }
    return icon;
}
