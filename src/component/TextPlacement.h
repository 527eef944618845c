#pragma once
// Placing text in cells and bands: the horizontal offset of an aligned text,
// and cutting texts by character position (one Chinese character is one
// character, as word wrap counts).
#include "platform/core/Alignment.h"

#include <QString>
#include <QStringView>

class TCanvas;

// Offset in device pixels from the left edge of an available width at which a
// text of textWidthPx is drawn: 5 for left alignment, width − text − 6 for
// right alignment, half the difference truncated toward zero for centring.
// Not clamped: a text wider than the space gives a negative offset.
int AlignOffset(int widthPx, int textWidthPx, TAlignment alignment);
// The same for text measured in canvas's current font.
int AlignOffset(const TCanvas& canvas, int widthPx, TAlignment alignment, QStringView text);

// The characters from position first to position last, both included and
// counted from 1. A first position below 1 starts at the first character, a
// last position beyond the text ends at its end; an empty range gives "".
QString CopyChars(QStringView text, int first, int last);
