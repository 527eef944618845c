#pragma once
// Text and number conversions. The decimal separator is always "." and the
// thousands separator ",": reports look the same on every machine, whatever
// the user's locale.
#include <QByteArray>
#include <QString>
#include <cstdint>

// General format, up to 15 significant digits: 0.1+0.2 gives "0.3", 1/3
// "0.333333333333333", 1e20 "1E20", 1.5e-7 "1.5E-7".
QString FloatToStr(double value);
// Picture formats: 0 # . , E+ E- e+ e- 'literal' "literal", up to three ";"
// sections (positive; negative; zero), other characters as literals.
// Rounds half away from zero.
QString FormatFloat(const QString& format, double value);
// Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(const QString& text);
// Raises EConvertError "'%s' is not a valid integer value".
int StrToInt(const QString& text);
QString IntToStr(long long value);
// a–z to A–Z; every other character (Chinese included) unchanged.
QString UpperCase(const QString& text);

// Nearest integer, halves to the even neighbour.
long long Round(double value);
// Drops the fraction (toward zero).
long long Trunc(double value);

// The system's 8-bit code page for Chinese text: GB18030, which is byte for
// byte GBK for every GBK character and lossless for the rest.
QByteArray ToGbk(QStringView text);
QString FromGbk(QByteArrayView bytes);
