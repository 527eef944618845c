/*
 * Converts between IEEE doubles and 10-byte 80-bit extended reals. Widening is exact: the exponent
 * is re-biased and the 52-bit fraction moves up 11 places under an explicit leading bit, with
 * subnormals normalised. Narrowing first normalises the mantissa so its top bit is set. It then
 * rounds to 53 bits, or fewer for subnormal results, through ShiftRounded, and saturates to
 * infinity. Pack and FromBits assemble the two output forms.
 */
#include "platform/streaming/Extended.h"

#include <bit>
#include <limits>

namespace {
constexpr int extendedBias = 16383;
constexpr int doubleBias = 1023;
constexpr std::uint64_t leadingBit = std::uint64_t{1} << 63;
constexpr std::uint64_t doubleFractionMask = (std::uint64_t{1} << 52) - 1;

TExtendedBytes Pack(bool negative, unsigned exponent, std::uint64_t mantissa)
{
    TExtendedBytes bytes{};
    // Bytes 0 to 7 hold the mantissa low byte first; bytes 8 and 9 hold the exponent, with the
    // sign in the top bit of byte 9.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const unsigned signAndExponent = (negative ? 0x8000u : 0u) | (exponent & 0x7FFFu);
    bytes[8] = static_cast<std::uint8_t>(signAndExponent);
    bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
    return bytes;
}

double FromBits(bool negative, std::uint64_t magnitudeBits)
{
    // leadingBit is bit 63, which is also the double's sign bit.
    return std::bit_cast<double>(magnitudeBits | (negative ? leadingBit : 0));
}

// Rounds mantissa >> shift to the nearest integer, ties to even (shift 1..64).
std::uint64_t ShiftRounded(std::uint64_t mantissa, int shift)
{
    // Shifting a 64-bit value by 64 is undefined, so a shift of 64 keeps nothing and treats the
    // whole mantissa as dropped.
    const std::uint64_t kept = shift >= 64 ? 0 : mantissa >> shift;
    const std::uint64_t dropped =
        shift >= 64 ? mantissa : mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // For example, mantissa 11 (binary 1011) shifted by 2 gives kept 2 and dropped 3 > half 2, so
    // 3. Mantissa 6 shifted by 2 is an exact tie (1.5) with odd kept 1, so 2.
    if (dropped > half || (dropped == half && (kept & 1) != 0))
        return kept + 1;
    return kept;
}
} // namespace

TExtendedBytes DoubleToExtended(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits & leadingBit) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & doubleFractionMask;

    if (exponent == 0x7FF) {
        // Infinity keeps the bare leading bit; a NaN is made quiet with its payload.
        const std::uint64_t mantissa =
            fraction == 0 ? leadingBit : leadingBit | (std::uint64_t{1} << 62) | (fraction << 11);
        return Pack(negative, 0x7FFF, mantissa);
    }
    if (exponent == 0) {
        if (fraction == 0)
            return Pack(negative, 0, 0);
        // A subnormal double is fraction × 2^-1074; the wider exponent makes it normal.
        const int shift = std::countl_zero(fraction);
        // Example: the smallest subnormal has fraction 1, so shift is 63 and unbiased is
        // -1074+63-63 = -1074. The mantissa becomes 1<<63, giving exactly 1.0 × 2^-1074.
        const int unbiased = -1074 + 63 - shift;
        return Pack(negative, static_cast<unsigned>(unbiased + extendedBias), fraction << shift);
    }
    // Example: 1.0 has exponent 1023, which becomes 16383, with mantissa 0x8000000000000000.
    return Pack(negative, static_cast<unsigned>(exponent - doubleBias + extendedBias),
                leadingBit | (fraction << 11));
}

double ExtendedToDouble(const TExtendedBytes& bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t{bytes[i]} << (8 * i);
    const unsigned signAndExponent = bytes[8] | (unsigned{bytes[9]} << 8);
    const bool negative = (signAndExponent & 0x8000u) != 0;
    const int exponent = static_cast<int>(signAndExponent & 0x7FFFu);

    if (exponent == 0x7FFF) {
        // The explicit leading bit is ignored here: an empty fraction means infinity whether or
        // not that bit is set.
        if ((mantissa & ~leadingBit) == 0)
            return FromBits(negative,
                            std::bit_cast<std::uint64_t>(std::numeric_limits<double>::infinity()));
        // The top 52 fraction bits survive and the low 11 are dropped; bit 51 makes the result a
        // quiet NaN.
        return FromBits(negative, (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
                                      ((mantissa >> 11) & doubleFractionMask));
    }
    // Outside the all-ones exponent, a zero mantissa is a signed zero, whatever the exponent field
    // says.
    if (mantissa == 0)
        return FromBits(negative, 0);

    // value = mantissa × 2^(e - 16383 - 63), where a zero exponent field reads as 1.
    const int fieldExponent = exponent == 0 ? 1 : exponent;
    const int shift = std::countl_zero(mantissa);
    mantissa <<= shift;
    // Now value = 1.f × 2^unbiased with the leading bit at bit 63.
    const int unbiased = fieldExponent - extendedBias - shift;

    // Anything at or above 2^1024 becomes an infinity.
    if (unbiased > doubleBias)
        return FromBits(negative, std::uint64_t{0x7FF} << 52);
    if (unbiased >= -1022) {
        // Keeping the top 53 bits can carry to 2^53, for example from an all-ones mantissa. The
        // value is then halved and the exponent raised, which may itself reach 0x7FF and become an
        // infinity.
        std::uint64_t significand = ShiftRounded(mantissa, 11);
        int biased = unbiased + doubleBias;
        if (significand == (std::uint64_t{1} << 53)) {
            significand >>= 1;
            ++biased;
        }
        if (biased >= 0x7FF)
            return FromBits(negative, std::uint64_t{0x7FF} << 52);
        return FromBits(negative,
                        (std::uint64_t(biased) << 52) | (significand & doubleFractionMask));
    }
    // Subnormal result: the integer count of 2^-1074 steps. A carry into bit 52
    // lands exactly on the smallest normal number's encoding.
    const int subnormalShift = -1011 - unbiased;
    // The result counts 2^-1074 steps, mantissa × 2^(unbiased+1011), hence the right shift of
    // -1011-unbiased. Beyond 64 the value is under half a step and rounds to zero. Example:
    // unbiased -1074 with the top bit set gives shift 63 and exactly one step.
    if (subnormalShift > 64)
        return FromBits(negative, 0);
    return FromBits(negative, ShiftRounded(mantissa, subnormalShift));
}
