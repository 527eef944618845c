#pragma once
// The command line of vorletprint, parsed and checked before anything runs.
#include "demo/ConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

enum class TToolAction
{
    Help,
    Render,  // one report (--demo or --file) to the outputs asked for
    AllDemos // every demonstration report to PDF and a PNG of page 1
};

// The tool's exit status.
enum TExitStatus : int
{
    esDone = 0,
    esFailed = 1, // the report could not be rendered
    esUsage = 2   // the command line cannot be run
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
    // The outputs of --demo and --file (see OutputOptions()); empty: not asked for.
    QString PdfFile;
    QString PngDir;
    QString PrinterName;
    QString SaveFile;
    QString XlsxFile;
    QString CsvFile;
    TPageRange Pages;
    int Dpi = DefaultDpi;
    QString AllDemosDir;

    bool operator==(const TToolOptions&) const = default;
};

// What an output option's value names.
enum class TOutputPlace
{
    File,   // a file the output writes
    Folder, // a folder the output fills with files named by OutputFileInFolder
    Device  // a printer: nothing on disk
};

// One output of --demo and --file. A new output is one more row of
// OutputOptions(): the checks that one is given, and that outputs and
// inputs name different files, cover it from there.
struct TOutputOption
{
    QString Name; // "--pdf"
    QString TToolOptions::*Value;
    TOutputPlace Place;
    // For a Folder: whether a file of that name is one the output writes there.
    std::function<bool(const QString& fileName)> WritesFile;
};

const std::vector<TOutputOption>& OutputOptions();

// The image of page (from 1) in the --png folder: page-001.png, ...
QString PngPageFileName(int page);
// The files --all-demos writes for demonstration report number.
QString AllDemosPdfFileName(int number);
QString AllDemosPngFileName(int number);

// A command line read: options to run, or the one line that says why it
// cannot run and the exit status that goes with it.
struct TParsedCommandLine
{
    std::optional<TToolOptions> Options;
    QString Error;
    int ExitStatus = esDone;
};

// arguments without the program name.
TParsedCommandLine ParseCommandLine(const QStringList& arguments);

// What --help prints.
QString UsageText();
