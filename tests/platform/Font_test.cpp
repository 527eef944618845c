// Font sizes across resolutions, and which installed family draws a font.
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

TEST(FontSize, HeightAndSizeAgreeAcrossResolutions)
{
    TFont screen(96);
    screen.SetHeight(-11);
    // 11 px × 72 / 96 = 8.25 pt, rounded to 8.
    EXPECT_EQ(screen.Size(), 8);

    TFont printer(600);
    printer.Assign(screen);
    // The point size is kept: 8 pt × 600 / 72 = 66.7 px, rounded to 67.
    EXPECT_EQ(printer.Height(), -67);
    EXPECT_EQ(printer.Size(), 8);

    screen.SetSize(12);
    // 12 pt × 96 / 72 = 16 px.
    EXPECT_EQ(screen.Height(), -16);
}

TEST(FontSize, ResolutionChangeKeepsPoints)
{
    TFont font(96);
    font.SetSize(10); // 13.33 px -> -13
    font.SetPixelsPerInch(600);
    // 10 pt at 600 ppi: 83.3 -> 83.
    EXPECT_EQ(font.Height(), -83);
    EXPECT_EQ(font.PixelHeight(), 83);
    // A new font is 8 points whatever its resolution.
    EXPECT_EQ(TFont(600).Height(), -67);
    EXPECT_EQ(TFont(96).Height(), -11);
}

TEST(FontMapping, WindowsNamesMapToInstalledFamilies)
{
    const QStringList installed{"WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "DejaVu Sans",
                                "DejaVu Serif",      "DejaVu Sans Mono",    "Liberation Sans"};
    struct TCase
    {
        const char* Name;
        const char* Expected;
    };
    const TCase cases[] = {
        {"宋体", "WenQuanYi Zen Hei"},
        {"SimSun", "WenQuanYi Zen Hei"},
        {"新宋体", "WenQuanYi Zen Hei"},
        {"黑体", "WenQuanYi Micro Hei"},
        {"SimHei", "WenQuanYi Micro Hei"},
        {"微软雅黑", "WenQuanYi Micro Hei"},
        {"Microsoft YaHei", "WenQuanYi Micro Hei"},
        {"隶书", "WenQuanYi Zen Hei"},
        {"华文中宋", "WenQuanYi Zen Hei"},
        {"楷体_GB2312", "WenQuanYi Zen Hei"},
        {"仿宋_GB2312", "WenQuanYi Zen Hei"},
        // An unknown name with Chinese in it is a Chinese font.
        {"方正舒体", "WenQuanYi Zen Hei"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"ms sans serif", "DejaVu Sans"},
        {"Arial", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Times New Roman", "DejaVu Serif"},
        {"Courier New", "DejaVu Sans Mono"},
        // Unknown names: the installed family itself, else the sans family.
        {"Liberation Sans", "Liberation Sans"},
        {"liberation sans", "Liberation Sans"},
        {"Wingdings", "DejaVu Sans"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MapFontFamily(QString::fromUtf8(c.Name), installed),
                  QString::fromUtf8(c.Expected));
    }
}

TEST(FontMapping, PrefersNotoSerifForSongAndFallsBackWhenMissing)
{
    const QStringList withNoto{"Noto Serif CJK SC", "WenQuanYi Zen Hei", "DejaVu Sans"};
    EXPECT_EQ(MapFontFamily("宋体", withNoto), "Noto Serif CJK SC");
    // Without Micro Hei the Hei fonts still get a Chinese family.
    EXPECT_EQ(MapFontFamily("黑体", withNoto), "WenQuanYi Zen Hei");
    EXPECT_EQ(CjkFallbackFamily(withNoto), "WenQuanYi Zen Hei");
    EXPECT_EQ(CjkFallbackFamily(QStringList{"DejaVu Sans"}), "");
}

TEST(FontMapping, QFontCarriesSizeStylesAndChineseFallback)
{
    TFont font(96);
    font.SetName("宋体");
    font.SetHeight(-16);
    font.SetStyle(TFontStyle::fsItalic | TFontStyle::fsUnderline);
    const QFont q = ToQFont(font);
    EXPECT_EQ(q.pixelSize(), 16);
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.bold());
    EXPECT_FALSE(q.strikeOut());
    if (CjkFallbackFamily().isEmpty())
        GTEST_SKIP() << "no Chinese font installed";
    EXPECT_TRUE(q.families().contains(CjkFallbackFamily()));

    TFont latin(96);
    latin.SetName("Arial");
    const QFont ql = ToQFont(latin);
    // The Latin family comes first, Chinese behind it.
    EXPECT_EQ(ql.families().value(0), MapFontFamily("Arial"));
    EXPECT_EQ(ql.families().value(1), CjkFallbackFamily());
}

TEST(FontMapping, BoldUsesABoldFaceOrStrokesTheRegularOne)
{
    struct TCase
    {
        const char* Name;
        int Height;
        bool QtBold;
        double StrokePx; // one 24th of the pixel size, where needed
    };
    const TCase cases[] = {
        // Families with a bold face use it; Chinese falling back from them
        // is thickened by Qt below 64 px and stroked from 64 px up.
        {"Arial", -16, true, 0},
        {"Arial", -72, true, 3},
        // Chinese families without a bold face are always stroked, so Qt
        // must not thicken them itself.
        {"宋体", -16, false, 16 / 24.0},
        {"黑体", -96, false, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Height));
        TFont font(96);
        font.SetName(QString::fromUtf8(c.Name));
        font.SetHeight(c.Height);
        font.SetStyle(TFontStyles(TFontStyle::fsBold));
        const QString family = MapFontFamily(font.Name());
        if (!c.QtBold && HasBoldFace(family))
            GTEST_SKIP() << family.toStdString() << " has a bold face here";
        if (c.QtBold && !HasBoldFace(family))
            GTEST_SKIP() << family.toStdString() << " has no bold face here";
        const TFontRendering rendering = ResolveFont(font);
        EXPECT_EQ(rendering.Font.bold(), c.QtBold);
        EXPECT_DOUBLE_EQ(rendering.BoldStrokePx, c.StrokePx);
    }
}

TEST(FontMapping, PositiveHeightIsTheCellHeight)
{
    TFont font(96);
    font.SetName("Arial");
    font.SetHeight(40);
    const QFontMetricsF metrics(ToQFont(font));
    // The em is scaled down so ascent + descent come to the asked 40 pixels.
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 40.0, 1.0);
    EXPECT_LT(ToQFont(font).pixelSize(), 40);
}

} // namespace
