// vorletprint's command line read in-process: what each command line asks
// for, and the one-line refusals with their exit status.
#include "tools/vorletprint/ToolOptions.h"

#include "demo/DemoDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds what a plain demonstration render parses to: default options with only Action and Demo
// changed. The cases below add their outputs on top, so each expected value differs from the
// defaults only in the fields its command line names.
TToolOptions Render(int demo)
{
    TToolOptions options;
    options.Action = TToolAction::Render;
    options.Demo = demo;
    return options;
}

// Each case compares the whole parsed options with operator==, so a field the parser sets beyond
// the ones the case names also fails the case. Both help cases expect default-constructed options,
// so -h among other options still parses to help alone and runs with esDone.
TEST(ToolOptions, CommandLinesThatRun)
{
    struct TCase
    {
        const char* Name;
        QStringList Arguments;
        TToolOptions Expected;
    };
    // Takes the options by value, applies the lambda to that copy and returns it, so an expected
    // value can be written as a single expression inside the array initializer.
    const auto with = [](TToolOptions options, auto change) {
        change(options);
        return options;
    };
    const TCase cases[] = {
        {"help", {u"--help"_qs}, TToolOptions()},
        {"short help among others", {u"--demo"_qs, u"1"_qs, u"-h"_qs}, TToolOptions()},
        {"demo to pdf",
         {u"--demo"_qs, u"3"_qs, u"--pdf"_qs, u"a.pdf"_qs},
         with(Render(3), [](TToolOptions& o) { o.PdfFile = u"a.pdf"_qs; })},
        {"values after '='",
         {u"--demo=2"_qs, u"--save=b.rep"_qs, u"--printer=Office"_qs},
         with(Render(2),
              [](TToolOptions& o) {
                  o.SaveFile = u"b.rep"_qs;
                  o.PrinterName = u"Office"_qs;
              })},
        {"spreadsheet and csv",
         {u"--file"_qs, u"r.rep"_qs, u"--xlsx"_qs, u"r.xlsx"_qs, u"--csv"_qs, u"r.csv"_qs},
         with(TToolOptions(),
              [](TToolOptions& o) {
                  // With --file, Demo keeps its default; only Action and ReportFile mark the
                  // report file as the source.
                  o.Action = TToolAction::Render;
                  o.ReportFile = u"r.rep"_qs;
                  o.XlsxFile = u"r.xlsx"_qs;
                  o.CsvFile = u"r.csv"_qs;
              })},
        {"images of a range at a resolution",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, u"img"_qs, u"--pages"_qs, u"2-"_qs, u"--dpi"_qs,
          u"72"_qs},
         with(Render(1),
              [](TToolOptions& o) {
                  o.PngDir = u"img"_qs;
                  // "2-" leaves the last page open: std::nullopt as the end means every page from
                  // 2 on.
                  o.Pages = TPageRange{2, std::nullopt};
                  o.Dpi = 72;
              })},
        {"one page",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, u"img"_qs, u"--pages"_qs, u"4"_qs},
         with(Render(1),
              [](TToolOptions& o) {
                  o.PngDir = u"img"_qs;
                  // A single number is a range of one page, so "4" gives first and last both 4.
                  o.Pages = TPageRange{4, 4};
              })},
        {"report file",
         {u"--file"_qs, u"r.rep"_qs, u"--pdf"_qs, u"r.pdf"_qs},
         with(TToolOptions(),
              [](TToolOptions& o) {
                  o.Action = TToolAction::Render;
                  o.ReportFile = u"r.rep"_qs;
                  o.PdfFile = u"r.pdf"_qs;
              })},
        {"all demos from another database",
         {u"--all-demos"_qs, u"out"_qs, u"--db"_qs, u"QSQLITE:big.db"_qs},
         with(TToolOptions(),
              [](TToolOptions& o) {
                  o.Action = TToolAction::AllDemos;
                  o.AllDemosDir = u"out"_qs;
                  // The expected connection goes through the same TConnectionSettings::Parse, so
                  // the case checks that --db reaches Database unchanged, not how the text is
                  // split.
                  o.Database = TConnectionSettings::Parse(u"QSQLITE:big.db"_qs);
              })},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        // ASSERT stops the case when the line is refused and shows the parser's message, so the
        // dereference below never touches an empty optional.
        ASSERT_TRUE(parsed.Options) << parsed.Error.toStdString();
        EXPECT_EQ(parsed.ExitStatus, esDone);
        EXPECT_TRUE(*parsed.Options == c.Expected);
    }
}

