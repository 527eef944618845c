#pragma once
// The rows a report prints: one row per output line (detail, group header or
// group total), one cell of text per column, held compactly.
//
// Cells are kept structured, so a cell text can hold any character. Where a
// row must become one line of text (a report file), it is written as each
// cell preceded by the separator "┆"; the one rule that keeps such a line
// sound is that inside a cell a "┆" is written as "|" and a line break
// (CR LF, CR or LF) as one space.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

class TRowStore
{
public:
    static constexpr char16_t Separator = u'\u2506'; // "┆"

    int Count() const { return static_cast<int>(rowFirstCell_.size()) - 1; }
    bool IsEmpty() const { return Count() == 0; }
    int CellCount(int row) const;
    QStringView Cell(int row, int column) const;
    std::vector<QString> Cells(int row) const;

    void AddRow(std::span<const QString> cells);
    void Clear();
    void Swap(TRowStore& other) noexcept;

    // The row as a line: every cell preceded by "┆" (see the rule above).
    QString Line(int row) const;
    // Splits a line at "┆" into a new row; text before the first "┆" is
    // dropped, so the row has as many cells as the line has separators.
    void AddLine(QStringView line);
    // Splits a line into cells without storing it.
    static std::vector<QString> SplitLine(QStringView line);

    // Bytes held (text and offsets), for memory budgets.
    std::size_t ByteSize() const;

private:
    std::vector<char16_t> text_;
    std::vector<std::uint32_t> cellEnd_;         // end offset of each cell in text_
    std::vector<std::uint32_t> rowFirstCell_{0}; // first cell of each row, plus the end
};
