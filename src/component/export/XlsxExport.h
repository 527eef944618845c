#pragma once
// The report as a spreadsheet workbook (.xlsx): one sheet that reads like
// the report. On top the page-header, report-title and detail-header band
// texts, each merged across the columns; then the multi-level title lines
// with their groups as merged cells, and the column titles, all frozen in
// view; then every row-store line in order with each column's font,
// alignment, colour and wrapping, as OnPrintDetail leaves them; then the
// detail-footer texts. Numbers stay numbers: a column Format the
// spreadsheet can express becomes the cell's number format, other Formats
// are written as the formatted text. Column widths are the columns' shares
// of the page body in pixels at 96 per inch.
//
// A vertically arranged report is written as it prints: per record a blank
// row, then one title-value row per column.
#include <QString>

class TVorletReport;

// Loads the rows as printing does (BeforePrint, default columns, LoadData)
// and writes the workbook to path. The file appears whole or not at all;
// raises EFileError when it cannot be written, and the errors of loading
// and formatting as printing would.
void ExportReportToXlsx(TVorletReport& report, const QString& path);
