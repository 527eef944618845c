#pragma once
// 80-bit extended-precision reals, the form in which component streams keep
// real numbers: a 64-bit mantissa with an explicit leading bit, a 15-bit
// exponent biased by 16383 and a sign bit, stored little-endian in 10 bytes.
#include <array>
#include <cstdint>

using TExtendedBytes = std::array<std::uint8_t, 10>;

// Exact: every double, subnormals included, is representable. Infinities and
// NaNs keep their kind (a NaN becomes a quiet NaN carrying its payload).
TExtendedBytes DoubleToExtended(double value);

// Rounds to the nearest double, ties to even; values beyond the double range
// become infinities, values below it zeros or subnormals. Any 10 bytes are
// accepted: unnormal encodings are read by their mantissa and exponent as
// they stand, an all-ones exponent is an infinity (empty fraction) or a NaN.
double ExtendedToDouble(const TExtendedBytes& bytes);
