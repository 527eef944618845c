// Text measures: the deterministic test metrics exactly, the real fonts by
// their properties.
#include "platform/graphics/Font.h"
#include "platform/graphics/FontMapping.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

// Builds a font for the given pixels per inch with the given height; a negative height is measured
// by its absolute value, P.
TFont FontOfHeight(int height, int ppi = 96)
{
    TFont font(ppi);
    font.SetHeight(height);
    return font;
}

// With P = 12, each wide character measures 12 and each narrow one 6. For example "A中" is 6 + 12 =
// 18, and "\r\n" is two narrow characters, 12.
TEST(TestTextMetrics, WidthsByCharacterClass)
{
    const TTestTextMetrics metrics;
    const TFont font = FontOfHeight(-12); // P = 12: wide 12, narrow 6
    struct TCase
    {
        const char* Name;
        QString Text;
        int Width;
    };
    const TCase cases[] = {
        {"empty", "", 0},
        {"latin", "abc", 18},
        {"digits and space", "1 2", 18},
        {"ideographs", "中文", 24},
        {"mixed", "A中", 18},
        {"ideographic comma U+3001", QString(QChar(0x3001)), 12},
        {"full-width comma U+FF0C", QString(QChar(0xFF0C)), 12},
        {"full-width A U+FF21", QString(QChar(0xFF21)), 12},
        {"last full-width form U+FF60", QString(QChar(0xFF60)), 12},
        {"half-width katakana U+FF61", QString(QChar(0xFF61)), 6},
        {"full-width sign U+FFE5", QString(QChar(0xFFE5)), 12},
        {"after the signs U+FFE8", QString(QChar(0xFFE8)), 6},
        {"hangul syllable U+D55C", QString(QChar(0xD55C)), 12},
        {"hangul jamo U+1100", QString(QChar(0x1100)), 12},
        {"after the jamo U+1160", QString(QChar(0x1160)), 6},
        {"first CJK radical U+2E80", QString(QChar(0x2E80)), 12},
        {"before the radicals U+2E7F", QString(QChar(0x2E7F)), 6},
        {"last Yi U+A4CF", QString(QChar(0xA4CF)), 12},
        {"after Yi U+A4D0", QString(QChar(0xA4D0)), 6},
        {"compatibility ideograph U+F900", QString(QChar(0xF900)), 12},
        {"compatibility form U+FE30", QString(QChar(0xFE30)), 12},
        {"small form U+FE50", QString(QChar(0xFE50)), 6},
        // The cell separator and the diamond are not wide.
        {"cell separator U+2506", QString(QChar(0x2506)), 6},
        {"diamond U+25C6", QString(QChar(0x25C6)), 6},
        {"line break", "\r\n", 12},
        // A surrogate pair is one wide character; a lone half is narrow.
        {"supplementary ideograph", QString::fromUcs4(U"\U00020000"), 12},
        {"lone high surrogate", QString(QChar(0xD840)), 6},
    };
    // SCOPED_TRACE adds the case's name to any failure inside the loop, so a failing code point
    // can be found without counting cases.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(metrics.TextWidth(font, c.Text), c.Width);
    }
}

TEST(TestTextMetrics, NarrowIsHalfRoundedDownAndHeightIsP)
{
    const TTestTextMetrics metrics;
    // With P = 11, a wide character is 11 and a narrow one is 5. So "ab" is 10 and "中a" is 11 + 5
    // = 16, while the height is 11 for any text, including the empty one.
    const TFont odd = FontOfHeight(-11); // narrow 11 / 2 = 5
    EXPECT_EQ(metrics.TextWidth(odd, u"ab"), 10);
    EXPECT_EQ(metrics.TextWidth(odd, u"中a"), 16);
    EXPECT_EQ(metrics.TextHeight(odd, u""), 11);
    EXPECT_EQ(metrics.TextHeight(odd, u"中文 text"), 11);
    // A positive height counts by its absolute value too.
    EXPECT_EQ(metrics.TextHeight(FontOfHeight(14), u"x"), 14);
    // Style and name play no part.
    TFont bold = odd;
    // Adds bold to the default style rather than replacing the style, so only the added flag and
    // the name differ from odd.
    bold.SetStyle(TFont().Style() | TFontStyle::fsBold);
    bold.SetName("宋体");
    EXPECT_EQ(metrics.TextWidth(bold, u"中a"), 16);
}

