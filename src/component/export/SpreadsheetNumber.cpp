/*
 * Translates FormatFloat pictures into spreadsheet number formats and recognises cell texts that
 * are plain numbers. SpreadsheetNumberFormat splits the picture into at most three sections and
 * hands each to TranslateSection. TranslateSection sorts the characters into prefix literals,
 * integer and fraction digit places, an exponent and suffix literals, then checks and rebuilds
 * them; one refused section refuses the whole picture. AppendLiteral quotes literal text.
 * ReadPlainNumber works apart from these: it checks the text's shape by hand, counts significant
 * digits, converts with StrToFloat and picks a format that keeps the written decimals.
 */
#include "component/export/SpreadsheetNumber.h"

#include "platform/core/Conversions.h"

#include <cmath>

namespace {

// Appends literal text in spreadsheet quoting: a run in double quotes, a
// double quote itself escaped with a backslash.
void AppendLiteral(QString& out, QStringView text)
{
    // Each run between double quotes is wrapped in quotes, and each quote becomes \". For a"b the
    // output is "a"\""b"; an empty text appends nothing.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype quote = text.indexOf(u'"', start);
        if (quote < 0)
            quote = text.size();
        if (quote > start)
            out += u'"' + text.sliced(start, quote - start).toString() + u'"';
        if (quote < text.size())
            out += QStringLiteral("\\\"");
        start = quote + 1;
    }
}

