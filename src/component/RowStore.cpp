/*
 * Keeps rows of cell texts in three growing structures: text blocks holding cell texts back to
 * back, cellEnd_ with each cell's end offset inside its block, and rowEnd_ with the running cell
 * count at the end of each row. AppendCell adds one cell; a row is closed only when the current
 * cell count is pushed to rowEnd_, as AddRow and copy-assignment do. Reading a cell goes from row
 * to global cell index through rowEnd_, then to its block by binary search on FirstCell. Line,
 * SplitLine and AddLine convert a row to and from its separator text form.
 */
#include "component/RowStore.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {
// Text blocks of a million characters; a longer cell gets a block of its own.
constexpr std::size_t TextBlockChars = std::size_t(1) << 20;

// Used for bad rows and bad columns alike; the message carries only the index.
[[noreturn]] void RowIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
} // namespace

// size_ >> BlockBits is the block the new element falls in; when it equals the block count a fresh
// block is allocated. With 14 bits, element 16384 starts block 1. Blocks are left uninitialised,
// and only indices below size_ are read.
template <class T, int BlockBits> void TRowStore::TBlockArray<T, BlockBits>::PushBack(T value)
{
    if ((size_ >> BlockBits) == blocks_.size())
        blocks_.push_back(std::make_unique_for_overwrite<T[]>(std::size_t(1) << BlockBits));
    // The low bits give the slot within the block: 16385 & 16383 = 1.
    blocks_[size_ >> BlockBits][size_ & Mask] = value;
    ++size_;
}

template <class T, int BlockBits> void TRowStore::TBlockArray<T, BlockBits>::Clear()
{
    blocks_.clear();
    size_ = 0;
}

TRowStore::TRowStore(const TRowStore& other)
{
    *this = other;
}

// Copying rebuilds the other store cell by cell, so the text is packed into new blocks; it is
// built in a local and swapped in, so a throwing allocation leaves this store unchanged.
TRowStore& TRowStore::operator=(const TRowStore& other)
{
    if (this == &other)
        return *this;
    TRowStore copy;
    for (int row = 0; row < other.Count(); ++row) {
        const int n = other.CellCount(row);
        for (int c = 0; c < n; ++c)
            copy.AppendCell(other.Cell(row, c));
        copy.rowEnd_.PushBack(static_cast<std::uint32_t>(copy.cellEnd_.Size()));
    }
    Swap(copy);
    return *this;
}

// Clearing first and then swapping hands the moved-from store an empty state.
TRowStore& TRowStore::operator=(TRowStore&& other) noexcept
{
    if (this != &other) {
        Clear();
        Swap(other);
    }
    return *this;
}

// Example: rowEnd_ {3, 3, 5} gives 3 cells for row 0, none for row 1 and 2 for row 2.
int TRowStore::CellCount(int row) const
{
    if (row < 0 || row >= Count())
        RowIndexError(row);
    return static_cast<int>(rowEnd_[std::size_t(row)] - RowFirstCell(std::size_t(row)));
}

// CellCount checks the row first, so a bad row reports the row and a bad column reports the
// column.
std::size_t TRowStore::CellIndex(int row, int column) const
{
    if (column < 0 || column >= CellCount(row))
        RowIndexError(column);
    return RowFirstCell(std::size_t(row)) + static_cast<std::size_t>(column);
}

QStringView TRowStore::Cell(int row, int column) const
{
    // The cell exists once this returns, and the first block's FirstCell is 0, so the search below
    // lands past the first block and the step back stays in range.
    const std::size_t cell = CellIndex(row, column);
    // The block holding the cell: the last one whose first cell is not after it.
    const auto block =
        std::upper_bound(textBlocks_.begin(), textBlocks_.end(), cell,
                         [](std::size_t c, const TTextBlock& b) { return c < b.FirstCell; }) -
        1;
    // Example: a block with FirstCell 10 holds cell 10 from offset 0 and cell 11 from
    // cellEnd_[10]. The returned view points into block text that never moves when rows are added.
    const std::size_t begin = cell == block->FirstCell ? 0 : cellEnd_[cell - 1];
    return QStringView(block->Text.get() + begin, static_cast<qsizetype>(cellEnd_[cell] - begin));
}

