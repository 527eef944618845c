#pragma once
// Decimal digits of a double, shared by FloatToStr and FormatFloat. Both
// round half away from zero on the exact binary value, so the digits are
// taken exactly (a double has a finite decimal expansion) before rounding.
#include <array>

namespace conversions_p {

// |value| = 0.d0 d1 d2 ... x 10^pointPos. No leading or trailing zero
// digits; zero has no digits.
struct DecimalDigits
{
    // 309 integer digits + "." + 1074 fraction digits is the longest exact
    // expansion of a double.
    std::array<char, 1400> digits;
    int count = 0;
    int pointPos = 0;

    char At(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// The exact digits of a finite, non-negative value.
void ExactDigits(double magnitude, DecimalDigits& out);
// Keeps the first `keep` digits; the value rounds half away from zero.
// keep <= 0 rounds at or above the first digit (0.6 kept to 0 digits is 1).
void RoundDigits(DecimalDigits& value, int keep);

} // namespace conversions_p