// One section translated, or none. The section is read with the same
// rules as FormatFloat's: quoted text is literal, "," before the point asks
// for thousands separators, "E+"/"E-" starts the exponent and everything
// after its zeros is literal.
std::optional<QString> TranslateSection(QStringView section)
{
    if (section.isEmpty())
        return std::nullopt;
    QString prefix;   // literals before the first digit place
    QString suffix;   // literals after the last digit place
    QString integer;  // '#' and '0' before the point
    QString fraction; // '#' and '0' after the point
    QString exponent; // "E+00" and the like
    bool afterPoint = false;
    bool afterExponent = false;
    bool thousands = false;
    bool digitsSeen = false;
    bool literalAfterDigits = false;
    // Literals before any digit place or point go to the prefix, later ones to the suffix. A
    // suffix literal also marks that no further digit place or point may follow.
    const auto literal = [&](QStringView text) {
        if (digitsSeen) {
            AppendLiteral(suffix, text);
            literalAfterDigits = true;
        } else {
            AppendLiteral(prefix, text);
        }
    };
    const qsizetype size = section.size();
    for (qsizetype i = 0; i < size;) {
        const char16_t c = section[i].unicode();
        if (c == u'\'' || c == u'"') {
            // A quote opened by ' or " closes only at the same character. An unclosed one runs to
            // the end of the section, and i then passes size, ending the loop.
            qsizetype close = section.indexOf(QChar(c), i + 1);
            if (close < 0)
                close = size;
            literal(section.sliced(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (afterExponent) {
            literal(section.sliced(i, 1));
            ++i;
            continue;
        }
        const bool digitPlace = c == u'0' || c == u'#';
        // Literals between digit places have no faithful spreadsheet form.
        if (literalAfterDigits && (digitPlace || (c == u'.' && !afterPoint)))
            return std::nullopt;
        if (digitPlace) {
            (afterPoint ? fraction : integer) += QChar(c);
            digitsSeen = true;
            ++i;
            continue;
        }
        // The point counts as a digit place, so in "0.%" the '%' becomes suffix. A second point
        // falls through to the literal case.
        if (c == u'.' && !afterPoint) {
            afterPoint = true;
            digitsSeen = true;
            ++i;
            continue;
        }
        if (c == u',') {
            if (!afterPoint)
                thousands = true;
            ++i;
            continue;
        }
        if ((c == u'E' || c == u'e') && i + 1 < size &&
            (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            if (literalAfterDigits)
                return std::nullopt;
            // The exponent keeps as many zeros as written, at least one: "E+" alone becomes E+0
            // and "e-000" stays e-000.
            qsizetype end = i + 2;
            while (end < size && section[end] == u'0')
                ++end;
            const int zeros = static_cast<int>(end - i - 2);
            exponent = QString(QChar(c)) + section[i + 1] + QString(std::max(zeros, 1), u'0');
            afterExponent = true;
            digitsSeen = true;
            i = end;
            continue;
        }
        literal(section.sliced(i, 1));
        ++i;
    }

    // Integer places: every '#' before every '0'.
    const qsizetype firstZero = integer.indexOf(u'0');
    // Once the check below passes, every character from the first '0' is a '0', so "##00" gives
    // two required places.
    const qsizetype requiredIntegers = firstZero < 0 ? 0 : integer.size() - firstZero;
    if (firstZero >= 0 && integer.indexOf(u'#', firstZero) >= 0)
        return std::nullopt;
    // Fraction places: every '0' before every '#'; optional decimals need a
    // required one, or a whole number would keep its point.
    const qsizetype firstHash = fraction.indexOf(u'#');
    if (firstHash >= 0 && fraction.indexOf(u'0', firstHash) >= 0)
        return std::nullopt;
    // firstHash 0 means the fraction starts with '#', as in "0.##", which has no required decimal.
    if (firstHash == 0)
        return std::nullopt;
    if (!exponent.isEmpty() && (integer != u"0" || thousands))
        return std::nullopt;
    // The integer is rebuilt with one separator and four places, the required ones at the right:
    // "#,##0" gives r = 1 and "#,##0"; "0,000" gives r = 4 and is refused.
    if (thousands) {
        if (requiredIntegers > 3)
            return std::nullopt;
        integer = QStringLiteral("#,") + QString(3 - requiredIntegers, u'#') +
                  QString(requiredIntegers, u'0');
    }
    QString out = prefix + integer;
    // A point with no fraction places is dropped, so "0." becomes "0".
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out + exponent + suffix;
}

} // namespace

std::optional<QString> SpreadsheetNumberFormat(QStringView picture)
{
    // Sections split at ';' outside quotes; FormatFloat reads three at most.
    QStringView sections[3];
    int count = 0;
    qsizetype start = 0;
    char16_t quote = 0;
    // Quotes are tracked so that a ';' inside literal text does not split. Once three sections are
    // found the rest of the picture is ignored, and text after the last ';' becomes the final
    // section, so "0;" ends with an empty section and is refused.
    for (qsizetype i = 0; i < picture.size() && count < 3; ++i) {
        const char16_t c = picture[i].unicode();
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections[count++] = picture.sliced(start, i - start);
            start = i + 1;
        }
    }
    if (count < 3)
        sections[count++] = picture.sliced(start);
    QString out;
    for (int s = 0; s < count; ++s) {
        // One refused section refuses the whole picture; translated sections are joined again with
        // ';'.
        const std::optional<QString> section = TranslateSection(sections[s]);
        if (!section)
            return std::nullopt;
        if (s > 0)
            out += u';';
        out += *section;
    }
    return out;
}

std::optional<TPlainNumber> ReadPlainNumber(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    const bool negative = i < size && text[i] == u'-';
    if (negative)
        ++i;
    const auto isDigit = [&](qsizetype at) {
        return at < size && text[at] >= u'0' && text[at] <= u'9';
    };
    const qsizetype integerStart = i;
    while (isDigit(i))
        ++i;
    const qsizetype integerDigits = i - integerStart;
    // A single "0" is allowed; "007" and an empty integer part such as ".5" are refused.
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == u'0'))
        return std::nullopt;
    qsizetype decimals = 0;
    if (i < size && text[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (isDigit(i))
            ++i;
        decimals = i - fractionStart;
        if (decimals == 0)
            return std::nullopt;
    }
    bool hasExponent = false;
    if (i < size && (text[i] == u'E' || text[i] == u'e')) {
        hasExponent = true;
        ++i;
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        while (isDigit(i))
            ++i;
        if (i == exponentStart)
            return std::nullopt;
    }
    // Any character left over, such as a trailing space or a second point, means the text is not a
    // plain number.
    if (i != size)
        return std::nullopt;

    // Significant digits: from the first non-zero digit, the point aside.
    int significant = 0;
    bool started = false;
    // Leading zeros, including those after the point, are not counted: in "0.00120" counting
    // starts at '1' and gives 3.
    for (qsizetype k = integerStart; k < size; ++k) {
        const QChar c = text[k];
        if (c == u'E' || c == u'e')
            break;
        if (c == u'.')
            continue;
        started = started || c != u'0';
        if (started)
            ++significant;
    }
    if (significant > 15)
        return std::nullopt;
    if (negative && !started)
        return std::nullopt; // "-0" reads back as 0
    const double value = StrToFloat(text.toString());
    if (!std::isfinite(value))
        return std::nullopt;
    TPlainNumber number{value, QString()};
    // For example "1.50" gets "0.00", keeping its trailing zero; "123456789012" (12 digits) gets
    // "0"; "42" and "1.5E+20" keep General.
    if (!hasExponent) {
        if (decimals > 0)
            number.NumberFormat = QStringLiteral("0.") + QString(decimals, u'0');
        else if (integerDigits > 11)
            number.NumberFormat = QStringLiteral("0");
    }
    return number;
}
