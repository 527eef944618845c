/*
 * Parses title-array lines, each a series of "|first|last|caption" groups, into TColTitleArrayRec
 * values, one list per line, and fits groups to a column count. PlaceableTitleGroups drops groups
 * whose first column is outside 1 to the count and caps each last column at the count.
 */
#include "component/TitleArray.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <limits>

namespace {

// The number a field holds after ch is appended to its decimal text.
int AppendDigit(int value, QChar ch)
{
    // The text is built only for the error: titles may be drawn above every row.
    const auto invalid = [&] {
        return EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(QString::number(value) + ch));
    };
    // A non-digit throws with the digits so far plus that character, for example '12x'.
    if (ch < u'0' || ch > u'9')
        throw invalid();
    // Widening to long long catches overflow: 214748364 × 10 + 8 exceeds the int maximum and
    // throws.
    const long long next = static_cast<long long>(value) * 10 + (ch.unicode() - u'0');
    if (next > std::numeric_limits<int>::max())
        throw invalid();
    return static_cast<int>(next);
}

} // namespace

std::vector<TColTitleArrayRec> ParseTitleArrayLine(QStringView line)
{
    std::vector<TColTitleArrayRec> groups;
    int field = 0; // 0 before the first "|", then 1 first, 2 last, 3 caption
    for (const QChar ch : line) {
        if (ch == u'|') {
            // The field goes 1, 2, 3 and back to 1 at every fourth "|", which starts a new group.
            // Example: "|2|4|Total" gives first 2, last 4, caption "Total"; text before the first
            // "|" is ignored and an empty number field stays 0.
            field = field == 3 ? 1 : field + 1;
            if (field == 1)
                groups.emplace_back();
            continue;
        }
        switch (field) {
        case 1:
            groups.back().FirstColumn = AppendDigit(groups.back().FirstColumn, ch);
            break;
        case 2:
            groups.back().LastColumn = AppendDigit(groups.back().LastColumn, ch);
            break;
        case 3:
            groups.back().Caption.append(ch);
            break;
        default:
            break;
        }
    }
    return groups;
}

std::vector<std::vector<TColTitleArrayRec>> ParseTitleArray(const TStrings& lines)
{
    std::vector<std::vector<TColTitleArrayRec>> parsed;
    parsed.reserve(lines.Count());
    for (const QString& line : lines.Lines())
        parsed.push_back(ParseTitleArrayLine(line));
    return parsed;
}

std::vector<TColTitleArrayRec> PlaceableTitleGroups(std::vector<TColTitleArrayRec> groups,
                                                    int columnCount)
{
    // Example with 5 columns: groups starting at 0 or 6 are dropped, a group 4 to 9 is kept as 4
    // to 5.
    std::erase_if(groups, [&](const TColTitleArrayRec& g) {
        return g.FirstColumn < 1 || g.FirstColumn > columnCount;
    });
    for (TColTitleArrayRec& g : groups)
        g.LastColumn = std::min(g.LastColumn, columnCount);
    return groups;
}
