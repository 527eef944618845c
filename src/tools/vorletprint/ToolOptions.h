#pragma once
// The command line of vorletprint, parsed and checked before anything runs.
#include "demo/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class TToolAction
{
    Help,
    Render,  // one report (--demo or --file) to the outputs asked for
    AllDemos // every demonstration report to PDF and a PNG of page 1
};

// Pages First to Last, counted from 1; no Last: to the end.
struct TPageRange
{
    int First = 1;
    std::optional<int> Last;
    bool operator==(const TPageRange&) const = default;
};

struct TToolOptions
{
    static constexpr int DefaultDpi = 150;

    TToolAction Action = TToolAction::Help;
    std::optional<int> Demo; // 1 to 5
    QString ReportFile;
    std::optional<TConnectionSettings> Database; // none: the embedded database
    QString PdfFile;
    QString PngDir;
    TPageRange Pages;
    int Dpi = DefaultDpi;
    std::optional<QString> PrinterName;
    QString SaveFile;
    QString AllDemosDir;
};

// arguments without the program name. Raises EUsageError with a one-line
// message for anything the tool cannot run.
TToolOptions ParseToolOptions(const QStringList& arguments);

// "A-B", "A" or "A-"; EUsageError otherwise.
TPageRange ParsePageRange(const QString& text);

// What --help prints.
QString UsageText();
