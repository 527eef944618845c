/*
 * Converts between doubles, integers and text with a fixed "." separator, parsing and laying out
 * digits by hand rather than through the locale. ExactDigits writes a double's exact decimal
 * digits and RoundDigits cuts them to a count; FloatToStr runs both at 15 digits, then picks plain
 * or exponent layout. StrToFloat and StrToInt check every character before converting, so any
 * stray character raises EConvertError. Round and Trunc share one clamp to the long long range.
 */
#include "platform/core/Conversions.h"

#include "platform/core/Conversions_p.h"
#include "platform/core/Exceptions.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace conversions_p {

void ExactDigits(double magnitude, DecimalDigits& out)
{
    out.count = 0;
    out.pointPos = 0;
    if (magnitude == 0) {
        return;
    }
    // A double is mantissa x 2^exponent; with the mantissa odd, -exponent
    // fraction digits write it exactly (each halving adds one decimal digit).
    int binaryExponent = 0;
    // For 0.75, frexp gives 0.75 and exponent 0; the 53-bit mantissa is 3x2^51 with 51 trailing
    // zero bits, so lowestBit is 0-53+51 = -2 and two fraction digits print "0.75" exactly. A
    // nonzero magnitude leaves the mantissa at least 2^52, so countr_zero never sees zero.
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
    const int lowestBit = binaryExponent - 53 + std::countr_zero(mantissa);
    const int fractionDigits = lowestBit < 0 ? -lowestBit : 0;

    char* const first = out.digits.data();
    // At that precision fixed notation prints every digit of the binary value, so nothing is
    // rounded here.
    const auto result = std::to_chars(first, first + out.digits.size(), magnitude,
                                      std::chars_format::fixed, fractionDigits);
    const int length = static_cast<int>(result.ptr - first);
    const char* dot = static_cast<const char*>(std::memchr(first, '.', length));
    const int integerLength = dot ? static_cast<int>(dot - first) : length;

    int count = 0;
    if (integerLength == 1 && first[0] == '0') {
        // 0.000ddd: the leading fraction zeros move the point left.
        int index = integerLength + 1;
        while (index < length && first[index] == '0') {
            ++index;
        }
        // Example: "0.0012" skips to the "1" at index 4, giving pointPos 1+1-4 = -2 and digits
        // "12", that is 0.12x10^-2.
        out.pointPos = integerLength + 1 - index;
        for (; index < length; ++index) {
            first[count++] = first[index];
        }
    } else {
        // Otherwise only the point is dropped: "12.5" gives digits "125" with pointPos 2.
        out.pointPos = integerLength;
        for (int index = 0; index < length; ++index) {
            if (index != integerLength) {
                first[count++] = first[index];
            }
        }
    }
    // Trailing zeros go, so "1200" ends as "12" with pointPos 4.
    while (count > 0 && first[count - 1] == '0') {
        --count;
    }
    out.count = count;
}

void RoundDigits(DecimalDigits& value, int keep)
{
    if (keep >= value.count) {
        return;
    }
    if (keep < 0) {
        // The first digit lies more than one place below the rounding
        // position: less than half a unit.
        value.count = 0;
        value.pointPos = 0;
        return;
    }
    // The digits are exact, so the next digit alone decides: 5 and above is
    // at least half a unit.
    const bool up = value.digits[keep] >= '5';
    value.count = keep;
    if (up) {
        // Carry: "1995" kept to 3 digits sees the 5, walks back past both nines and leaves "2"
        // with count 1, which is 2000.
        int index = keep - 1;
        while (index >= 0 && value.digits[index] == '9') {
            --index;
        }
        // All nines carry out: "999" kept to 2 digits becomes "1" with pointPos one higher, 999 to
        // 1000.
        if (index < 0) {
            value.digits[0] = '1';
            value.count = 1;
            ++value.pointPos;
        } else {
            ++value.digits[index];
            value.count = index + 1;
        }
    }
    // Rounding down can leave zeros ("1203" kept to 3 is "120"), trimmed here; a result of zero
    // also resets pointPos.
    while (value.count > 0 && value.digits[value.count - 1] == '0') {
        --value.count;
    }
    if (value.count == 0) {
        value.pointPos = 0;
    }
}

} // namespace conversions_p

using conversions_p::DecimalDigits;

namespace {

constexpr int kGeneralDigits = 15;

// Blanks and control characters around a number are not part of it.
QStringView Trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ') {
        ++first;
    }
    while (last > first && text[last - 1].unicode() <= u' ') {
        --last;
    }
    return text.sliced(first, last - first);
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

