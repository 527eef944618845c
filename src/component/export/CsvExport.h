#pragma once
// The report as CSV (RFC 4180): UTF-8, lines ending CR LF, one line per
// row-store line that OnPrintDetail lets print, each field the text the
// page shows (Format applied). A field holding the separator, a double
// quote, a CR or an LF is put in double quotes, its quotes doubled, so any
// text comes back as written.
#include "component/export/CsvOptions.h"

#include <QString>

class TVorletReport;

// Loads the rows as printing does (BeforePrint, default columns, LoadData)
// and writes them to path. The file appears whole or not at all; raises
// EFileError when it cannot be written, and the errors of loading and
// formatting as printing would. A separator that is a quote, CR or LF is
// refused with EConvertError.
void ExportReportToCsv(TVorletReport& report, const QString& path, const TCsvOptions& options);

// One field as written (quoted only when it needs to be).
QString CsvField(const QString& text, QChar separator);