// Refusals are one line naming the fault, with exit status 2.
TEST(ToolOptions, CommandLinesRefused)
{
    struct TCase
    {
        const char* Name;
        QStringList Arguments;
        // The full expected message, compared character for character.
        QString Error;
    };
    // The ranges these cases pin down: --demo takes 1 to 5, --dpi 10 to 1200, and --pages wants A
    // no greater than B. "--pdf=" counts as a missing value, and an unknown "--colour=red" is
    // quoted without its value. -h is accepted as short help, but "-demo" with one dash is not
    // read as a long option.
    const TCase cases[] = {
        {"nothing",
         {},
         u"give one of --demo N, --file PATH.rep or --all-demos DIR (see --help)"_qs},
        {"unknown option", {u"--colour"_qs}, u"unknown option '--colour' (see --help)"_qs},
        {"unknown option with a value",
         {u"--demo"_qs, u"1"_qs, u"--colour=red"_qs},
         u"unknown option '--colour' (see --help)"_qs},
        {"single-dash word", {u"-demo"_qs, u"1"_qs}, u"unknown option '-demo' (see --help)"_qs},
        {"missing value", {u"--demo"_qs, u"1"_qs, u"--pdf"_qs}, u"--pdf needs a value"_qs},
        {"empty value", {u"--demo"_qs, u"1"_qs, u"--pdf="_qs}, u"--pdf needs a value"_qs},
        {"help with a value", {u"--help=yes"_qs}, u"--help takes no value"_qs},
        {"twice",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, u"a"_qs, u"--pdf"_qs, u"b"_qs},
         u"--pdf given twice"_qs},
        {"stray argument",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, u"a"_qs, u"extra"_qs},
         u"unexpected argument 'extra' (see --help)"_qs},
        {"demo out of range",
         {u"--demo"_qs, u"6"_qs, u"--pdf"_qs, u"a"_qs},
         u"--demo wants a report number from 1 to 5, not '6'"_qs},
        {"dpi out of range",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, u"p"_qs, u"--dpi"_qs, u"5"_qs},
         u"--dpi wants dots per inch from 10 to 1200, not '5'"_qs},
        {"backwards pages",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, u"p"_qs, u"--pages"_qs, u"3-1"_qs},
         u"--pages wants A-B, A or A- (pages from 1), not '3-1'"_qs},
        {"pages without images",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, u"a"_qs, u"--pages"_qs, u"1"_qs},
         u"--pages goes with --png"_qs},
        {"dpi without images",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, u"a"_qs, u"--dpi"_qs, u"72"_qs},
         u"--dpi goes with --png or --all-demos"_qs},
        {"database with a report file",
         {u"--file"_qs, u"r.rep"_qs, u"--db"_qs, u"QSQLITE:x"_qs, u"--pdf"_qs, u"a"_qs},
         u"--db does not go with --file: a report file holds its rows"_qs},
        {"no output",
         {u"--demo"_qs, u"1"_qs},
         u"nothing to do: give --pdf, --png, --printer, --save, --xlsx or --csv (see --help)"_qs},
        {"all demos with an output",
         {u"--all-demos"_qs, u"out"_qs, u"--pdf"_qs, u"a"_qs},
         u"--all-demos chooses its own files; --pdf, --png, --printer, --save, --xlsx and --csv "
         u"go with --demo or --file"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        // A refused line leaves Options empty, whatever else was parsed before the fault.
        EXPECT_FALSE(parsed.Options);
        EXPECT_EQ(parsed.ExitStatus, esUsage);
        // Compared as std::string so that a mismatch prints both full messages.
        EXPECT_EQ(parsed.Error.toStdString(), c.Error.toStdString());
    }
}