[[noreturn]] void ThrowNotFloat(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

[[noreturn]] void ThrowNotInteger(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

long long ClampToLongLong(double integral)
{
    // 2^63 is exact in a double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= kLimit) {
        return LLONG_MAX;
    }
    // -2^63 itself fits, so only values strictly below it clamp to LLONG_MIN.
    if (integral < -kLimit) {
        return LLONG_MIN;
    }
    return static_cast<long long>(integral);
}

// Reads an optional "+" or "-" at pos; true for "-".
bool TakeSign(QStringView number, qsizetype& pos)
{
    if (pos < number.size() && (number[pos] == u'+' || number[pos] == u'-'))
        return number[pos++] == u'-';
    return false;
}

} // namespace

QString FloatToStr(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    }
    DecimalDigits d;
    conversions_p::ExactDigits(std::fabs(value), d);
    // Rounding comes before the layout choice: 999999999999999.9 rounds to a single "1" with
    // pointPos 16, exponent 15, and prints as "1E15". Zero, including -0.0, prints as "0" with no
    // sign.
    conversions_p::RoundDigits(d, kGeneralDigits);
    if (d.count == 0) {
        return QStringLiteral("0");
    }

    // Longest forms: "-0.0000" + 15 digits, or "-d." + 14 digits + "E-324".
    char text[40];
    int n = 0;
    if (value < 0) {
        text[n++] = '-';
    }
    // The power of ten of the first digit: 1.5e-7 has digits "15", pointPos -6, exponent -7.
    const int exponent = d.pointPos - 1;
    if (exponent < -4 || exponent >= kGeneralDigits) {
        text[n++] = d.digits[0];
        if (d.count > 1) {
            text[n++] = '.';
            for (int i = 1; i < d.count; ++i) {
                text[n++] = d.digits[i];
            }
        }
        text[n++] = 'E';
        if (exponent < 0) {
            text[n++] = '-';
        }
        n = static_cast<int>(std::to_chars(text + n, text + sizeof text, std::abs(exponent)).ptr -
                             text);
    } else if (d.pointPos <= 0) {
        // 0.0001 (pointPos -3, exponent -4) lands here as "0." with three zeros and then "1".
        text[n++] = '0';
        text[n++] = '.';
        for (int i = d.pointPos; i < 0; ++i) {
            text[n++] = '0';
        }
        for (int i = 0; i < d.count; ++i) {
            text[n++] = d.digits[i];
        }
    } else {
        // At pads beyond the stored digits with zeros, so 1200 (digits "12", pointPos 4) prints
        // all four places.
        for (int i = 0; i < d.pointPos; ++i) {
            text[n++] = d.At(i);
        }
        if (d.count > d.pointPos) {
            text[n++] = '.';
            for (int i = d.pointPos; i < d.count; ++i) {
                text[n++] = d.digits[i];
            }
        }
    }
    return QString::fromLatin1(text, n);
}

double StrToFloat(const QString& text)
{
    const QStringView number = Trimmed(text);
    const qsizetype size = number.size();
    qsizetype pos = 0;
    // The sign is read here because std::from_chars takes no leading "+"; conversion starts after
    // it and the sign is applied at the end, so "-0" gives -0.0.
    const bool negative = TakeSign(number, pos);
    const qsizetype mantissaStart = pos;

    // Where the first significant digit sits relative to the point: tells an
    // overflow from an underflow when the value is out of range.
    long long leadingPlace = 0;
    bool seenNonZero = false;
    qsizetype digitCount = 0;
    // Examples: "120.5" leaves leadingPlace at 3, "0.004" at -2.
    while (pos < size && IsDigit(number[pos].unicode())) {
        if (number[pos] != u'0' || seenNonZero) {
            seenNonZero = true;
            ++leadingPlace;
        }
        ++digitCount;
        ++pos;
    }
    if (pos < size && number[pos] == u'.') {
        ++pos;
        while (pos < size && IsDigit(number[pos].unicode())) {
            if (!seenNonZero) {
                if (number[pos] != u'0') {
                    seenNonZero = true;
                } else {
                    --leadingPlace;
                }
            }
            ++digitCount;
            ++pos;
        }
    }
    // A digit is needed on at least one side of the point: "", "." and "E5" fail, while "5." and
    // ".5" pass.
    if (digitCount == 0) {
        ThrowNotFloat(text);
    }
    long long exponent = 0;
    if (pos < size && (number[pos] == u'e' || number[pos] == u'E')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < size && (number[pos] == u'+' || number[pos] == u'-')) {
            exponentNegative = number[pos] == u'-';
            ++pos;
        }
        const qsizetype exponentStart = pos;
        while (pos < size && IsDigit(number[pos].unicode())) {
            // The exponent saturates at 10^9, so a long run of exponent digits cannot overflow the
            // long long.
            exponent = std::min(exponent * 10 + (number[pos].unicode() - u'0'), 1'000'000'000LL);
            ++pos;
        }
        if (pos == exponentStart) {
            ThrowNotFloat(text);
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    if (pos != size) {
        ThrowNotFloat(text);
    }

    // Every character is now known to be ASCII.
    const qsizetype length = size - mantissaStart;
    char small[128];
    std::string large;
    char* ascii = small;
    // Text longer than the 128-character stack array goes into a heap string.
    if (length > static_cast<qsizetype>(sizeof small)) {
        large.resize(static_cast<size_t>(length));
        ascii = large.data();
    }
    for (qsizetype i = 0; i < length; ++i) {
        ascii[i] = static_cast<char>(number[mantissaStart + i].unicode());
    }
    double value = 0;
    const auto result = std::from_chars(ascii, ascii + length, value);
    // The place of the first digit sorts the case: "0.001e400" has -2+400 > 0 and fails as too
    // large, while "1e-400" has 1-400 and gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (leadingPlace + exponent > 0) {
            ThrowNotFloat(text);
        }
        value = 0; // Too small to tell from zero.
    } else if (result.ec != std::errc() || result.ptr != ascii + length) {
        ThrowNotFloat(text);
    }
    return negative ? -value : value;
}

