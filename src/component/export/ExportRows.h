#pragma once
// What the exports share with printing: the rows are loaded as a print job
// loads them, and each row-store line passes the same OnPrintDetail event
// before it is written, so texts and column settings a handler changes (the
// master/detail colouring, for one) reach the file as they reach the page.
#include <QString>
#include <functional>
#include <vector>

class TColumn;
class TStrings;
class TVorletReport;

// As a print job begins: BeforePrint, default columns, LoadData.
void LoadRowsForExport(TVorletReport& report);

// Calls write(cells) for every row-store line in order, after OnPrintDetail
// (raised with the line's 1-based number, as when printing) has seen the
// cells; lines it suppresses are skipped. Returns the number of lines
// handled, suppressed ones included (what "|RECORDCOUNT|" counts).
int ForEachPrintedRow(TVorletReport& report,
                      const std::function<void(const std::vector<QString>& cells)>& write);

// The text a horizontal row shows for a cell: formatted by the column's
// Format when both are non-empty (a text that is no number raises
// EConvertError, as printing does), else the cell as it is.
QString DisplayedCellText(const TColumn& column, const QString& cell);

// A title's lines as one line of text: empty lines dropped, the rest joined
// directly where either side is a CJK character (自有或 + 合同) and with
// one space elsewhere (Fixed + assets).
QString TitleAsOneLine(const TStrings& lines);
