#pragma once
// The rows a report prints: one row per output line (detail, group header or
// group total), one cell of text per column, held compactly.
//
// Cells are kept structured, so a cell text can hold any character. Where a
// row must become one line of text (a report file), it is written as each
// cell preceded by the separator "┆"; the one rule that keeps such a line
// sound is that inside a cell a "┆" is written as "|" and a line break
// (CR LF, CR or LF) as one space.
//
// Storage grows in fixed-size blocks that never move: filling a million rows
// copies nothing and leaves at most one partly used block per array.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class TRowStore
{
public:
    static constexpr char16_t Separator = u'\u2506'; // "┆"

    TRowStore() = default;
    TRowStore(const TRowStore& other);
    TRowStore& operator=(const TRowStore& other);
    // A store moved from is empty.
    TRowStore(TRowStore&&) noexcept = default;
    TRowStore& operator=(TRowStore&& other) noexcept;

    int Count() const { return static_cast<int>(rowEnd_.Size()); }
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
    // An array that grows by blocks of 2^BlockBits elements.
    template <class T, int BlockBits> class TBlockArray
    {
    public:
        TBlockArray() = default;
        TBlockArray(TBlockArray&& other) noexcept
            : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0))
        {
        }
        TBlockArray& operator=(TBlockArray&& other) noexcept
        {
            blocks_ = std::exchange(other.blocks_, {});
            size_ = std::exchange(other.size_, 0);
            return *this;
        }

        std::size_t Size() const { return size_; }
        const T& operator[](std::size_t i) const { return blocks_[i >> BlockBits][i & Mask]; }
        void PushBack(T value);
        void Clear();
        std::size_t ByteSize() const
        {
            return blocks_.size() * (std::size_t(1) << BlockBits) * sizeof(T);
        }

    private:
        static constexpr std::size_t Mask = (std::size_t(1) << BlockBits) - 1;
        std::vector<std::unique_ptr<T[]>> blocks_;
        std::size_t size_ = 0;
    };

    struct TTextBlock
    {
        std::unique_ptr<char16_t[]> Text;
        std::size_t Capacity;
        std::size_t Used;
        std::size_t FirstCell; // index of the block's first cell
    };

    std::size_t RowFirstCell(std::size_t row) const { return row == 0 ? 0 : rowEnd_[row - 1]; }
    std::size_t CellIndex(int row, int column) const;
    void AppendCell(QStringView text);

    std::vector<TTextBlock> textBlocks_;
    // End of each cell's text in its block; the cell starts where the
    // cell before it ends, or at 0 when it is the first of its block.
    TBlockArray<std::uint32_t, 14> cellEnd_;
    // One past the last cell of each row: the first cell of the next.
    TBlockArray<std::uint32_t, 14> rowEnd_;
};
