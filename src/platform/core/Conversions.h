#pragma once
// Text and number conversions. The decimal separator is always "." and the
// thousands separator ",": reports look the same on every machine, whatever
// the user's locale.
#include <QByteArray>
#include <QString>
#include <cstdint>

// General format, up to 15 significant digits: 0.1+0.2 gives "0.3", 1/3
// "0.333333333333333", 1e20 "1E20", 1.5e-7 "1.5E-7". Exponent form when the
// decimal exponent is below -4 or 15 and above. NaN and infinities give
// "NAN", "INF" and "-INF".
QString FloatToStr(double value);
// Picture formats: 0 # . , E+ E- e+ e- 'literal' "literal", up to three ";"
// sections (positive; negative; zero), other characters as literals.
// Rounds half away from zero on the exact binary value. A value that shows
// as zero is written as zero (zero section, no minus sign). An empty format
// or section, and a value of 1E18 or more for a picture without exponent,
// give the general format.
QString FormatFloat(const QString& format, double value);
// Blanks around, a sign, digits with an optional "." fraction and an
// optional exponent. Raises EConvertError "'%s' is not a valid floating
// point value".
double StrToFloat(const QString& text);
// Blanks around, a sign, decimal digits or "$1F" / "0x1F" hexadecimal (a
// 32-bit pattern: "$FFFFFFFF" is -1). Raises EConvertError "'%s' is not a
// valid integer value".
int StrToInt(const QString& text);
QString IntToStr(long long value);
// a–z to A–Z; every other character (Chinese included) unchanged.
QString UpperCase(const QString& text);

// Nearest integer, halves to the even neighbour. Values beyond the range
// give its nearest end, NaN gives 0.
long long Round(double value);
// Drops the fraction (toward zero); out-of-range values as for Round.
long long Trunc(double value);

