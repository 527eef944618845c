#pragma once
// A one-sheet workbook written through libxlsxwriter in constant-memory
// mode: rows must be written in order, and each row is on disk as soon as a
// later one begins, so memory stays flat however many rows there are.
// Errors of the library become EFileError naming the file.
#include "component/export/XlsxCellStyle.h"

#include <QString>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class TXlsxWorkbook
{
public:
    // The longest text a spreadsheet cell holds, in characters.
    static constexpr int MaxCellChars = 32767;

    explicit TXlsxWorkbook(const QString& path);
    ~TXlsxWorkbook();
    TXlsxWorkbook(const TXlsxWorkbook&) = delete;
    TXlsxWorkbook& operator=(const TXlsxWorkbook&) = delete;

    // Cells; a longer text is cut to MaxCellChars.
    void WriteText(int row, int column, const QString& text, const TXlsxCellStyle& style);
    void WriteNumber(int row, int column, double value, const TXlsxCellStyle& style);
    void WriteBlank(int row, int column, const TXlsxCellStyle& style);
    // Records a merged range; its cells are written as usual (the first
    // holds the content). Call it while firstRow is the row being written.
    void Merge(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // Call before the row's cells.
    void SetRowHeightPt(int row, double heightPt);
    void SetColumnWidthPx(int column, int widthPx);
    // Keeps the rows above row in view when scrolling.
    void FreezeRowsAbove(int row);

    // Writes the file. Raises EFileError when it cannot be written.
    void Close();

private:
    lxw_format* Format(const TXlsxCellStyle& style);
    void Check(int error, const char* what) const;

    QString path_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    // Few distinct styles occur; the last one found is tried first.
    std::vector<std::pair<TXlsxCellStyle, lxw_format*>> formats_;
    std::size_t lastFormat_ = 0;
};
