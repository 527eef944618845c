// Drawing with real pixels: fills, lines and text on an image, and pages
// rendered from their recordings.
#include "platform/FontMapping.h"
#include "platform/Metafile.h"
#include "platform/MetafileCanvas.h"
#include "platform/PageImage.h"
#include "platform/PainterCanvas.h"

#include <QImage>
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

} // namespace
