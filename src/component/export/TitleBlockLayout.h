#pragma once
// The column-title block as spreadsheet cells: each multi-level title line
// becomes one sheet row whose groups are merged cells over their columns,
// and a column that no group covers on the lines just above the
// column-title row forms one tall cell with its title, as on the page.
#include <QString>
#include <vector>

class TStrings;

struct TTitleGroupCell
{
    int FirstColumn = 0; // 0-based, inclusive
    int LastColumn = 0;
    QString Caption;

    bool operator==(const TTitleGroupCell&) const = default;
};

struct TTitleBlockLayout
{
    // Per title line, its groups left to right. A group overlapping a later
    // one on the same line is left out (the later one is drawn over it on
    // the page); groups that name no column, or span none, are left out too.
    std::vector<std::vector<TTitleGroupCell>> Lines;
    // Per column, the title line its tall cell starts on; Lines.size() when
    // it is only the column-title row. An empty title line ends every tall
    // cell (the page leaves a blank band there).
    std::vector<int> TallCellFirstLine;
};

// Raises EConvertError for a column number that is not made of digits.
TTitleBlockLayout LayOutTitleBlock(const TStrings& titleArray, int columnCount);
