#pragma once
// The title of a column as the vertical arrangement shows it beside each
// value: on one line, so that it fits the one line the record gives it.
#include <QString>

class TStrings;

// The title's lines joined by a single space, each line without the blanks,
// line breaks and control characters at its ends; lines left empty are
// dropped. The title column is measured on this same text.
QString VerticalTitleText(const TStrings& title);
