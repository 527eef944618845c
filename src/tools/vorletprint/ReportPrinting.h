#pragma once
// The tool's outputs of one report, each one print job composed afresh
// (default columns, loading, printer set-up, pages) on the printer it needs.
// label names the report in progress lines.
#include "tools/vorletprint/ToolOptions.h"

#include <QString>
#include <QStringList>
#include <functional>

class TVorletReport;

// Prints on the built-in PDF printer into pdfFile; returns the page count.
int PrintToPdf(TVorletReport& report, const QString& pdfFile, const QString& label);

struct TPngPages
{
    int PageCount = 0; // pages of the report
    QStringList Files; // the images written
};

// Images of the pages in range at dpi, named by fileName(page number): the
// report is printed on a printer of that resolution, so every fill, rule
// and text lands on whole image pixels as it would on paper (pages printed
// at 600 dots per inch and scaled down lose one-pixel rules under the cell
// fills beside them). Raises EUsageError when the range starts beyond the
// last page.
TPngPages PrintToPng(TVorletReport& report, const TPageRange& range, int dpi,
                     const std::function<QString(int page)>& fileName, const QString& label);

struct TPrinted
{
    QString PrinterName;
    QString PdfFile; // set when the built-in PDF printer stood in
    int PageCount = 0;
};

// Prints on the system printer printerName; on a machine without printers,
// on the built-in PDF printer into its default file. Raises EPrinterError
// naming the printers there are when none is called printerName.
TPrinted PrintToPrinter(TVorletReport& report, const QString& printerName, const QString& label);
