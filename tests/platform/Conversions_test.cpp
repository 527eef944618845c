// Number and text conversions: the general real format, picture formats,
// parsing, rounding and the GBK code page.
#include "platform/core/Conversions.h"
#include "platform/core/Exceptions.h"
#include "platform/streaming/Gbk.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FloatCase
{
    const char* name;
    double value;
    const char* expected;
};

TEST(ConversionsFloatToStr, GeneralFormatTable)
{
    const FloatCase cases[] = {
        // 0.30000000000000004 has 17 digits; at 15 it is 0.300000000000000.
        {"sum of tenths", 0.1 + 0.2, "0.3"},
        {"one third", 1.0 / 3, "0.333333333333333"},
        // The 16th digit 6 rounds the 15th up.
        {"two thirds", 2.0 / 3, "0.666666666666667"},
        {"integral", 150, "150"},
        {"negative half", -2.5, "-2.5"},
        {"zero", 0, "0"},
        {"negative zero has no sign", -0.0, "0"},
        {"fifteen digits stay fixed", 123456789012345, "123456789012345"},
        {"sixteen digits switch to exponent", 1234567890123456, "1.23456789012346E15"},
        {"exponent 14 is fixed", 1e14, "100000000000000"},
        {"exponent 15 is scientific", 1e15, "1E15"},
        // 999999999999999.875 rounds at 15 digits to 10^15.
        {"rounding carries into the exponent", 999999999999999.9, "1E15"},
        {"exponent -4 is fixed", 0.0001, "0.0001"},
        {"exponent -5 is scientific", 0.00001, "1E-5"},
        {"big", 1e20, "1E20"},
        {"small with fraction", 1.5e-7, "1.5E-7"},
        {"negative scientific", -2.5e-10, "-2.5E-10"},
        // 1234567890123.125 is exact; its 16th digit is an exact half, which
        // goes away from zero.
        {"exact half at the 16th digit", 1234567890123.125, "1234567890123.13"},
        {"largest double", 1.7976931348623157e308, "1.79769313486232E308"},
        // 4.9406564584124654e-324 at 15 digits.
        {"smallest subnormal", 5e-324, "4.94065645841247E-324"},
        {"not a number", kNaN, "NAN"},
        {"infinity", kInf, "INF"},
        {"negative infinity", -kInf, "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected));
    }
}

struct FormatCase
{
    const char* name;
    const char* format;
    double value;
    const char* expected;
};

TEST(ConversionsFormatFloat, PictureTable)
{
    const FormatCase cases[] = {
        // Literals keep their place; "0.00" forces two decimals.
        {"currency sign", "￥0.00", 1234.5, "￥1234.50"},
        {"grouping", "#,##0.00", 1234567.891, "1,234,567.89"},
        {"zero with forced digits", "0.00", 0, "0.00"},
        // '#' shows no insignificant zero, not even the units.
        {"zero with optional digit", "#", 0, ""},
        {"optional digits and point with zero", "#.##", 0, ""},
        // 1234.5 is an exact half: away from zero gives 1235.
        {"negative grouped half", "#,##0", -1234.5, "-1,235"},
        {"negative section shows magnitude", "0.00;(0.00)", -5, "(5.00)"},
        {"zero section", "0.0;-0.0;零", 0, "零"},
        {"forced integer digits", "000", 7, "007"},
        {"optional decimals", "0.###", 1.5, "1.5"},
        {"quoted literal", "'$'#,##0", 1000, "$1,000"},

        // Rounding: half away from zero on the exact binary value.
        {"half up to odd", "0", 2.5, "3"},
        {"negative half", "0", -2.5, "-3"},
        {"half to one", "0", 0.5, "1"},
        {"exact eighth", "0.00", 0.125, "0.13"},
        // 1.005 is stored as 1.00499999999999989...: below the half.
        {"binary below the half", "0.00", 1.005, "1.00"},
        // 12.345 is stored as 12.34500000000000064...: above the half.
        {"binary above the half", "0.00", 12.345, "12.35"},
        {"carry creates a group", "#,##0", 999.5, "1,000"},
        {"carry into the units", "0.0", 9.96, "10.0"},

        // Integer part.
        {"group below a thousand", "#,##0", 123, "123"},
        {"grouped zero keeps the forced digit", "#,##0", 0, "0"},
        {"forced digits are grouped too", "0,000", 5, "0,005"},
        {"comma position does not matter", "#,#", 1234567, "1,234,567"},
        {"excess digits go to the first placeholder", "a0b0c", 123, "a12b3c"},
        {"literal between placeholders", "00-00", 1234, "12-34"},
        {"literal between forced placeholders", "00-00", 5, "00-05"},
        // Without integer placeholders the integer digits stand at the point.
        {"no integer placeholder", ".00", 1.5, "1.50"},
        {"no integer placeholder below one", "#.##", 0.5, ".5"},
        // '#' ahead of '0' only ever forces from the first '0' on.
        {"optional then forced", "#0#", 5, "05"},

        // Fraction part.
        {"point vanishes without decimals", "0.##", 1, "1"},
        {"forced decimals stop at the last zero", "0.0#", 1, "1.0"},
        {"optional decimal between forced", "0.#0", 1.5, "1.50"},
        {"literal after dropped decimals", "0.##' kg'", 3, "3 kg"},
        {"second point is literal", "0.0.0", 1.25, "1.2.5"},
        {"comma in the fraction is dropped", "0.0,0", 1.25, "1.25"},

        // Signs and sections.
        {"minus goes in front of everything", "￥#,##0.00", -1234.5, "-￥1,234.50"},
        {"negative rounding to zero has no sign", "0.00", -0.001, "0.00"},
        {"negative grouped rounding to zero", "#,##0.00", -0.004, "0.00"},
        {"negative optional digit rounding to zero", "#", -0.4, ""},
        // A value that shows as zero takes the zero section ...
        {"rounds to zero takes zero section", "0.0;-0.0;零", -0.04, "零"},
        {"positive rounding to zero takes zero section", "0;-0;零", 0.4, "零"},
        // ... or, without one, the first section (no parentheses).
        {"rounds to zero without zero section", "0.00;(0.00)", -0.001, "0.00"},
        {"empty negative section uses the first", "0.00;;零", -5, "-5.00"},
        {"trailing semicolon", "0.00;", -5, "-5.00"},
        {"empty zero section uses the first", "0.00;(0.00);", 0, "0.00"},
        {"negative zero is zero", "0.0;-0.0;零", -0.0, "零"},
        // An empty first section means the general format.
        {"empty positive section", ";(0)", 5, "5"},
        {"negative section after empty first", ";(0)", -5, "(5)"},
        {"fourth section ignored", "0;(0);零;x", 0, "零"},
        {"semicolon inside quotes", "'a;b'0", 5, "a;b5"},
        {"double-quoted placeholder characters", "\"#0.\"0", 5, "#0.5"},
        {"unclosed quote runs to the end", "0' kg", 5, "5 kg"},

        // Other characters are plain literals.
        {"percent is not scaled", "0%", 50, "50%"},
        {"Chinese suffix", "0元", 12.5, "13元"},
        {"E without sign is literal", "0 E", 5, "5 E"},
        {"character outside the BMP", "𠀀0", 5, "𠀀5"},
        {"no placeholders at all", "零", 0, "零"},

        // Scientific: the integer placeholders fix the mantissa's integer
        // digits; the zeros after E+ the exponent's minimum digits.
        {"scientific", "0.00E+00", 12345, "1.23E+04"},
        {"scientific negative exponent", "0.00E+00", 0.00012345, "1.23E-04"},
        {"E- shows no plus", "0.00E-00", 12345, "1.23E04"},
        {"E- shows minus", "0.00E-00", 0.00012345, "1.23E-04"},
        {"lower-case e", "0.00e+0", 12345, "1.23e+4"},
        {"scientific zero", "0.00E+00", 0, "0.00E+00"},
        // A number keeps at least one mantissa digit.
        {"scientific zero of optional digits", "#.##E+00", 0, "0E+00"},
        {"scientific zero of one optional digit", "#E+0", 0, "0E+0"},
        // The exponent takes at most four digits; further zeros ask for nothing.
        {"five exponent zeros", "0.0E+00000", 1, "1.0E+0000"},
        {"six exponent zeros, a wide exponent", "0E+000000", 1e300, "1E+0300"},
        // 12345 to four digits: the exact half 1234|5 rounds up.
        {"two integer digits", "00.00E+00", 12345, "12.35E+03"},
        {"mantissa carry", "0.0E+0", 99.96, "1.0E+2"},
        {"optional mantissa decimals", "0.###E+00", 1500, "1.5E+03"},
        {"exponent wider than asked", "0E+0", 1e300, "1E+300"},
        {"negative scientific", "0.00E+00", -12345, "-1.23E+04"},
        // 9.995 is stored as 9.99499999...: below the half.
        {"scientific binary below the half", "0.00E+00", 9.995, "9.99E+00"},
        {"mantissa below one", ".00E+00", 12345, ".12E+05"},
        {"no grouping in scientific", "#,##0.0E+0", 12345, "1234.5E+1"},
        {"literal after the exponent", "0.0E+00' m'", 1500, "1.5E+03 m"},

        // Very large numbers and special values.
        {"large grouped", "#,##0", 1e17, "100,000,000,000,000,000"},
        {"too large falls back to the general format", "0.00", 1e18, "1E18"},
        {"too large negative", "#,##0", -2.5e20, "-2.5E20"},
        {"large scientific keeps the picture", "0.0E+0", 2.5e20, "2.5E+20"},
        {"tiny", "0.00", 1e-300, "0.00"},
        {"empty format is the general format", "", 1.5, "1.5"},
        {"not a number", "0.00", kNaN, "NAN"},
        {"infinity", "0.00", kInf, "INF"},
        {"negative infinity", "0.00;(0.00)", -kInf, "-INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
    }
}

struct ParseCase
{
    const char* text;
    double expected;
};

TEST(ConversionsStrToFloat, AcceptsDecimalNumbers)
{
    const ParseCase cases[] = {
        {"1.5", 1.5},
        {" 1.5 ", 1.5},
        {"\t7\t", 7},
        {"-2", -2},
        {"+3", 3},
        {"1.", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"1E-3", 0.001},
        {"1.5e+2", 150},
        {"0", 0},
        {"00012.50", 12.5},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        // Beneath the smallest double: zero rather than an error.
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(ConversionsStrToFloat, RejectsEverythingElse)
{
    const char* const cases[] = {
        "",  " ",     "abc",   "1a",  "--1", "+-1", "1e",   "1e+",  "e5",    ".",
        "-", "1,000", "1.2.3", "1 2", "INF", "NAN", "0x10", "１２", "1e400",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToFloat(QString::fromUtf8(text)), EConvertError);
    }
}

TEST(ConversionsStrToFloat, MessageQuotesTheOriginalText)
{
    const auto messageFor = [](const QString& text) {
        try {
            StrToFloat(text);
        } catch (const EConvertError& error) {
            return error.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageFor("abc"), "'abc' is not a valid floating point value");
    EXPECT_EQ(messageFor(" 1a "), "' 1a ' is not a valid floating point value");
    EXPECT_EQ(messageFor(""), "'' is not a valid floating point value");
}

struct IntCase
{
    const char* text;
    int expected;
};

TEST(ConversionsStrToInt, AcceptsDecimalAndHexadecimal)
{
    const IntCase cases[] = {
        {"0", 0},
        {"123", 123},
        {" 42 ", 42},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"$1F", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        // Hexadecimal is a 32-bit pattern.
        {"$FFFFFFFF", -1},
        {"$80000000", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(ConversionsStrToInt, RejectsEverythingElse)
{
    const char* const cases[] = {
        "",           " ",           "1a", "a1", "--1",  "1 2",        "1.0", "1e3",
        "2147483648", "-2147483649", "$",  "0x", "0x-1", "$100000000", "$G",  "１",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToInt(QString::fromUtf8(text)), EConvertError);
    }
}

TEST(ConversionsStrToInt, MessageQuotesTheOriginalText)
{
    const auto messageFor = [](const QString& text) {
        try {
            StrToInt(text);
        } catch (const EConvertError& error) {
            return error.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageFor("1a"), "'1a' is not a valid integer value");
    EXPECT_EQ(messageFor(" "), "' ' is not a valid integer value");
}

TEST(ConversionsIntToStr, Decimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(1234567), "1234567");
    EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
}

TEST(ConversionsUpperCase, OnlyAsciiLetters)
{
    EXPECT_EQ(UpperCase("abcXYZ09"), "ABCXYZ09");
    EXPECT_EQ(UpperCase(QString::fromUtf8("sum([固定资产])")),
              QString::fromUtf8("SUM([固定资产])"));
    // Full-width and accented letters are not a-z.
    EXPECT_EQ(UpperCase(QString::fromUtf8("ａｂｃé")), QString::fromUtf8("ａｂｃé"));
    EXPECT_EQ(UpperCase(""), "");
}

struct RoundCase
{
    double value;
    long long rounded;
    long long truncated;
};

TEST(ConversionsRound, HalvesToEvenAndTruncTowardZero)
{
    const RoundCase cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {2.4999, 2, 2},
        {2.7, 3, 2},
        {-2.7, -3, -2},
        {0.49999999999999994, 0, 0},
        {1e15 + 0.5, 1000000000000000, 1000000000000000},
        // Beyond the integer range: the nearest representable end.
        {1e300, LLONG_MAX, LLONG_MAX},
        {-1e300, LLONG_MIN, LLONG_MIN},
        {kNaN, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Round(c.value), c.rounded);
        EXPECT_EQ(Trunc(c.value), c.truncated);
    }
}

struct GbkCase
{
    const char* name;
    const char* text;
    QByteArray bytes;
};

TEST(ConversionsGbk, KnownBytesAndRoundTrip)
{
    const GbkCase cases[] = {
        {"ascii", "Total 12.5", QByteArray("Total 12.5")},
        {"empty", "", QByteArray()},
        // 维 CE AC, 修 D0 DE, 企 C6 F3, 业 D2 B5, 名 C3 FB, 称 B3 C6.
        {"Chinese", "维修企业名称", QByteArray("\xCE\xAC\xD0\xDE\xC6\xF3\xD2\xB5\xC3\xFB\xB3\xC6")},
        {"cell separator", "┆x┆", QByteArray("\xA9\xAAx\xA9\xAA")},
        {"diamond", "◆", QByteArray("\xA1\xF4")},
        {"full-width yen", "￥0.00",
         QByteArray("\xA3\xA4"
                    "0.00")},
        // Not in GBK; GB18030 gives two bytes ...
        {"euro", "€", QByteArray("\xA2\xE3")},
        // ... or four, for characters beyond the BMP.
        {"outside the BMP", "\U00020000", QByteArray("\x95\x32\x82\x36")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ToGbk(text), c.bytes);
        EXPECT_EQ(FromGbk(c.bytes), text);
    }
}

TEST(ConversionsGbk, BrokenInputBecomesReplacementCharacters)
{
    // Bytes that start no character each become U+FFFD; a text that ends
    // inside a character ends with one.
    EXPECT_EQ(FromGbk(QByteArray("A\x80"
                                 "B")),
              QString::fromUtf8("A\uFFFDB"));
    EXPECT_EQ(FromGbk(QByteArray("\xFF")), QString::fromUtf8("\uFFFD"));
    EXPECT_EQ(FromGbk(QByteArray("\xCE\xAC\xCE")), QString::fromUtf8("维\uFFFD"));
    // A lone surrogate is no character.
    const QChar lone[] = {QChar(u'a'), QChar(char16_t(0xD800)), QChar(u'b')};
    EXPECT_EQ(ToGbk(QStringView(lone, 3)), QByteArray("a?b"));
}

} // namespace
