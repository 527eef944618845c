// Colour and charset names (files and dialogs write them) and the RGB each
// colour draws as.
#include "platform/core/Color.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

namespace {

// Pairs a name as it appears in files with the colour it reads as; the same entry serves both
// directions of the round trip.
struct TNamedColor
{
    const char* Name;
    TColor Value;
};

// Every name the files may hold, with the value it stands for.
const TNamedColor AllColors[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", SystemColor(0)},
    {"clBackground", SystemColor(1)},
    {"clActiveCaption", SystemColor(2)},
    {"clInactiveCaption", SystemColor(3)},
    {"clMenu", SystemColor(4)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clMenuText", SystemColor(7)},
    {"clWindowText", SystemColor(8)},
    {"clCaptionText", SystemColor(9)},
    {"clActiveBorder", SystemColor(10)},
    {"clInactiveBorder", SystemColor(11)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnShadow", SystemColor(16)},
    {"clGrayText", SystemColor(17)},
    {"clBtnText", SystemColor(18)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clBtnHighlight", SystemColor(20)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clInfoText", SystemColor(23)},
    {"clInfoBk", SystemColor(24)},
    {"clHotLight", SystemColor(26)},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuBar", SystemColor(30)},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
};

// Each entry must map the name to the value and the value back to the same name, so the table
// holds one name per value; names that share a value are tested separately.
TEST(ColorNames, EveryNameRoundTrips)
{
    for (const TNamedColor& c : AllColors) {
        SCOPED_TRACE(c.Name);
        // IdentToColor yields an optional, which is compared here against the plain value; a miss
        // shows up as nullopt.
        EXPECT_EQ(IdentToColor(QString::fromLatin1(c.Name)), c.Value);
        EXPECT_EQ(ColorToIdent(c.Value), QString::fromLatin1(c.Name));
    }
}

TEST(ColorNames, GrayAliasesReadButWriteTheirStandardName)
{
    // clLtGray and clDkGray share their values with clSilver and clGray.
    EXPECT_EQ(IdentToColor("clLtGray"), clSilver);
    EXPECT_EQ(IdentToColor("clDkGray"), clGray);
    // Writing goes by value, and both aliases share their value with a standard name, so the
    // standard name is what comes out.
    EXPECT_EQ(ColorToIdent(clLtGray), QString("clSilver"));
    EXPECT_EQ(ColorToIdent(clDkGray), QString("clGray"));
}

TEST(ColorNames, MatchRegardlessOfCaseAndRejectUnknown)
{
    // Matching ignores case, in the cl prefix as well as in the rest of the name.
    EXPECT_EQ(IdentToColor("CLRED"), clRed);
    EXPECT_EQ(IdentToColor("clbtnface"), clBtnFace);
    // A name that is not in the table yields no value rather than a default colour.
    EXPECT_EQ(IdentToColor("clOrange"), std::nullopt);
    EXPECT_EQ(IdentToColor(""), std::nullopt);
    // An RGB value that matches no entry has no identifier.
    EXPECT_EQ(ColorToIdent(RGBColor(1, 2, 3)), std::nullopt);
    // System colour 25 is not in the table above, so it has no name either.
    EXPECT_EQ(ColorToIdent(SystemColor(25)), std::nullopt);
}

TEST(ColorToQColor, DrawsTheExpectedRgb)
{
    struct TCase
    {
        const char* Name;
        TColor Value;
        QRgb Expected;
    };
    // Plain values are read byte by byte from the low end. clNavy 0x800000 puts 0x80 in the blue
    // byte and gives qRgb(0, 0, 128); clCream 0xF0FBFF gives red 0xFF, green 0xFB and blue 0xF0.
    const TCase cases[] = {
        // Plain values are 0x00BBGGRR.
        {"red", clRed, qRgb(255, 0, 0)},
        {"navy", clNavy, qRgb(0, 0, 128)},
        {"rgb helper", RGBColor(1, 2, 3), qRgb(1, 2, 3)},
        {"cream", clCream, qRgb(0xFF, 0xFB, 0xF0)},
        // System colours draw in the classic scheme.
        {"window text", clWindowText, qRgb(0, 0, 0)},
        {"window", clWindow, qRgb(255, 255, 255)},
        {"button face", clBtnFace, qRgb(0xF0, 0xF0, 0xF0)},
        {"active border", clActiveBorder, qRgb(0xB4, 0xB4, 0xB4)},
        {"menu highlight", clMenuHighlight, qRgb(0x33, 0x99, 0xFF)},
        {"highlight", clHighlight, qRgb(0x00, 0x78, 0xD7)},
        {"info background", clInfoBk, qRgb(0xFF, 0xFF, 0xE1)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // rgba() includes alpha and qRgb sets it to 255, so each case also requires the colour to
        // be opaque.
        EXPECT_EQ(ToQColor(c.Value).rgba(), c.Expected);
    }
}

TEST(ColorToQColor, NoneIsTransparent)
{
    // clNone draws fully transparent, while clDefault, which is also outside the plain range,
    // draws opaque.
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    EXPECT_EQ(ToQColor(clDefault).alpha(), 255);
}

TEST(CharsetNames, EveryCharsetRoundTrips)
{
    // Charset names paired with their numeric values; each value appears once, so writing a value
    // has only one name to choose from.
    const std::pair<const char*, int> charsets[] = {
        {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
        {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
        {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
        {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
        {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
        {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
        {"OEM_CHARSET", 255},
    };
    for (const auto& [name, value] : charsets) {
        SCOPED_TRACE(name);
        // Reading and writing must both agree with the pair for every listed charset.
        EXPECT_EQ(IdentToCharset(QString::fromLatin1(name)), value);
        EXPECT_EQ(CharsetToIdent(value), QString::fromLatin1(name));
    }
}

TEST(CharsetNames, AliasAndUnknown)
{
    // HANGUL_CHARSET is another spelling of 129; 129 is written HANGEUL_CHARSET.
    EXPECT_EQ(IdentToCharset("HANGUL_CHARSET"), 129);
    // Charset names, like colour names, match regardless of case.
    EXPECT_EQ(IdentToCharset("gb2312_charset"), 134);
    EXPECT_EQ(IdentToCharset("UTF8_CHARSET"), std::nullopt);
    // Numbers that are not listed, such as 3, have no name to write.
    EXPECT_EQ(CharsetToIdent(3), std::nullopt);
}

} // namespace
