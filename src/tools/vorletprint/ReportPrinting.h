#pragma once
// The tool's outputs of one report, each one print job composed afresh
// (default columns, loading, printer set-up, pages) on the printer it needs.
// label names the report in progress lines.
#include "tools/vorletprint/ToolOptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TMetafile;
class TVorletReport;

// Prints on the built-in PDF printer into pdfFile; returns the page count.
int PrintToPdf(TVorletReport& report, const QString& pdfFile, const QString& label);

// The pages of the report as the PDF printer prints them (its resolution,
// its layout), kept as recorded pictures for images made afterwards.
std::vector<TMetafile> PrintToPages(TVorletReport& report, const QString& label);

// Raises EUsageError when range starts beyond the last of pageCount pages.
void CheckPageRange(const TPageRange& range, int pageCount);

// Writes the pages in range (checked) as PNG images at dpi, named by
// fileName(page number); returns the files written. Each image is written
// beside its file and renamed over it once complete, so a failed write
// leaves no part of an image and an earlier image as it was.
QStringList WritePngPages(const std::vector<TMetafile>& pages, const TPageRange& range, int dpi,
                          const std::function<QString(int page)>& fileName);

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
