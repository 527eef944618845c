#pragma once
// Export to PDF: the report printed, as Print prints it, on the built-in PDF
// printer into a chosen file; the current printer is neither used nor changed.
#include <QString>

class TVorletReport;

// EPrinterError when the file cannot be written.
void PrintReportToPdf(TVorletReport& report, const QString& fileName);
