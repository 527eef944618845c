#pragma once
// Choices for writing a report as CSV.
#include <QChar>

enum class TByteOrderMark
{
    Without,
    // UTF-8's byte order mark first, by which spreadsheet programs know the
    // file is UTF-8 rather than the system's code page.
    With
};

enum class TCsvTitleLine
{
    // A first line with each column's title (its lines as one line).
    ColumnTitles,
    None
};

struct TCsvOptions
{
    TByteOrderMark ByteOrderMark = TByteOrderMark::Without;
    TCsvTitleLine TitleLine = TCsvTitleLine::ColumnTitles;
    // Between fields; ";" suits locales whose decimal separator is ",".
    QChar Separator = u',';
};
