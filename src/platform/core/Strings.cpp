/*
 * Keeps a list of text lines with bounds-checked access and converts it to and from one block of
 * text. Text ends every line with CR LF and SetText splits at any line break, so a round trip
 * keeps the lines unless a line itself contains CR or LF.
 */
#include "platform/core/Strings.h"

#include "platform/core/Exceptions.h"

void TStrings::Assign(const TPersistent& source)
{
    // Another TStrings gives its lines; any other source goes to the base class Assign.
    if (const auto* other = dynamic_cast<const TStrings*>(&source)) {
        lines_ = other->lines_;
        return;
    }
    TPersistent::Assign(source);
}

const QString& TStrings::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lines_[index];
}

void TStrings::SetStrings(int index, const QString& line)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines_[index] = line;
}

void TStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines_.removeAt(index);
}

QString TStrings::Text() const
{
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

void TStrings::SetText(const QString& text)
{
    lines_.clear();
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines_.append(line);
            line.clear();
            // A CR directly followed by LF is one break, so "a\r\nb" gives the lines "a" and "b"
            // with no empty line between.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // "a\nb" gives "a" and "b", while "a\n" and empty text add nothing after the last break.
    if (!line.isEmpty())
        lines_.append(line);
}
