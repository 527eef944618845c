/*
 * Turns the parsed title array into merged cells for each line and, for each column, the line
 * where its tall title cell starts. LayOutTitleBlock first builds every line's cells, then scans
 * each column upward through them.
 */
#include "component/export/TitleBlockLayout.h"

#include "component/TitleArray.h"
#include "platform/core/Strings.h"

#include <algorithm>

TTitleBlockLayout LayOutTitleBlock(const TStrings& titleArray, int columnCount)
{
    TTitleBlockLayout layout;
    const std::vector<std::vector<TColTitleArrayRec>> parsed = ParseTitleArray(titleArray);
    for (const std::vector<TColTitleArrayRec>& groups : parsed) {
        std::vector<bool> taken(static_cast<std::size_t>(columnCount), false);
        std::vector<TTitleGroupCell> cells;
        const std::vector<TColTitleArrayRec> placeable = PlaceableTitleGroups(groups, columnCount);
        // Later groups first: on the page they are drawn over earlier ones.
        for (auto g = placeable.rbegin(); g != placeable.rend(); ++g) {
            // A group whose last column comes before its first spans nothing and is skipped.
            if (g->LastColumn < g->FirstColumn)
                continue;
            const int first = g->FirstColumn - 1;
            const int last = g->LastColumn - 1;
            // A group touching any column that a later group already holds is dropped whole, not
            // clipped.
            if (std::any_of(taken.begin() + first, taken.begin() + last + 1,
                            [](bool t) { return t; }))
                continue;
            std::fill(taken.begin() + first, taken.begin() + last + 1, true);
            cells.push_back({first, last, g->Caption});
        }
        std::sort(cells.begin(), cells.end(),
                  [](const auto& a, const auto& b) { return a.FirstColumn < b.FirstColumn; });
        layout.Lines.push_back(std::move(cells));
    }

    const int lineCount = static_cast<int>(layout.Lines.size());
    layout.TallCellFirstLine.assign(static_cast<std::size_t>(columnCount), lineCount);
    for (int column = 0; column < columnCount; ++column) {
        for (int line = lineCount - 1; line >= 0; --line) {
            const std::vector<TTitleGroupCell>& cells = layout.Lines[std::size_t(line)];
            const bool covered = std::any_of(cells.begin(), cells.end(), [&](const auto& c) {
                return c.FirstColumn <= column && column <= c.LastColumn;
            });
            if (titleArray[line].isEmpty() || covered)
                break;
            layout.TallCellFirstLine[std::size_t(column)] = line;
        }
    }
    return layout;
}