int StrToInt(const QString& text)
{
    const QStringView number = Trimmed(text);
    const qsizetype size = number.size();
    qsizetype pos = 0;
    const bool negative = TakeSign(number, pos);
    int base = 10;
    // The prefix follows the sign, so "-$10" is -16; a lone "0" stays decimal because the 0x test
    // needs a second character.
    if (pos < size && number[pos] == u'$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < size && number[pos] == u'0' &&
               (number[pos + 1] == u'x' || number[pos + 1] == u'X')) {
        base = 16;
        pos += 2;
    }
    // Empty text, a bare sign or a bare prefix ("-", "$", "0x") has no digits.
    if (pos == size) {
        ThrowNotInteger(text);
    }
    // Hexadecimal is a 32-bit pattern ($FFFFFFFF is -1); decimal is a value.
    const long long limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
    long long magnitude = 0;
    for (; pos < size; ++pos) {
        const int digit =
            base == 16 ? HexValue(number[pos].unicode())
                       : (IsDigit(number[pos].unicode()) ? number[pos].unicode() - u'0' : -1);
        if (digit < 0) {
            ThrowNotInteger(text);
        }
        magnitude = magnitude * base + digit;
        // Checking after every digit keeps magnitude below limit x 16 + 16, well inside long long.
        if (magnitude > limit) {
            ThrowNotInteger(text);
        }
    }
    // Hex keeps the 32-bit pattern as a signed int, so "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1;
    // decimal keeps the value, so -2147483648 fits.
    const auto bits = static_cast<unsigned int>(static_cast<unsigned long long>(magnitude));
    const auto value = base == 16 ? static_cast<int>(bits) : static_cast<long long>(magnitude);
    return static_cast<int>(negative ? -static_cast<long long>(value) : value);
}

QString IntToStr(long long value)
{
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, static_cast<qsizetype>(result.ptr - text));
}

QString UpperCase(const QString& text)
{
    qsizetype index = 0;
    const qsizetype size = text.size();
    // With no a-z found the input is returned as it is; otherwise changes start at the first
    // lowercase letter.
    while (index < size && !(text[index] >= u'a' && text[index] <= u'z')) {
        ++index;
    }
    if (index == size) {
        return text;
    }
    QString result = text;
    QChar* data = result.data();
    for (; index < size; ++index) {
        const char16_t c = data[index].unicode();
        if (c >= u'a' && c <= u'z') {
            data[index] = QChar(static_cast<char16_t>(c - (u'a' - u'A')));
        }
    }
    return result;
}

long long Round(double value)
{
    double nearest = std::round(value); // halves away from zero ...
    // Only an exact tie is 0.5 away: 2.5 rounds to 3, then 2 x round(1.25) = 2; -2.5 gives -2 and
    // 3.5 gives 4.
    if (std::fabs(nearest - value) == 0.5) {
        nearest = 2.0 * std::round(value / 2.0); // ... except that a half goes to the even side
    }
    return ClampToLongLong(nearest);
}

long long Trunc(double value)
{
    return ClampToLongLong(std::trunc(value));
}