std::vector<QString> TRowStore::Cells(int row) const
{
    std::vector<QString> cells;
    const int n = CellCount(row);
    cells.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        cells.push_back(Cell(row, c).toString());
    return cells;
}

// Offsets are stored as uint32, hence the length limit. A block without room is left with its
// unused tail and a new one begins at this cell, sized max(one million, length): with 6 characters
// free, a 10-character cell opens a new block.
void TRowStore::AppendCell(QStringView text)
{
    const std::size_t length = static_cast<std::size_t>(text.size());
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw EListError(QStringLiteral("A cell text of %1 characters is too long").arg(length));
    if (textBlocks_.empty() || textBlocks_.back().Capacity - textBlocks_.back().Used < length) {
        const std::size_t capacity = std::max(TextBlockChars, length);
        textBlocks_.push_back(
            {std::make_unique_for_overwrite<char16_t[]>(capacity), capacity, 0, cellEnd_.Size()});
    }
    TTextBlock& block = textBlocks_.back();
    // An empty cell copies nothing but still gets an end equal to the one before, so it reads as
    // "".
    if (length > 0)
        std::memcpy(block.Text.get() + block.Used, text.utf16(), length * sizeof(char16_t));
    block.Used += length;
    cellEnd_.PushBack(static_cast<std::uint32_t>(block.Used));
}

void TRowStore::AddRow(std::span<const QString> cells)
{
    for (const QString& cell : cells)
        AppendCell(cell);
    rowEnd_.PushBack(static_cast<std::uint32_t>(cellEnd_.Size()));
}

void TRowStore::Clear()
{
    textBlocks_.clear();
    cellEnd_.Clear();
    rowEnd_.Clear();
}

void TRowStore::Swap(TRowStore& other) noexcept
{
    std::swap(textBlocks_, other.textBlocks_);
    std::swap(cellEnd_, other.cellEnd_);
    std::swap(rowEnd_, other.rowEnd_);
}

// Example: cells "a┆b", "x\r\ny" give "┆a|b┆x y". A row without cells gives "", one empty cell
// gives "┆".
QString TRowStore::Line(int row) const
{
    QString line;
    const int n = CellCount(row);
    for (int c = 0; c < n; ++c) {
        line += QChar(Separator);
        const QStringView cell = Cell(row, c);
        for (qsizetype i = 0; i < cell.size(); ++i) {
            const QChar ch = cell[i];
            if (ch == QChar(Separator)) {
                line += u'|';
            } else if (ch == u'\r' || ch == u'\n') {
                line += u' ';
                // A CR followed by LF becomes one space, not two.
                if (ch == u'\r' && i + 1 < cell.size() && cell[i + 1] == u'\n')
                    ++i;
            } else {
                line += ch;
            }
        }
    }
    return line;
}

// Example: "x┆a┆┆b" gives "a", "" and "b"; "x" is dropped. A "|" is kept, not turned back into
// "┆".
std::vector<QString> TRowStore::SplitLine(QStringView line)
{
    std::vector<QString> cells;
    for (const QChar ch : line) {
        if (ch == QChar(Separator))
            cells.emplace_back();
        else if (!cells.empty())
            cells.back() += ch;
    }
    return cells;
}

void TRowStore::AddLine(QStringView line)
{
    const std::vector<QString> cells = SplitLine(line);
    AddRow(cells);
}

// Counts whole allocated blocks, unused tails included, so the figure is at least the text held.
std::size_t TRowStore::ByteSize() const
{
    std::size_t bytes = cellEnd_.ByteSize() + rowEnd_.ByteSize();
    for (const TTextBlock& block : textBlocks_)
        bytes += block.Capacity * sizeof(char16_t);
    return bytes;
}
