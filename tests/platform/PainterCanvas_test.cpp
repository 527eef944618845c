// Drawing with real pixels: fills, lines and text on an image, and pages
// rendered from their recordings.
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/PageImage.h"
#include "platform/graphics/PainterCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

QImage WhiteImage(int width = 100, int height = 100)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool IsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The smallest rectangle holding every dark pixel (empty when none).
QRect DarkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsDark(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(PainterCanvas, FillRectFillsExactlyItsPixels)
{
    QImage image = WhiteImage();
    {
        TPainterCanvas canvas(image);
        ASSERT_TRUE(canvas.Active());
        canvas.SetBrushColor(clRed);
        canvas.FillRect({10, 20, 30, 40});
    }
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    // Right and bottom are exclusive.
    EXPECT_EQ(image.pixel(10, 20), red);
    EXPECT_EQ(image.pixel(29, 39), red);
    EXPECT_EQ(image.pixel(30, 39), white);
    EXPECT_EQ(image.pixel(29, 40), white);
    EXPECT_EQ(image.pixel(9, 20), white);
    EXPECT_EQ(image.pixel(10, 19), white);
}

TEST(PainterCanvas, LinesFollowThePen)
{
    struct TCase
    {
        const char* Name;
        TPenStyle Style;
        int Width;
        int FirstDarkRow; // of the column x = 5, line at y = 50
        int LastDarkRow;
    };
    const TCase cases[] = {
        {"one pixel", TPenStyle::psSolid, 1, 50, 50},
        {"width 0 is one pixel", TPenStyle::psSolid, 0, 50, 50},
        {"inside frame is solid", TPenStyle::psInsideFrame, 1, 50, 50},
        {"three pixels centred", TPenStyle::psSolid, 3, 49, 51},
        {"clear draws nothing", TPenStyle::psClear, 1, -1, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image = WhiteImage();
        {
            TPainterCanvas canvas(image);
            TPen pen;
            pen.SetStyle(c.Style);
            pen.SetWidth(c.Width);
            pen.SetColor(clBlack);
            canvas.SetPen(pen);
            canvas.Polyline({0, 50}, {100, 50});
        }
        int first = -1, last = -1;
        for (int y = 0; y < 100; ++y) {
            if (IsDark(image.pixel(5, y))) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        EXPECT_EQ(first, c.FirstDarkRow);
        EXPECT_EQ(last, c.LastDarkRow);
    }
}

TEST(PainterCanvas, OnePixelLineStopsBeforeItsEndPoint)
{
    QImage image = WhiteImage();
    {
        TPainterCanvas canvas(image);
        canvas.Polyline({10, 10}, {20, 10});
    }
    EXPECT_TRUE(IsDark(image.pixel(10, 10)));
    EXPECT_TRUE(IsDark(image.pixel(19, 10)));
    EXPECT_FALSE(IsDark(image.pixel(20, 10)));
}

class PainterCanvasText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (CjkFallbackFamily().isEmpty())
            GTEST_SKIP() << "no Chinese font installed";
    }

    static TFont Song(int height)
    {
        TFont font(96);
        font.SetName("宋体");
        font.SetHeight(height);
        font.SetColor(clBlack);
        return font;
    }

    static QImage Text(const QString& text)
    {
        QImage image = WhiteImage(120, 60);
        TPainterCanvas canvas(image);
        canvas.SetFont(Song(-32));
        canvas.TextOut(10, 10, text);
        return image;
    }
};

TEST_F(PainterCanvasText, ChineseDrawsInsideItsBoxFromTheTopLeft)
{
    QImage image = WhiteImage(120, 60);
    int height = 0;
    {
        TPainterCanvas canvas(image);
        canvas.SetFont(Song(-32));
        height = canvas.TextHeight(u"中文");
        canvas.TextOut(10, 10, "中文");
    }
    const QRect ink = DarkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // Two 32-px ideographs from (10, 10): ink within 64 x TextHeight there.
    EXPECT_GE(ink.left(), 10);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LT(ink.right(), 10 + 64);
    EXPECT_LT(ink.bottom(), 10 + height);
    // Both characters have ink: each half of the box holds some.
    EXPECT_LT(ink.left(), 10 + 32);
    EXPECT_GE(ink.right(), 10 + 32);
}

TEST_F(PainterCanvasText, DifferentCharactersDrawDifferentGlyphs)
{
    // Missing glyphs would all draw as the same box.
    EXPECT_NE(Text("中"), Text("文"));
    EXPECT_NE(Text("宋"), Text("体"));
}

TEST_F(PainterCanvasText, TextRectFillsThenClipsTheText)
{
    QImage image = WhiteImage(120, 60);
    {
        TPainterCanvas canvas(image);
        canvas.SetFont(Song(-32));
        canvas.SetBrushColor(clYellow);
        // The text starts inside the cell and runs far beyond its right edge.
        canvas.TextRect({10, 10, 40, 50}, 12, 12, "中文中文");
    }
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(11, 48), qRgb(255, 255, 0));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 40; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), white) << x << "," << y;
    bool inked = false;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 40; ++x)
            inked = inked || IsDark(image.pixel(x, y));
    EXPECT_TRUE(inked);
}

