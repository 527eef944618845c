/*
 * Turns the tool's argument list into a checked TToolOptions, or into one usage message with exit
 * status esUsage. ParseCommandLine calls ReadOptions. ReadOptions first calls OptionValues, which
 * runs QCommandLineParser over every option that takes a value and collects each value once.
 * ReadOptions then checks which options go together, parses numbers and page ranges, and picks the
 * action. CheckPathsApart runs last and compares every path the run reads or writes. Every refusal
 * is thrown as EUsageError and caught only in ParseCommandLine, so a run starts only after the
 * whole line is accepted. ValueOptions, OutputNames, PathUses and ReadOptions all loop over the
 * OutputOptions table and reach each output's field through its member pointer.
 */
#include "tools/vorletprint/ToolOptions.h"

#include "demo/DemoDatabase.h"
#include "demo/DemoReports.h"
#include "tools/vorletprint/UsageError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace {

// The options of what to render and how; the outputs come from OutputOptions().
const QStringList InputOptions = {QStringLiteral("--demo"), QStringLiteral("--file"),
                                  QStringLiteral("--db"),   QStringLiteral("--pages"),
                                  QStringLiteral("--dpi"),  QStringLiteral("--all-demos")};
const QString HelpOption = QStringLiteral("--help");
const QString HelpShortOption = QStringLiteral("-h");

// The inclusive bounds ParseNumber applies to --dpi; UsageText states the same range, 10 to 1200.
constexpr int MinDpi = 10;
constexpr int MaxDpi = 1200;

// "--pdf" as QCommandLineParser names it: "pdf".
QString BareName(const QString& option)
{
    // Strips two dashes when there are two, otherwise one: "--pdf" gives "pdf" and "-h" gives "h".
    return option.mid(option.startsWith(u"--") ? 2 : 1);
}

// Lists the input options and then each output's name in table order. OptionValues uses it to
// register the options, and RaiseParseError uses it to tell that a trailing option lacks its
// value.
QStringList ValueOptions()
{
    QStringList names = InputOptions;
    for (const TOutputOption& output : OutputOptions())
        names << output.Name;
    return names;
}

// Accepts only a whole number from low to high, both ends included. toInt fails on an empty value,
// on non-digits and on a number outside int. Example: "--dpi 5" against 10..1200 throws "--dpi
// wants dots per inch from 10 to 1200, not '5'".
int ParseNumber(const QString& option, const QString& value, int low, int high, const QString& what)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high)
        throw EUsageError(QStringLiteral("%1 wants %2 from %3 to %4, not '%5'")
                              .arg(option, what)
                              .arg(low)
                              .arg(high)
                              .arg(value));
    return number;
}

void Check(bool condition, const QString& message)
{
    if (!condition)
        throw EUsageError(message);
}

// "A-B", "A" or "A-"; EUsageError otherwise.
TPageRange ParsePageRange(const QString& text)
{
    const auto bad = [&text]() {
        return EUsageError(
            QStringLiteral("--pages wants A-B, A or A- (pages from 1), not '%1'").arg(text));
    };
    // Splitting on '-' gives "3-7" → ["3","7"], "3-" → ["3",""] and "3" → ["3"]. "-3" leaves
    // parts[0] empty and "3-4-5" gives three parts, so both are refused. The split always returns
    // at least one part, so parts[0] always exists.
    const QStringList parts = text.split(u'-');
    if (parts.size() > 2 || parts[0].isEmpty())
        throw bad();
    bool ok = false;
    TPageRange range;
    range.First = parts[0].toInt(&ok);
    if (!ok || range.First < 1)
        throw bad();
    // A single number is a single page: "4" gives pages 4 to 4.
    if (parts.size() == 1) {
        range.Last = range.First;
    } else if (!parts[1].isEmpty()) {
        const int last = parts[1].toInt(&ok);
        // A range running backwards, such as "5-3", is refused.
        if (!ok || last < range.First)
            throw bad();
        range.Last = last;
    }
    return range;
}

