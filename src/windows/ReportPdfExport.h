#pragma once
// Export to PDF: the report printed, as Print prints it, on the built-in PDF
// printer into a chosen file; the current printer stays what it was.
#include <QString>

class TVorletReport;

// EPrinterError when the file cannot be written; the printer that was
// current is restored in every case.
void PrintReportToPdf(TVorletReport& report, const QString& fileName);