// TextRect against the same text drawn straight with a QPainter, clipped to
// the rect: the two must match to the pixel, whether the text fits (and the
// canvas may leave the clip out) or runs over an edge (and is cut there).
TEST_F(PainterCanvasText, TextRectDrawsLikeTheTextClippedToItsRect)
{
    struct TCase
    {
        const char* Name;
        const char* FontName;
        int Height;
        TFontStyles Style;
        QString Text;
        TRect Rect;
        int X, Y;
        double Scale;
        bool Overflows; // the unclipped text has ink outside Rect
        // When above 0, Rect ends this far right of the text's measured end
        // (6: a right-aligned cell's inset).
        int RightGapPx = 0;
    };
    const TFontStyles italic = TFontStyles(TFontStyle::fsItalic);
    const TCase cases[] = {
        {"Chinese well inside",
         "宋体",
         -16,
         0,
         u"中文报表"_qs,
         {10, 10, 120, 40},
         20,
         16,
         1,
         false},
        {"kerned Latin inside",
         "Arial",
         -16,
         0,
         u"AVAWAY To."_qs,
         {10, 10, 150, 40},
         16,
         14,
         1,
         false},
        {"digits close to the right edge",
         "Arial",
         -16,
         0,
         u"1234.50"_qs,
         {10, 10, 0, 40},
         16,
         14,
         1,
         false,
         6},
        {"runs over the right edge",
         "Arial",
         -16,
         0,
         u"Quarterly"_qs,
         {10, 10, 50, 40},
         14,
         14,
         1,
         true},
        {"descenders below the bottom",
         "Arial",
         -16,
         0,
         u"gjpqy"_qs,
         {10, 10, 120, 28},
         14,
         12,
         1,
         true},
        {"starts left of the rect", "宋体", -16, 0, u"中文"_qs, {30, 10, 120, 40}, 22, 14, 1, true},
        {"ligature over the edge",
         "Times New Roman",
         -24,
         0,
         u"office"_qs,
         {10, 10, 58, 50},
         12,
         12,
         1,
         true},
        {"italic over the edge",
         "Arial",
         -24,
         italic,
         u"Wolf"_qs,
         {10, 10, 54, 50},
         12,
         12,
         1,
         true},
        {"scaled down, inside",
         "宋体",
         -60,
         0,
         u"合计 1,234"_qs,
         {20, 20, 500, 120},
         40,
         40,
         0.25,
         false},
        {"scaled down, over the edge",
         "Arial",
         -60,
         0,
         u"Overflowing"_qs,
         {20, 20, 200, 120},
         40,
         40,
         0.25,
         true},
        {"scaled up, inside", "Arial", -12, 0, u"Total 12"_qs, {4, 4, 70, 24}, 8, 8, 1.5, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFont font(96);
        font.SetName(QString::fromUtf8(c.FontName));
        font.SetHeight(c.Height);
        font.SetStyle(c.Style);
        font.SetColor(clNavy);
        QImage drawn = WhiteImage(200, 100);
        TRect cell = c.Rect;
        {
            QPainter painter(&drawn);
            painter.scale(c.Scale, c.Scale);
            TPainterCanvas canvas(painter, 96);
            canvas.SetFont(font);
            if (c.RightGapPx > 0)
                cell.Right = c.X + canvas.TextWidth(c.Text) + c.RightGapPx;
            canvas.SetBrushColor(clCream);
            canvas.TextRect(cell, c.X, c.Y, c.Text);
        }
        const QRect rect(QPoint(cell.Left, cell.Top), QPoint(cell.Right - 1, cell.Bottom - 1));
        const auto direct = [&](bool clip) {
            QImage image = WhiteImage(200, 100);
            QPainter painter(&image);
            painter.scale(c.Scale, c.Scale);
            painter.fillRect(rect, ToQColor(clCream));
            if (clip)
                painter.setClipRect(rect);
            const QFont qfont = ToQFont(font);
            painter.setFont(qfont);
            painter.setPen(ToQColor(clNavy));
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.drawText(QPointF(c.X, c.Y + QFontMetricsF(qfont).ascent()), c.Text);
            return image;
        };
        const QImage clipped = direct(true);
        EXPECT_EQ(direct(false) != clipped, c.Overflows);
        EXPECT_TRUE(drawn == clipped);
    }
}

TEST(PainterCanvas, RecordedPageRendersLikeDirectDrawing)
{
    auto scene = [](TCanvas& canvas) {
        canvas.SetBrushColor(clSkyBlue);
        canvas.FillRect({4, 4, 60, 30});
        TPen pen;
        pen.SetWidth(2);
        canvas.SetPen(pen);
        canvas.Polyline({0, 40}, {80, 40});
        TFont font(96);
        font.SetName("宋体");
        font.SetHeight(-16);
        canvas.SetFont(font);
        canvas.TextOut(6, 8, "报表");
    };
    QImage direct = WhiteImage(80, 50);
    {
        TPainterCanvas canvas(direct);
        scene(canvas);
    }
    TMetafile page;
    {
        TMetafileCanvas canvas(page, 96);
        scene(canvas);
    }
    page.SetSize(80, 50);
    const QImage played = RenderPageImage(page, 1.0).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(played, direct);
}

// A picture records drawing the way a document does, so a canvas on it may
// draw fills ahead of earlier texts and lines; played back at the size it
// was drawn, the picture must look as if drawn in call order.
QImage PlayPicture(const QPicture& picture, int width, int height, double scale = 1)
{
    QImage image = WhiteImage(width, height);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return image;
}

TPen OnePixelPen(TColor color, int width = 1)
{
    TPen pen;
    pen.SetColor(color);
    pen.SetWidth(width);
    return pen;
}

TEST(PainterCanvas, FillsFirstDrawsWhatOverlapsInCallOrder)
{
    // Fills over lines and lines over fills, crossing lines, texts after a
    // Flush(), each overlapping what came before.
    const auto scene = [](TCanvas& canvas, TPainterCanvas& painterCanvas) {
        canvas.SetPen(OnePixelPen(clRed));
        canvas.Polyline({0, 10}, {100, 10});
        canvas.SetBrushColor(clBlue);
        canvas.FillRect({20, 5, 40, 15});
        canvas.SetBrushColor(clGreen);
        canvas.FillRect({50, 20, 70, 40});
        canvas.SetPen(OnePixelPen(clBlack, 3));
        canvas.Polyline({60, 0}, {60, 100});
        canvas.SetPen(OnePixelPen(clRed));
        canvas.Polyline({0, 50}, {100, 50});
        canvas.SetPen(OnePixelPen(clBlue));
        canvas.Polyline({45, 0}, {45, 100});
        canvas.Polyline({0, 80}, {100, 80});
        painterCanvas.Flush();
        canvas.SetBrushColor(clYellow);
        canvas.FillRect({0, 78, 100, 90});
        canvas.SetPen(OnePixelPen(clBlack));
        canvas.Polyline({90, 0}, {90, 100});
    };
    QImage direct = WhiteImage();
    {
        TPainterCanvas canvas(direct);
        scene(canvas, canvas);
    }
    QPicture picture;
    {
        TPainterCanvas canvas(picture, 96);
        canvas.SetDrawOrder(TDrawOrder::FillsFirst);
        scene(canvas, canvas);
    }
    EXPECT_EQ(PlayPicture(picture, 100, 100), direct);
}

// Report rows: a one-pixel rule, then the next row's background starting a
// pixel below it. Shown at a fifth of the size, a rule and the background
// below it share screen pixels; the rule must stay on top.
TEST(PainterCanvas, FillsFirstKeepsRulesOverTheBackgroundsBelowThem)
{
    constexpr int rules = 10, rowHeightPx = 9;
    QPicture picture;
    {
        TPainterCanvas canvas(picture, 96);
        canvas.SetDrawOrder(TDrawOrder::FillsFirst);
        canvas.SetPen(OnePixelPen(clBlack));
        canvas.SetBrushColor(clCream);
        for (int i = 0; i < rules; ++i) {
            const int y = 5 + i * rowHeightPx;
            canvas.Polyline({0, y}, {100, y});
            canvas.FillRect({0, y + 1, 100, y + rowHeightPx});
        }
    }
    const QImage small = PlayPicture(picture, 20, 20, 0.2);
    for (int i = 0; i < rules; ++i) {
        SCOPED_TRACE(i);
        // The rule's pixel row, or the one beside it where it rounds the other way.
        const int row = (5 + i * rowHeightPx) / 5;
        bool dark = false;
        for (int y = std::max(row - 1, 0); y <= row + 1; ++y)
            dark = dark || IsDark(small.pixel(10, y));
        EXPECT_TRUE(dark);
    }
}

TEST(PageImage, ScaledImageHasScaledSizeAndContent)
{
    TMetafile page;
    {
        TMetafileCanvas canvas(page, 600);
        canvas.SetBrushColor(clBlack);
        canvas.FillRect({100, 200, 300, 400});
    }
    page.SetSize(1000, 1500);
    const QImage image = RenderPageImage(page, 0.1);
    ASSERT_EQ(image.size(), QSize(100, 150));
    // The fill covers (10, 20)-(30, 40) at one tenth.
    EXPECT_TRUE(IsDark(image.pixel(15, 30)));
    EXPECT_FALSE(IsDark(image.pixel(5, 30)));
    EXPECT_FALSE(IsDark(image.pixel(35, 30)));
    EXPECT_TRUE(RenderPageImage(TMetafile(), 1.0).isNull());
}

// A printed page (600 dots per inch) as a 150-dpi image: each row's rule
// and the next row's background, a dot below it, fall into one image pixel
// row, and the rule stays on top as on paper.
TEST(PageImage, PrintedPageImageKeepsRulesOverTheBackgroundsBelowThem)
{
    constexpr int rules = 10, rowHeightPx = 40;
    TMetafile page;
    {
        TMetafileCanvas canvas(page, 600);
        canvas.SetPen(OnePixelPen(clBlack));
        canvas.SetBrushColor(clCream);
        for (int i = 0; i < rules; ++i) {
            const int y = 20 + i * rowHeightPx;
            canvas.Polyline({0, y}, {400, y});
            canvas.FillRect({0, y + 1, 400, y + rowHeightPx});
        }
    }
    page.SetSize(400, 440);
    const QImage image = RenderPrintedPageImage(page, 150);
    ASSERT_EQ(image.size(), QSize(100, 110));
    EXPECT_EQ(image.dotsPerMeterX(), qRound(150 / 0.0254));
    for (int i = 0; i < rules; ++i) {
        SCOPED_TRACE(i);
        // The rule at 600 dpi row 20 + 40 i is image row 5 + 10 i.
        EXPECT_TRUE(IsDark(image.pixel(50, 5 + i * rowHeightPx / 4)));
    }
}

} // namespace
