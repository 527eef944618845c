/*
 * Gives the exports the same row path that printing uses. LoadRowsForExport runs BeforePrint,
 * builds default columns and loads the data. ForEachPrintedRow then copies each stored line into
 * the report's CurrentCells, lets OnPrintDetail edit or suppress it, and passes every remaining
 * line to the writer.
 */
#include "component/export/ExportRows.h"

#include "component/Column.h"
#include "component/RowStore.h"
#include "component/VorletReport.h"
#include "platform/core/Conversions.h"
#include "platform/core/Strings.h"

void LoadRowsForExport(TVorletReport& report)
{
    if (const TPrinting& beforePrint = report.BeforePrint())
        beforePrint(report);
    report.BuildDefaultColumns();
    report.LoadData();
}

int ForEachPrintedRow(TVorletReport& report,
                      const std::function<void(const std::vector<QString>& cells)>& write)
{
    const TRowStore& rows = report.RowStore();
    // The report's own buffer is reused for every line, so after the loop it holds the last line's
    // cells.
    std::vector<QString>& cells = report.CurrentCells();
    const int count = rows.Count();
    for (int r = 0; r < count; ++r) {
        const int cellCount = rows.CellCount(r);
        cells.resize(static_cast<std::size_t>(cellCount));
        for (int c = 0; c < cellCount; ++c)
            cells[static_cast<std::size_t>(c)] = rows.Cell(r, c).toString();
        bool canPrint = true;
        if (const TPrintDetail& onPrintDetail = report.OnPrintDetail())
            onPrintDetail(r + 1, cells, canPrint);
        if (canPrint)
            write(cells);
    }
    return count;
}

QString DisplayedCellText(const TColumn& column, const QString& cell)
{
    // An empty cell stays empty instead of being passed to StrToFloat.
    if (column.Format().isEmpty() || cell.isEmpty())
        return cell;
    return FormatFloat(column.Format(), StrToFloat(cell));
}

namespace {
bool IsCjk(QChar c)
{
    // Every code unit from U+2E80 up, and every surrogate, counts as CJK here.
    return c.unicode() >= 0x2E80 || c.isSurrogate();
}
} // namespace

QString TitleAsOneLine(const TStrings& lines)
{
    QString text;
    for (const QString& line : lines.Lines()) {
        if (line.isEmpty())
            continue;
        // A space goes in only when neither the end of the text so far nor the start of the new
        // line is CJK. For the lines "Net" and "profit" the result is "Net profit".
        if (!text.isEmpty() && !IsCjk(text.back()) && !IsCjk(line.front()))
            text += u' ';
        text += line;
    }
    return text;
}
