/*
 * Turns a band's text into what it draws. The first "|#|" is found by exact search and replaced by
 * the page number. The first "|RECORDCOUNT|" is found by a search that upper-cases only the ASCII
 * letters of the text, and is replaced by the row count.
 */
#include "component/BandText.h"

namespace {

// Position of needle (upper case ASCII) in text, comparing a-z as A-Z only.
qsizetype IndexOfAsciiUpper(const QString& text, QStringView needle)
{
    // If needle is longer than text, last is negative, the loop never runs and -1 is returned.
    const qsizetype last = text.size() - needle.size();
    for (qsizetype at = 0; at <= last; ++at) {
        qsizetype k = 0;
        for (; k < needle.size(); ++k) {
            char16_t c = text[at + k].unicode();
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
            if (c != needle[k].unicode())
                break;
        }
        if (k == needle.size())
            return at;
    }
    return -1;
}

} // namespace

QString SubstituteBandPlaceholders(const QString& text, int pageNumber, int recordCount)
{
    static constexpr QStringView pagePlaceholder = u"|#|";
    static constexpr QStringView countPlaceholder = u"|RECORDCOUNT|";
    QString result = text;
    // The page number is inserted before the count is searched for. For example, "Page |#| of
    // |recordcount|" with page 3 and 120 rows gives "Page 3 of 120".
    if (const qsizetype at = result.indexOf(pagePlaceholder); at >= 0)
        result.replace(at, pagePlaceholder.size(), QString::number(pageNumber));
    if (const qsizetype at = IndexOfAsciiUpper(result, countPlaceholder); at >= 0)
        result.replace(at, countPlaceholder.size(), QString::number(recordCount));
    return result;
}
