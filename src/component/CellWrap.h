#pragma once
// Lays a wrapping cell's text out on the lines of its column. Text breaks
// between any two characters (there is no word search): a character that
// would reach the column's right edge starts a new line. Every line starts
// 5 pixels in, except the last, which takes the cell's alignment.
#include <QStringView>
#include <functional>
#include <vector>

class TCellWrap
{
public:
    // Width in pixels of a text in the cell's font.
    using TTextWidth = std::function<int(QStringView text)>;
    // Offset from the column's left edge of a text that is the cell's last
    // line (its alignment within the column).
    using TLastLineOffset = std::function<int(QStringView lastLine)>;

    static constexpr double LineStartPx = 5;

    struct TLine
    {
        int FirstChar; // index into the text (UTF-16 units)
        int EndChar;   // one past the line's last character
        double StartXOffsetPx;
    };

    TCellWrap(TTextWidth textWidth, TLastLineOffset lastLineOffset);

    // Lays out text from firstChar on, the first line starting at
    // firstXOffsetPx. The first line may be empty (its first character does
    // not fit after the offset); every further line holds at least one
    // character. A surrogate pair is one character.
    void Layout(QStringView text, int firstChar, double firstXOffsetPx, double columnWidthPx);

    const std::vector<TLine>& Lines() const { return lines_; }
    // X offset of each laid-out character's left edge, by text index
    // (entries before firstChar and of a pair's second half are unused).
    double CharXOffsetPx(int charIndex) const { return xOffsets_[charIndex]; }

private:
    TTextWidth textWidth_;
    TLastLineOffset lastLineOffset_;
    std::vector<TLine> lines_;
    std::vector<double> xOffsets_;
};
