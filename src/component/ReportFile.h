#pragma once
// Report files (".rep"): a report's settings as a component stream, then the
// rows it was last loaded with, one line of GBK text per row, each followed
// by CR LF. A report loaded from a file has no source and prints its rows.
//
// Loading is all or nothing: the whole file is read and checked before the
// report changes, so a bad, truncated or foreign file raises EReadError and
// leaves the report's settings, name, rows and source as they were.
#include <QByteArray>

#include <optional>

class QIODevice;
class QString;
class TVorletReport;

// Builds the default columns and loads the rows from the source (a report
// without a source keeps its rows), then writes the file at the stream's
// current position. Raises EFileError when the stream takes fewer bytes.
void SaveReportToStream(TVorletReport& report, QIODevice& stream);
// Writes the whole file, or on failure leaves an existing file as it was.
void SaveReportToFile(TVorletReport& report, const QString& fileName);

// Signs that a file which loaded may have been cut short. This program ends
// every row with CR LF and gives it a cell per column; files from elsewhere
// may lack the final line end, so either sign is a warning, not an error.
struct TReportFileLoad
{
    bool LastRowUnended = false;
    std::optional<int> FirstShortRow; // from 1: fewer cells than the report has columns

    bool MayBeCutShort() const { return LastRowUnended || FirstShortRow.has_value(); }
};

// Reads a report file that fills the stream from position 0 to its end. A
// stored name that another component of the report's owner holds raises
// EComponentNameError, also with nothing changed.
TReportFileLoad LoadReportFromStream(TVorletReport& report, QIODevice& stream);
TReportFileLoad LoadReportFromFile(TVorletReport& report, const QString& fileName);

// The file's bytes for the report's settings and rows as they are (no
// columns are built, no rows loaded).
QByteArray ReportFileBytes(const TVorletReport& report);
// Loads the report from a whole file's bytes, all or nothing.
TReportFileLoad LoadReportFromBytes(TVorletReport& report, const QByteArray& bytes);