// An output never writes over an input or another output, however the two
// paths are spelled; the command line is refused before anything is written.
TEST(ToolOptions, OutputsThatWouldOverwriteAFileAreRefused)
{
    QTemporaryDir dir;
    const auto path = [&dir](const QString& name) { return dir.filePath(name); };
    // Opening for writing creates each file empty; it closes when the QFile leaves scope at the
    // end of each iteration. This makes the inputs real files, as --file and --db name them.
    for (const QString& name : {u"r.rep"_qs, u"data.db"_qs}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder makes "sub/../r.rep" a second spelling of r.rep, and gives --png an existing
    // folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_qs));
    // link.rep is a symbolic link to r.rep. Reading through it while writing r.rep must still be
    // refused, and the message quotes the output path as given, not the link.
    ASSERT_TRUE(QFile::link(path(u"r.rep"_qs), path(u"link.rep"_qs)));
    // Connection text for --db: driver name, colon, then the database file's path.
    const QString db = u"QSQLITE:"_qs + path(u"data.db"_qs);

    struct TCase
    {
        const char* Name;
        QStringList Arguments;
        QString Error; // empty: the command line runs
    };
    // The refusals name the output path as spelled on the command line, such as "sub/../r.rep".
    // page-002.png inside the --png folder and demo3.pdf inside the --all-demos folder count as
    // files those options write. page.rep in the image folder does not clash. A QPSQL connection
    // text is not compared as a path. The demonstration database's script db1.sql counts as an
    // input of --demo.
    const TCase cases[] = {
        {"pdf over the report file",
         {u"--file"_qs, path(u"r.rep"_qs), u"--pdf"_qs, path(u"r.rep"_qs)},
         u"--pdf would write over the input of --file, \"%1\""_qs.arg(path(u"r.rep"_qs))},
        {"saved over the report file by another spelling",
         {u"--file"_qs, path(u"r.rep"_qs), u"--save"_qs, path(u"sub/../r.rep"_qs)},
         u"--save would write over the input of --file, \"%1\""_qs.arg(path(u"sub/../r.rep"_qs))},
        {"pdf over the report file through a link",
         {u"--file"_qs, path(u"link.rep"_qs), u"--pdf"_qs, path(u"r.rep"_qs)},
         u"--pdf would write over the input of --file, \"%1\""_qs.arg(path(u"r.rep"_qs))},
        {"pdf over the database",
         {u"--demo"_qs, u"1"_qs, u"--db"_qs, db, u"--pdf"_qs, path(u"data.db"_qs)},
         u"--pdf would write over the input of --db, \"%1\""_qs.arg(path(u"data.db"_qs))},
        {"two outputs, one file",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, path(u"x"_qs), u"--save"_qs, path(u"x"_qs)},
         u"--pdf and --save both write \"%1\""_qs.arg(path(u"x"_qs))},
        {"workbook and csv, one file",
         {u"--demo"_qs, u"1"_qs, u"--xlsx"_qs, path(u"x"_qs), u"--csv"_qs, path(u"x"_qs)},
         u"--xlsx and --csv both write \"%1\""_qs.arg(path(u"x"_qs))},
        {"a page image over the saved report",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, path(u"sub"_qs), u"--save"_qs,
          path(u"sub/page-002.png"_qs)},
         u"--png and --save both write \"%1\""_qs.arg(path(u"sub/page-002.png"_qs))},
        {"a pdf where the image folder goes",
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, path(u"sub"_qs), u"--pdf"_qs, path(u"sub"_qs)},
         u"--pdf and --png both write \"%1\""_qs.arg(path(u"sub"_qs))},
        {"all demos over the database",
         {u"--all-demos"_qs, path(u"sub"_qs), u"--db"_qs,
          u"QSQLITE:"_qs + path(u"sub/demo3.pdf"_qs)},
         u"--all-demos would write over the input of --db, \"%1\""_qs.arg(
             path(u"sub/demo3.pdf"_qs))},
        {"another file in the image folder", // the images are page-NNN.png only
         {u"--demo"_qs, u"1"_qs, u"--png"_qs, path(u"sub"_qs), u"--save"_qs,
          path(u"sub/page.rep"_qs)},
         {}},
        {"pdf over the embedded database's script",
         {u"--demo"_qs, u"1"_qs, u"--pdf"_qs, QDir(DemoDatabaseFolder()).filePath(u"db1.sql"_qs)},
         u"--pdf would write over the input of --demo, \"%1\""_qs.arg(
             QDir(DemoDatabaseFolder()).filePath(u"db1.sql"_qs))},
        {"a database on a server", // not a file to compare
         {u"--demo"_qs, u"1"_qs, u"--db"_qs, u"QPSQL:dbname=data.db"_qs, u"--pdf"_qs,
          path(u"data.db"_qs)},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One loop covers both outcomes: the message must match, Options must be present exactly
        // when no message is expected, and the status must follow the same split.
        const TParsedCommandLine parsed = ParseCommandLine(c.Arguments);
        EXPECT_EQ(parsed.Error.toStdString(), c.Error.toStdString());
        EXPECT_EQ(parsed.Options.has_value(), c.Error.isEmpty());
        EXPECT_EQ(parsed.ExitStatus, c.Error.isEmpty() ? esDone : esUsage);
    }
}

} // namespace
