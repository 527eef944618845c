// The picture language of FormatFloat. A section is walked twice: once to
// learn what it asks for (how many digits, separators, exponent), once to
// write the number into it. Nothing is allocated besides the result.
#include "platform/core/Conversions.h"

#include "platform/core/Conversions_p.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

using conversions_p::DecimalDigits;

namespace {

// Pictures without an exponent give up on numbers this large.
constexpr double kLargestFixed = 1e18;

using DigitBuffer = QVarLengthArray<char, 64>;

// Walks one section, telling the visitor each part in order. Quoted text is
// literal; after the exponent everything is literal.
template <class Visitor> void WalkSection(QStringView section, Visitor& visitor)
{
    bool afterPoint = false;
    bool afterExponent = false;
    const qsizetype size = section.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = section[i].unicode();
        if (c == u'\'' || c == u'"') {
            qsizetype close = section.indexOf(QChar(c), i + 1);
            if (close < 0) {
                close = size; // An unclosed quote runs to the end of the section.
            }
            visitor.Literal(section.sliced(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (afterExponent) {
            visitor.Literal(section.sliced(i, 1));
            ++i;
            continue;
        }
        switch (c) {
        case u'0':
        case u'#':
            if (afterPoint) {
                visitor.FractionPlaceholder(c);
            } else {
                visitor.IntegerPlaceholder(c);
            }
            ++i;
            continue;
        case u'.':
            if (afterPoint) {
                visitor.Literal(section.sliced(i, 1));
            } else {
                afterPoint = true;
                visitor.Point();
            }
            ++i;
            continue;
        case u',':
            // In the integer part it asks for thousands separators; in the
            // fraction it means nothing.
            if (!afterPoint) {
                visitor.Thousands();
            }
            ++i;
            continue;
        case u'E':
        case u'e':
            if (i + 1 < size && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
                qsizetype end = i + 2;
                while (end < size && section[end] == u'0') {
                    ++end;
                }
                visitor.Exponent(c, section[i + 1].unicode(), static_cast<int>(end - i - 2));
                afterExponent = true;
                i = end;
                continue;
            }
            break;
        default:
            break;
        }
        visitor.Literal(section.sliced(i, 1));
        ++i;
    }
}

// What a section asks for.
struct Picture
{
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;
    int maxDecimals = 0;
    int minDecimals = 0;
    int minExponentDigits = 0;
    bool hasPoint = false;
    bool thousands = false;
    bool scientific = false;

    // Placeholders from the first '0' up to the point always show a digit.
    int MinIntegerDigits() const
    {
        return firstIntegerZero < 0 ? 0 : integerPlaceholders - firstIntegerZero;
    }

    void Literal(QStringView) {}
    void IntegerPlaceholder(char16_t c)
    {
        if (c == u'0' && firstIntegerZero < 0) {
            firstIntegerZero = integerPlaceholders;
        }
        ++integerPlaceholders;
    }
    void FractionPlaceholder(char16_t c)
    {
        ++maxDecimals;
        if (c == u'0') {
            minDecimals = maxDecimals;
        }
    }
    void Point() { hasPoint = true; }
    void Thousands() { thousands = true; }
    void Exponent(char16_t, char16_t, int zeros)
    {
        scientific = true;
        // The exponent takes at most four digits, however many zeros follow.
        minExponentDigits = std::min(zeros, 4);
    }
};

// The digits to show: integer part, fraction and (scientific) exponent.
struct Number
{
    DigitBuffer integerDigits;
    DigitBuffer fractionDigits;
    int exponent = 0;
    bool isZero = true;
};

void FillFraction(const DecimalDigits& d, int firstIndex, const Picture& picture, Number& number)
{
    int shown = picture.maxDecimals;
    while (shown > picture.minDecimals && d.At(firstIndex + shown - 1) == '0') {
        --shown;
    }
    number.fractionDigits.resize(shown);
    for (int i = 0; i < shown; ++i) {
        number.fractionDigits[i] = d.At(firstIndex + i);
    }
}

void PadInteger(int minDigits, Number& number)
{
    const int missing = minDigits - static_cast<int>(number.integerDigits.size());
    if (missing > 0) {
        number.integerDigits.insert(number.integerDigits.begin(), missing, '0');
    }
}

Number FixedNumber(double magnitude, const Picture& picture)
{
    DecimalDigits d;
    conversions_p::ExactDigits(magnitude, d);
    conversions_p::RoundDigits(d, d.pointPos + picture.maxDecimals);
    Number number;
    number.isZero = d.count == 0;
    for (int i = 0; i < d.pointPos; ++i) {
        number.integerDigits.append(d.At(i));
    }
    PadInteger(picture.MinIntegerDigits(), number);
    FillFraction(d, d.pointPos, picture, number);
    return number;
}

Number ScientificNumber(double magnitude, const Picture& picture, int integerDigits)
{
    Number number;
    if (magnitude == 0) {
        PadInteger(picture.MinIntegerDigits(), number);
        number.fractionDigits.insert(number.fractionDigits.end(), picture.minDecimals, '0');
        // A mantissa of optional digits only still shows one.
        if (number.integerDigits.isEmpty() && number.fractionDigits.isEmpty())
            number.integerDigits.append('0');
        return number;
    }
    DecimalDigits d;
    conversions_p::ExactDigits(magnitude, d);
    conversions_p::RoundDigits(d, integerDigits + picture.maxDecimals);
    number.isZero = false;
    // The mantissa keeps as many integer digits as the picture has places.
    number.exponent = d.pointPos - integerDigits;
    for (int i = 0; i < integerDigits; ++i) {
        number.integerDigits.append(d.At(i));
    }
    FillFraction(d, integerDigits, picture, number);
    return number;
}

// Writes a number into a section: integer digits fill the integer
// placeholders from the right, the first placeholder takes any excess.
class Writer
{
public:
    Writer(const Picture& picture, const Number& number, QString& out)
        : picture_(picture), number_(number), out_(out),
          digitCount_(static_cast<int>(number.integerDigits.size()))
    {
    }

    void Literal(QStringView text) { out_.append(text); }
    void IntegerPlaceholder(char16_t)
    {
        const int place = placeIndex_++;
        const int end = digitCount_ - picture_.integerPlaceholders + place + 1;
        const int begin = place == 0 ? 0 : end - 1;
        WriteIntegerDigits(std::max(begin, 0), end);
    }
    void Point()
    {
        if (picture_.integerPlaceholders == 0) {
            WriteIntegerDigits(0, digitCount_);
        }
        if (!number_.fractionDigits.isEmpty()) {
            out_.append(u'.');
        }
    }
    void FractionPlaceholder(char16_t)
    {
        const int place = fractionIndex_++;
        if (place < number_.fractionDigits.size()) {
            out_.append(QLatin1Char(number_.fractionDigits[place]));
        }
    }
    void Thousands() {}
    void Exponent(char16_t marker, char16_t sign, int)
    {
        if (picture_.integerPlaceholders == 0 && !picture_.hasPoint) {
            WriteIntegerDigits(0, digitCount_);
        }
        out_.append(QChar(marker));
        if (number_.exponent < 0) {
            out_.append(u'-');
        } else if (sign == u'+') {
            out_.append(u'+');
        }
        char digits[8];
        int n = 0;
        for (int value = std::abs(number_.exponent); value > 0 || n == 0; value /= 10) {
            digits[n++] = static_cast<char>('0' + value % 10);
        }
        for (int pad = n; pad < picture_.minExponentDigits; ++pad) {
            out_.append(u'0');
        }
        while (n > 0) {
            out_.append(QLatin1Char(digits[--n]));
        }
    }

private:
    void WriteIntegerDigits(int begin, int end)
    {
        for (int i = begin; i < end; ++i) {
            if (picture_.thousands && !picture_.scientific && i > 0 && (digitCount_ - i) % 3 == 0) {
                out_.append(u',');
            }
            out_.append(QLatin1Char(number_.integerDigits[i]));
        }
    }

    const Picture& picture_;
    const Number& number_;
    QString& out_;
    const int digitCount_;
    int placeIndex_ = 0;
    int fractionIndex_ = 0;
};

struct Sections
{
    QStringView parts[3];
    int count = 0;

    QStringView Positive() const { return parts[0]; }
    bool HasNegative() const { return count >= 2 && !parts[1].isEmpty(); }
    // A missing or empty negative or zero section defers to the first one.
    QStringView Negative() const { return HasNegative() ? parts[1] : parts[0]; }
    QStringView Zero() const { return count >= 3 && !parts[2].isEmpty() ? parts[2] : parts[0]; }
};

// Splits at ';' outside quotes; a fourth section and beyond are ignored.
Sections SplitSections(QStringView format)
{
    Sections sections;
    qsizetype start = 0;
    char16_t quote = 0;
    for (qsizetype i = 0; i < format.size() && sections.count < 3; ++i) {
        const char16_t c = format[i].unicode();
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.parts[sections.count++] = format.sliced(start, i - start);
            start = i + 1;
        }
    }
    if (sections.count < 3) {
        sections.parts[sections.count++] = format.sliced(start);
    }
    return sections;
}

Number NumberFor(double magnitude, const Picture& picture)
{
    if (!picture.scientific) {
        return FixedNumber(magnitude, picture);
    }
    int integerDigits = picture.integerPlaceholders;
    if (integerDigits + picture.maxDecimals == 0) {
        integerDigits = 1; // An exponent alone still needs one digit in front of it.
    }
    return ScientificNumber(magnitude, picture, integerDigits);
}

QString Write(QStringView section, const Picture& picture, const Number& number, bool minus)
{
    QString out;
    out.reserve(section.size() + number.integerDigits.size() + number.fractionDigits.size() + 8);
    if (minus) {
        out.append(u'-');
    }
    Writer writer(picture, number, out);
    WalkSection(section, writer);
    return out;
}

} // namespace

QString FormatFloat(const QString& format, double value)
{
    if (format.isEmpty() || !std::isfinite(value)) {
        return FloatToStr(value);
    }
    const Sections sections = SplitSections(format);
    const bool negative = value < 0;
    QStringView section =
        value > 0 ? sections.Positive() : (negative ? sections.Negative() : sections.Zero());
    if (section.isEmpty()) {
        return FloatToStr(value);
    }
    // The first section shows a negative value with a minus sign; a negative
    // section of its own shows the magnitude as it is written.
    const bool minus = negative && !sections.HasNegative();
    const double magnitude = std::fabs(value);

    Picture picture;
    WalkSection(section, picture);
    if (!picture.scientific && magnitude >= kLargestFixed) {
        return FloatToStr(value);
    }
    const Number number = NumberFor(magnitude, picture);
    if (value != 0 && number.isZero) {
        // A value that shows as zero is zero: no minus sign, and the zero
        // section's text when there is one.
        section = sections.Zero();
        if (section.isEmpty()) {
            return FloatToStr(0);
        }
        Picture zeroPicture;
        WalkSection(section, zeroPicture);
        return Write(section, zeroPicture, NumberFor(0, zeroPicture), false);
    }
    return Write(section, picture, number, minus);
}