// The argument that brought QCommandLineParser's unknown option name: "--colour"
// for "colour", "-x" or "-hx" for "x" (single-dash words are short options).
QString UnknownArgument(const QStringList& arguments, const QString& name)
{
    // Only the text before '=' is compared, so "--colour=red" matches "colour". For a one-letter
    // name, any single-dash argument that contains the letter matches, because the parser reads
    // "-hx" as the short options h and x. When no argument matches, the function falls back to
    // "--" plus the name.
    for (const QString& argument : arguments) {
        const QString option = argument.section(u'=', 0, 0);
        if (option == QStringLiteral("--") + name)
            return option;
        if (name.size() == 1 && option.startsWith(u'-') && !option.startsWith(u"--") &&
            option.contains(name))
            return option;
    }
    return QStringLiteral("--") + name;
}

// Raises the message of a command line QCommandLineParser refused.
[[noreturn]] void RaiseParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Only the first unknown option is reported.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        throw EUsageError(QStringLiteral("unknown option '%1' (see --help)")
                              .arg(UnknownArgument(arguments, unknown.front())));
    // The parser takes the next argument as an option's value, whatever it
    // is: only the last argument can lack one.
    if (!arguments.isEmpty() && ValueOptions().contains(arguments.back()))
        throw EUsageError(QStringLiteral("%1 needs a value").arg(arguments.back()));
    // A flag given a value ("--help=1") is refused by the parser; this step words that case the
    // tool's own way before falling back to the parser's text.
    for (const QString& argument : arguments) {
        const QString option = argument.section(u'=', 0, 0);
        if (argument.contains(u'=') && (option == HelpOption || option == HelpShortOption))
            throw EUsageError(QStringLiteral("%1 takes no value").arg(option));
    }
    throw EUsageError(parser.errorText());
}

// "--pdf, --png, ..., --xlsx" + conjunction + " --csv".
QString OutputNames(const QString& conjunction)
{
    // takeLast needs at least one entry, and the table has six. Example: "and" gives "--pdf,
    // --png, --printer, --save, --xlsx and --csv".
    QStringList names;
    for (const TOutputOption& output : OutputOptions())
        names << output.Name;
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + u' ' + conjunction + u' ' + last;
}