TEST(TestTextMetrics, CanvasMeasuresAtItsOwnResolution)
{
    auto metrics = std::make_shared<const TTestTextMetrics>();
    TMetafile picture;
    // The canvas measures at 600 ppi: 8 pt × 600 / 72 = 66.7, which rounds to 67. A narrow
    // character is 67 / 2 rounded down, which is 33.
    TMetafileCanvas canvas(picture, 600, metrics);
    // -11 at 96 ppi is 8 pt, which is 67 px on a 600-ppi canvas.
    canvas.SetFont(FontOfHeight(-11, 96));
    EXPECT_EQ(canvas.TextWidth(u"中"), 67);
    EXPECT_EQ(canvas.TextWidth(u"a"), 33);
    EXPECT_EQ(canvas.TextHeight(u""), 67);
}

class RealTextMetricsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a Chinese fallback family the real metrics cannot measure ideographs at full
        // width, so every test in this fixture is skipped instead of failing.
        if (CjkFallbackFamily().isEmpty())
            GTEST_SKIP() << "no Chinese font installed";
    }
    // Initialised when the fixture is constructed, before SetUp runs, so the metrics are created
    // even for tests that are then skipped.
    std::shared_ptr<const TTextMetrics> metrics_ = RealTextMetrics();
};

TEST_F(RealTextMetricsTest, ChineseCharactersHaveTheirFullWidth)
{
    TFont font = FontOfHeight(-20);
    font.SetName("宋体");
    // The other checks in this test are made against this single measured width, not a fixed
    // number, so any CJK family in the accepted range passes.
    const int one = metrics_->TextWidth(font, u"中");
    // CJK families draw ideographs about one em wide.
    EXPECT_GE(one, 18);
    EXPECT_LE(one, 22);
    EXPECT_EQ(metrics_->TextWidth(font, u"文"), one);
    // Advances add up (the sum is rounded once).
    EXPECT_NEAR(metrics_->TextWidth(font, u"中文中文中文中文中文"), 10 * one, 5);
}

TEST_F(RealTextMetricsTest, WidthScalesWithSizeAndHeightIgnoresText)
{
    TFont small = FontOfHeight(-10);
    TFont large = FontOfHeight(-100);
    const QString text = "Report 报表 12345";
    const int w10 = metrics_->TextWidth(small, text);
    const int w100 = metrics_->TextWidth(large, text);
    EXPECT_GT(w10, 0);
    // Unhinted advances scale linearly (within the rounding of w10).
    EXPECT_NEAR(w100, 10 * w10, 10);
    EXPECT_EQ(metrics_->TextHeight(large, u""), metrics_->TextHeight(large, u"中文"));
    // The height does not depend on the text, and for a -100 font it is at least 100 px.
    EXPECT_GE(metrics_->TextHeight(large, u""), 100);
    EXPECT_EQ(metrics_->TextWidth(large, u""), 0);
}

TEST_F(RealTextMetricsTest, BoldIsNotNarrower)
{
    TFont regular = FontOfHeight(-40);
    TFont bold = regular;
    bold.SetStyle(TFontStyles(TFontStyle::fsBold));
    // Compares the same string in the same family, so only the bold style differs between the two
    // widths.
    EXPECT_GE(metrics_->TextWidth(bold, u"WWWW"), metrics_->TextWidth(regular, u"WWWW"));
}

} // namespace
