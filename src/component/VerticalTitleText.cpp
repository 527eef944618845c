/*
 * Flattens a column title's stored lines into one line. Each piece between line breaks is trimmed
 * of blanks at both ends, empty pieces are dropped, and the rest are joined with single spaces.
 */
#include "component/VerticalTitleText.h"

#include "platform/core/Strings.h"

#include <QStringList>

namespace {

bool IsBlank(QChar ch)
{
    // Any code unit up to U+0020 counts as blank, which covers the space and the control
    // characters, including tab and the line breaks.
    return ch.unicode() <= u' ';
}

QStringView TrimBlanks(QStringView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

QString VerticalTitleText(const TStrings& title)
{
    QString joined;
    for (const QString& line : title.Lines()) {
        // A stored line may itself hold line breaks; each piece is a line.
        for (QStringView piece : QStringView(line).tokenize(u'\n')) {
            for (QStringView part : piece.tokenize(u'\r')) {
                const QStringView trimmed = TrimBlanks(part);
                if (trimmed.isEmpty())
                    continue;
                if (!joined.isEmpty())
                    joined += u' ';
                joined += trimmed;
            }
        }
    }
    return joined;
}