// Where a path leads, to tell whether two paths name one file: the real
// path of what exists, else the real path of the folder it would be made in.
QString RealPlace(const QString& path)
{
    // A path that exists is resolved through symbolic links and "..". A new file is placed in its
    // folder's canonical path. If the folder is missing too, the function settles for the cleaned
    // absolute path. Example: "out/../a.pdf" with "out" existing becomes "<current folder>/a.pdf".
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return folder + u'/' + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

// A file or folder the run reads or writes.
struct TPathUse
{
    // The option that named the path, used in the messages.
    QString Option;
    QString Path;
    // True for outputs, false for inputs.
    bool Written = false;
    // Set for a folder written to: whether a file of that name is one it writes.
    std::function<bool(const QString& fileName)> WritesFile;
};

// Whether b is a file that folder output a writes.
bool WritesInto(const TPathUse& a, const QString& placeA, const QString& placeB)
{
    // A file output or an input has no WritesFile, so it never holds another path. Otherwise b
    // counts only when b's folder is the folder output's real place and its file name is one that
    // output writes. Example: --png /tmp/out together with --pdf /tmp/out/page-001.png gives true.
    if (!a.WritesFile)
        return false;
    const QFileInfo file(placeB);
    return file.absolutePath() == placeA && a.WritesFile(file.fileName());
}

// Raises EUsageError when an output would write over an input or over
// another output, before anything is written.
void CheckPathsApart(const std::vector<TPathUse>& uses)
{
    // Compares each pair once, so n paths take n(n-1)/2 comparisons.
    for (std::size_t i = 0; i < uses.size(); ++i) {
        for (std::size_t j = i + 1; j < uses.size(); ++j) {
            const TPathUse& a = uses[i];
            const TPathUse& b = uses[j];
            // Two inputs may share one file.
            if (!a.Written && !b.Written)
                continue;
            const QString placeA = RealPlace(a.Path);
            const QString placeB = RealPlace(b.Path);
            // A pair clashes when both name the same place, or when one is a folder output that
            // writes the other's file name.
            if (placeA != placeB && !WritesInto(a, placeA, placeB) &&
                !WritesInto(b, placeB, placeA))
                continue;
            // When both paths are written, the writer is a.
            const TPathUse& writer = a.Written ? a : b;
            const TPathUse& other = a.Written ? b : a;
            // The file as the writer names it, not the folder it would be written in.
            const QString path = writer.WritesFile ? other.Path : writer.Path;
            // Two outputs colliding is reported differently from an output overwriting an input.
            if (other.Written)
                throw EUsageError(
                    QStringLiteral("%1 and %2 both write \"%3\"").arg(a.Option, b.Option, path));
            throw EUsageError(QStringLiteral("%1 would write over the input of %2, \"%3\"")
                                  .arg(writer.Option, other.Option, path));
        }
    }
}

bool IsPngPageFileName(const QString& name)
{
    // Three or more digits, matching PngPageFileName's padding, so page 1000 gives "page-1000.png"
    // and still matches.
    static const QRegularExpression pattern(QStringLiteral("^page-\\d{3,}\\.png$"));
    return pattern.match(name).hasMatch();
}

bool IsAllDemosFileName(const QString& name)
{
    // Tries both the PDF name and the PNG name of each demonstration number from 1 to
    // DemoReportCount.
    for (int number = 1; number <= DemoReportCount; ++number)
        if (name == AllDemosPdfFileName(number) || name == AllDemosPngFileName(number))
            return true;
    return false;
}

std::vector<TPathUse> PathUses(const TToolOptions& options)
{
    std::vector<TPathUse> uses;
    // The report file is an input only.
    if (!options.ReportFile.isEmpty())
        uses.push_back({QStringLiteral("--file"), options.ReportFile});
    // A demonstration report without --db reads the embedded database.
    if (options.Demo && !options.Database)
        for (const QString& file : EmbeddedDatabaseFiles(DemoDatabaseFolder()))
            uses.push_back({QStringLiteral("--demo"), file});
    // An SQLite database is a file; other drivers' databases are not ours to compare.
    if (options.Database && options.Database->DriverName == u"QSQLITE" &&
        !options.Database->DatabaseName.isEmpty() && options.Database->DatabaseName != u":memory:")
        uses.push_back({QStringLiteral("--db"), options.Database->DatabaseName});
    // Printers have nothing on disk and are skipped. Every other output that was given becomes a
    // written path, and its WritesFile is null for a single file.
    for (const TOutputOption& output : OutputOptions()) {
        const QString& value = options.*output.Value;
        if (value.isEmpty() || output.Place == TOutputPlace::Device)
            continue;
        uses.push_back({output.Name, value, true, output.WritesFile});
    }
    // The --all-demos folder is written, and holds only the file names IsAllDemosFileName accepts.
    if (!options.AllDemosDir.isEmpty())
        uses.push_back(
            {QStringLiteral("--all-demos"), options.AllDemosDir, true, IsAllDemosFileName});
    return uses;
}

struct TOptionValues
{
    QHash<QString, QString> Values; // by option ("--pdf")
    bool Help = false;
};

// The options given; EUsageError for anything QCommandLineParser refuses,
// an option given twice or an empty value.
TOptionValues OptionValues(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QStringList valueOptions = ValueOptions();
    for (const QString& name : valueOptions)
        parser.addOption(QCommandLineOption(BareName(name), QString(), QStringLiteral("value")));
    parser.addOption(
        QCommandLineOption(QStringList{BareName(HelpShortOption), BareName(HelpOption)}));
    // The parser expects the program name first, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("vorletprint")} + arguments))
        RaiseParseError(parser, arguments);

    TOptionValues given;
    QHash<QString, QString>& values = given.Values;
    // A repeated option appears here once for each time it was given, which is what lets the next
    // checks catch duplicates.
    for (const QString& bare : parser.optionNames()) {
        const QString option = QStringLiteral("--") + bare;
        // Skips the help names "h" and "help".
        if (!valueOptions.contains(option))
            continue;
        Check(!values.contains(option), QStringLiteral("%1 given twice").arg(option));
        const QString value = parser.value(bare);
        // Catches "--pdf=" and a quoted empty value.
        Check(!value.isEmpty(), QStringLiteral("%1 needs a value").arg(option));
        values.insert(option, value);
    }
    const QStringList positional = parser.positionalArguments();
    Check(positional.isEmpty(),
          QStringLiteral("unexpected argument '%1' (see --help)").arg(positional.value(0)));
    given.Help = parser.isSet(BareName(HelpOption));
    return given;
}

TToolOptions ReadOptions(const QStringList& arguments)
{
    const TOptionValues given = OptionValues(arguments);
    const QHash<QString, QString>& values = given.Values;
    TToolOptions options;
    // Help returns the default options, whose Action is Help, before any other check. So "--help
    // --dpi 5" prints the usage text and is not refused.
    if (given.Help)
        return options;

    const bool demo = values.contains(QStringLiteral("--demo"));
    const bool file = values.contains(QStringLiteral("--file"));
    const bool allDemos = values.contains(QStringLiteral("--all-demos"));
    // Exactly one source is allowed: none, or any two together, is refused.
    Check(int(demo) + int(file) + int(allDemos) == 1,
          QStringLiteral("give one of --demo N, --file PATH.rep or --all-demos DIR (see --help)"));

    if (demo)
        options.Demo = ParseNumber(QStringLiteral("--demo"), values.value(QStringLiteral("--demo")),
                                   1, DemoReportCount, QStringLiteral("a report number"));
    options.ReportFile = values.value(QStringLiteral("--file"));
    options.AllDemosDir = values.value(QStringLiteral("--all-demos"));
    if (values.contains(QStringLiteral("--db"))) {
        // --db is allowed with --demo and --all-demos only.
        Check(!file, QStringLiteral("--db does not go with --file: a report file holds its rows"));
        try {
            // Any platform Exception from the connection text is re-thrown as a usage error,
            // prefixed with "--db: ".
            options.Database = TConnectionSettings::Parse(values.value(QStringLiteral("--db")));
        } catch (const Exception& e) {
            throw EUsageError(QStringLiteral("--db: ") + e.Message());
        }
    }
    bool anyOutput = false;
    for (const TOutputOption& output : OutputOptions()) {
        // Sets every output field, leaving it empty when its option was not given.
        options.*output.Value = values.value(output.Name);
        anyOutput = anyOutput || values.contains(output.Name);
    }
    if (values.contains(QStringLiteral("--dpi"))) {
        // --dpi needs an image output: --png, or --all-demos, which writes a PNG of each report.
        Check(!options.PngDir.isEmpty() || allDemos,
              QStringLiteral("--dpi goes with --png or --all-demos"));
        options.Dpi = ParseNumber(QStringLiteral("--dpi"), values.value(QStringLiteral("--dpi")),
                                  MinDpi, MaxDpi, QStringLiteral("dots per inch"));
    }
    if (values.contains(QStringLiteral("--pages"))) {
        // --pages is allowed only with --png, not with --all-demos.
        Check(!options.PngDir.isEmpty(), QStringLiteral("--pages goes with --png"));
        options.Pages = ParsePageRange(values.value(QStringLiteral("--pages")));
    }

    if (allDemos) {
        Check(!anyOutput, QStringLiteral("--all-demos chooses its own files; %1 go with --demo "
                                         "or --file")
                              .arg(OutputNames(QStringLiteral("and"))));
        options.Action = TToolAction::AllDemos;
    } else {
        Check(anyOutput, QStringLiteral("nothing to do: give %1 (see --help)")
                             .arg(OutputNames(QStringLiteral("or"))));
        options.Action = TToolAction::Render;
    }
    // Runs last, after every field is filled, because PathUses reads the finished options.
    CheckPathsApart(PathUses(options));
    return options;
}

} // namespace

