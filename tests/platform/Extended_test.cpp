#include "platform/streaming/Extended.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <bit>
#include <cmath>
#include <limits>

namespace {
TExtendedBytes FromHex(const char* hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    TExtendedBytes bytes{};
    for (int i = 0; i < 10; ++i)
        bytes[i] = static_cast<std::uint8_t>(raw.at(i));
    return bytes;
}

QByteArray ToHex(const TExtendedBytes& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), 10).toHex(' ').toUpper();
}

struct ExactCase
{
    const char* name;
    double value;
    const char* bytes; // little-endian: mantissa (8 bytes), then sign and exponent
};

// Each figure follows from value = mantissa × 2^(exponent − 16383 − 63).
const ExactCase exactCases[] = {
    {"Zero", 0.0, "00 00 00 00 00 00 00 00 00 00"},
    {"NegativeZero", -0.0, "00 00 00 00 00 00 00 00 00 80"},
    // 1 = 1.0 × 2^0: leading bit alone, exponent 16383 = 3FFF.
    {"One", 1.0, "00 00 00 00 00 00 00 80 FF 3F"},
    // 10 = 1.25 × 2^3: mantissa A0..., exponent 16386 = 4002.
    {"Ten", 10.0, "00 00 00 00 00 00 00 A0 02 40"},
    // 0.5 = 1.0 × 2^-1: exponent 3FFE.
    {"Half", 0.5, "00 00 00 00 00 00 00 80 FE 3F"},
    // -2.5 = -1.25 × 2^1: sign bit over exponent 4000.
    {"MinusTwoAndAHalf", -2.5, "00 00 00 00 00 00 00 A0 00 C0"},
    // The double nearest 0.1 has fraction 999999999999A, moved up 11 bits.
    {"OneTenth", 0.1, "00 D0 CC CC CC CC CC CC FB 3F"},
    // All 53 bits set, exponent 1023 + 16383 = 43FE.
    {"LargestDouble", std::numeric_limits<double>::max(), "00 F8 FF FF FF FF FF FF FE 43"},
    // 2^-1074 becomes a normal extended: exponent 16383 − 1074 = 3BCD.
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(),
     "00 00 00 00 00 00 00 80 CD 3B"},
    // 2^-1022, the smallest normal double: exponent 3C01.
    {"SmallestNormal", std::numeric_limits<double>::min(), "00 00 00 00 00 00 00 80 01 3C"},
    {"Infinity", std::numeric_limits<double>::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), "00 00 00 00 00 00 00 80 FF FF"},
};

class ExtendedExact : public testing::TestWithParam<ExactCase>
{
};

TEST_P(ExtendedExact, WritesTheExactBytesAndReadsThemBack)
{
    const ExactCase& c = GetParam();
    EXPECT_EQ(ToHex(DoubleToExtended(c.value)), QByteArray(c.bytes));
    const double back = ExtendedToDouble(FromHex(c.bytes));
    EXPECT_EQ(back, c.value);
    EXPECT_EQ(std::signbit(back), std::signbit(c.value));
}

INSTANTIATE_TEST_SUITE_P(Values, ExtendedExact, testing::ValuesIn(exactCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadCase
{
    const char* name;
    const char* bytes;
    double expected;
};

// Extended values a double cannot hold exactly, rounded to the nearest double.
const ReadCase readCases[] = {
    // The 64-bit 0.1 (…CCCD) lies nearer the double 0.1 than any other double.
    {"OneTenthFullPrecision", "CD CC CC CC CC CC CC CC FB 3F", 0.1},
    // Exactly between 1 and 1 + 2^-52: the tie goes to the even 1.
    {"TieToEvenDown", "00 04 00 00 00 00 00 80 FF 3F", 1.0},
    // Exactly between 1 + 2^-52 and 1 + 2^-51: the tie goes to the even upper one.
    {"TieToEvenUp", "00 0C 00 00 00 00 00 80 FF 3F", 1.0 + std::ldexp(1.0, -51)},
    // Just above the tie rounds up.
    {"AboveTie", "01 04 00 00 00 00 00 80 FF 3F", 1.0 + std::ldexp(1.0, -52)},
    // All 64 mantissa bits set at exponent 0 rounds up to 2.
    {"CarryIntoExponent", "FF FF FF FF FF FF FF FF FF 3F", 2.0},
    // 2^1024 is beyond the largest double.
    {"Overflow", "00 00 00 00 00 00 00 80 FF 43", std::numeric_limits<double>::infinity()},
    {"LargestExponent", "00 00 00 00 00 00 00 80 FE 7F", std::numeric_limits<double>::infinity()},
    // 2^-1075 is exactly half the smallest subnormal: the tie goes to the even 0.
    {"HalfSmallestSubnormal", "00 00 00 00 00 00 00 80 CC 3B", 0.0},
    // 1.5 × 2^-1075 is nearer the smallest subnormal than 0.
    {"AboveHalfSmallestSubnormal", "00 00 00 00 00 00 00 C0 CC 3B",
     std::numeric_limits<double>::denorm_min()},
    // 1.25 × 2^-1073 is 2.5 steps of 2^-1074: the tie goes to the even 2 steps.
    {"SubnormalTieToEven", "00 00 00 00 00 00 00 A0 CE 3B",
     2 * std::numeric_limits<double>::denorm_min()},
    {"FarBelowRange", "00 00 00 00 00 00 00 80 01 00", 0.0},
    // An unnormal (no leading bit) is read by its mantissa as it stands: 0.5 × 2^0.
    {"Unnormal", "00 00 00 00 00 00 00 40 FF 3F", 0.5},
    // A zero mantissa is zero whatever the exponent.
    {"PseudoZero", "00 00 00 00 00 00 00 00 FF 3F", 0.0},
};

class ExtendedRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ExtendedRead, RoundsToTheNearestDouble)
{
    EXPECT_EQ(ExtendedToDouble(FromHex(GetParam().bytes)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ExtendedRead, testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Extended, NanStaysNan)
{
    const TExtendedBytes bytes = DoubleToExtended(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(bytes[9] & 0x7F, 0x7F);
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_TRUE(std::isnan(ExtendedToDouble(bytes)));
    // The x87 indefinite value.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(FromHex("00 00 00 00 00 00 00 C0 FF FF"))));
    // A signalling pattern (fraction bits below the quiet bit) is still a NaN.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(FromHex("01 00 00 00 00 00 00 80 FF 7F"))));
}

TEST(Extended, EveryDoubleSurvivesTheRoundTrip)
{
    // Walk bit patterns across the whole range, subnormals and both signs included.
    for (std::uint64_t bits = 1; bits < 0x7FF0000000000000u; bits += 0x0000F1234567893Bu) {
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63}) {
            const double value = std::bit_cast<double>(bits | sign);
            ASSERT_EQ(ExtendedToDouble(DoubleToExtended(value)), value) << bits;
        }
    }
}
} // namespace
