#include "component/RowStore.h"

#include "platform/Exceptions.h"

namespace {
[[noreturn]] void RowIndexError(int index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
} // namespace

int TRowStore::CellCount(int row) const
{
    if (row < 0 || row >= Count())
        RowIndexError(row);
    return static_cast<int>(rowFirstCell_[row + 1] - rowFirstCell_[row]);
}

QStringView TRowStore::Cell(int row, int column) const
{
    if (column < 0 || column >= CellCount(row))
        RowIndexError(column);
    const std::size_t cell = rowFirstCell_[row] + static_cast<std::size_t>(column);
    const std::size_t begin = cell == 0 ? 0 : cellEnd_[cell - 1];
    return QStringView(text_.data() + begin, static_cast<qsizetype>(cellEnd_[cell] - begin));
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

void TRowStore::AddRow(std::span<const QString> cells)
{
    for (const QString& cell : cells) {
        const auto* data = reinterpret_cast<const char16_t*>(cell.utf16());
        text_.insert(text_.end(), data, data + cell.size());
        cellEnd_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    rowFirstCell_.push_back(static_cast<std::uint32_t>(cellEnd_.size()));
}

void TRowStore::Clear()
{
    text_.clear();
    cellEnd_.clear();
    rowFirstCell_.assign(1, 0);
}

void TRowStore::Swap(TRowStore& other) noexcept
{
    text_.swap(other.text_);
    cellEnd_.swap(other.cellEnd_);
    rowFirstCell_.swap(other.rowFirstCell_);
}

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
                if (ch == u'\r' && i + 1 < cell.size() && cell[i + 1] == u'\n')
                    ++i;
            } else {
                line += ch;
            }
        }
    }
    return line;
}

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

std::size_t TRowStore::ByteSize() const
{
    return text_.capacity() * sizeof(char16_t) + cellEnd_.capacity() * sizeof(std::uint32_t) +
           rowFirstCell_.capacity() * sizeof(std::uint32_t);
}