const std::vector<TOutputOption>& OutputOptions()
{
    // The table's order sets the order of ValueOptions and of the output names in messages.
    static const std::vector<TOutputOption> outputs = {
        {QStringLiteral("--pdf"), &TToolOptions::PdfFile, TOutputPlace::File, nullptr},
        {QStringLiteral("--png"), &TToolOptions::PngDir, TOutputPlace::Folder, IsPngPageFileName},
        {QStringLiteral("--printer"), &TToolOptions::PrinterName, TOutputPlace::Device, nullptr},
        {QStringLiteral("--save"), &TToolOptions::SaveFile, TOutputPlace::File, nullptr},
        {QStringLiteral("--xlsx"), &TToolOptions::XlsxFile, TOutputPlace::File, nullptr},
        {QStringLiteral("--csv"), &TToolOptions::CsvFile, TOutputPlace::File, nullptr},
    };
    return outputs;
}

QString PngPageFileName(int page)
{
    // Pads to three digits: page 7 gives "page-007.png", and page 1234 gives "page-1234.png".
    return QStringLiteral("page-%1.png").arg(page, 3, 10, QLatin1Char('0'));
}

QString AllDemosPdfFileName(int number)
{
    return QStringLiteral("demo%1.pdf").arg(number);
}

QString AllDemosPngFileName(int number)
{
    return QStringLiteral("demo%1-page1.png").arg(number);
}

