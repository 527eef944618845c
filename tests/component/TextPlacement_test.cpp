#include "component/TextPlacement.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextMetrics.h"

#include <gtest/gtest.h>

namespace {

struct OffsetRow
{
    const char* name;
    int widthPx;
    int textWidthPx;
    TAlignment alignment;
    int offsetPx;
};

const OffsetRow offsetRows[] = {
    // Left alignment keeps a 5-pixel inner margin whatever the text.
    {"left", 100, 40, TAlignment::taLeftJustify, 5},
    {"left, text wider than cell", 100, 300, TAlignment::taLeftJustify, 5},
    // Right: 100 − 40 − 6.
    {"right", 100, 40, TAlignment::taRightJustify, 54},
    // Not clamped: 100 − 120 − 6.
    {"right, text wider than cell", 100, 120, TAlignment::taRightJustify, -26},
    // Centre: (100 − 40) / 2.
    {"centre", 100, 40, TAlignment::taCenter, 30},
    // 30.5 truncated.
    {"centre, odd difference", 101, 40, TAlignment::taCenter, 30},
    // −9.5 truncated toward zero, not floored to −10.
    {"centre, text wider than cell", 101, 120, TAlignment::taCenter, -9},
};

TEST(AlignOffset, FromWidths)
{
    for (const OffsetRow& row : offsetRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AlignOffset(row.widthPx, row.textWidthPx, row.alignment), row.offsetPx);
    }
}

// A canvas that only measures, with the deterministic test metrics.
class MeasuringCanvas final : public TCanvas
{
public:
    MeasuringCanvas() : TCanvas(96, std::make_shared<TTestTextMetrics>())
    {
        TFont font;
        font.SetHeight(-20); // wide characters 20 pixels, others 10
        SetFont(font);
    }
    void TextOut(int, int, const QString&) override {}
    void TextRect(const TRect&, int, int, const QString&) override {}
    void FillRect(const TRect&) override {}
    void Polyline(TPoint, TPoint) override {}
    void Draw(int, int, const TMetafile&) override {}
};

TEST(AlignOffset, MeasuresTheTextInTheCanvasFont)
{
    const MeasuringCanvas canvas;
    const QString forty = QStringLiteral("维修");                 // 2 × 20 pixels
    const QString hundredTwenty = QStringLiteral("维修企业名称"); // 6 × 20 pixels
    ASSERT_EQ(canvas.TextWidth(forty), 40);
    EXPECT_EQ(AlignOffset(canvas, 100, TAlignment::taLeftJustify, forty), 5);
    EXPECT_EQ(AlignOffset(canvas, 100, TAlignment::taRightJustify, forty), 54);
    EXPECT_EQ(AlignOffset(canvas, 101, TAlignment::taCenter, forty), 30);
    EXPECT_EQ(AlignOffset(canvas, 101, TAlignment::taCenter, hundredTwenty), -9);
    // 4 ASCII characters of 10 pixels are as wide as two Chinese ones.
    EXPECT_EQ(AlignOffset(canvas, 100, TAlignment::taRightJustify, QStringLiteral("abcd")), 54);
}

struct CopyRow
{
    const char* name;
    const char16_t* text;
    int first;
    int last;
    const char16_t* result;
};

const CopyRow copyRows[] = {
    // Eight bytes in the 8-bit code page, but four characters: the byte
    // length as last position means "to the end".
    {"Chinese, to the byte length", u"维修企业", 2, 8, u"修企业"},
    {"one character", u"维修企业", 3, 3, u"企"},
    {"whole text", u"ab维c", 1, 4, u"ab维c"},
    {"first below 1 starts at the first", u"维修企业", 0, 2, u"维修"},
    {"negative first", u"维修企业", -5, 1, u"维"},
    {"last before first", u"维修企业", 3, 2, u""},
    {"negative last", u"维修企业", 1, -1, u""},
    {"first beyond the end", u"维修企业", 5, 8, u""},
    {"empty text", u"", 1, 8, u""},
};

TEST(CopyChars, CountsCharactersNotBytes)
{
    for (const CopyRow& row : copyRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CopyChars(QString::fromUtf16(row.text), row.first, row.last),
                  QString::fromUtf16(row.result));
    }
}

} // namespace