// Only EUsageError is caught here. On a refused line, Options stays empty and Error holds the
// message. Any other exception passes on to the caller.
TParsedCommandLine ParseCommandLine(const QStringList& arguments)
{
    TParsedCommandLine result;
    try {
        result.Options = ReadOptions(arguments);
    } catch (const EUsageError& e) {
        result.Error = e.Message();
        result.ExitStatus = esUsage;
    }
    return result;
}

QString UsageText()
{
    return QStringLiteral(
        u"Usage: vorletprint (--demo N | --file PATH.rep) [--db DRIVER:DATABASE]\n"
        u"                   [--pdf OUT.pdf] [--png DIR [--pages A-B] [--dpi D]]\n"
        u"                   [--printer NAME] [--save OUT.rep] [--xlsx OUT.xlsx]\n"
        u"                   [--csv OUT.csv]\n"
        u"       vorletprint --all-demos DIR [--db DRIVER:DATABASE] [--dpi D]\n"
        u"\n"
        u"Renders a Vorlet report without a window.\n"
        u"\n"
        u"What to render:\n"
        u"  --demo N          demonstration report N: 1 主细表 (master/detail), 2 多表头\n"
        u"                    (two-level titles), 3 综合功能演示 (colours and wrap),\n"
        u"                    4 每行打印列标题 (titles above every row), 5 纵向打印\n"
        u"                    (vertical)\n"
        u"  --file PATH.rep   a report file, printed with the rows stored in it\n"
        u"  --db DRIVER:DATABASE\n"
        u"                    read the demonstration table 维修企业档案 from another Qt\n"
        u"                    SQL database instead of the embedded db1, e.g.\n"
        u"                      --db QSQLITE:/data/big.db\n"
        u"                      --db \"QPSQL:dbname=reports host=127.0.0.1 user=report\"\n"
        u"                    keys: dbname host port user password; other key=value\n"
        u"                    pairs and bare words go to the driver as options; for\n"
        u"                    QODBC the text after ':' is the ODBC connection string\n"
        u"\n"
        u"Where to put it (any number of them, --demo and --file):\n"
        u"  --pdf OUT.pdf     print on the built-in PDF printer into OUT.pdf\n"
        u"  --png DIR         PNG images DIR/page-001.png ... of the printed pages\n"
        u"  --pages A-B       only pages A to B (also A, or A- for A to the end)\n"
        u"  --dpi D           resolution of the images, 10 to 1200 (default 150)\n"
        u"  --printer NAME    print on the system printer NAME; on a machine without\n"
        u"                    printers, on the built-in PDF printer (says where)\n"
        u"  --save OUT.rep    save the report with its freshly loaded rows\n"
        u"  --xlsx OUT.xlsx   the report as a spreadsheet workbook: titles, every row\n"
        u"                    with its colours, numbers as numbers\n"
        u"  --csv OUT.csv     the rows as CSV (UTF-8, RFC 4180), formats applied\n"
        u"\n"
        u"  --all-demos DIR   all five demonstration reports to DIR/demoN.pdf and\n"
        u"                    DIR/demoN-page1.png\n"
        u"  --help            this text\n"
        u"\n"
        u"The embedded database is db1 in the program's folder, built from db1.sql\n"
        u"there when it is missing or older than the script.\n"
        u"Exit status: 0 done, 1 the report could not be rendered, 2 bad command line.\n");
}
